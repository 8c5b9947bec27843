#pragma once

#include "ClassReport.h"

#include <QByteArray>
#include <QList>
#include <optional>

// The two export formats of a class report: a CSV table (RFC 4180, UTF-8, a header row, CRLF
// line ends) for spreadsheets, and an xAPI statement file (a JSON array, one statement a line)
// for learning record stores.
class ClassExport
{
public:
    enum class Format { Csv, Xapi };

    static QByteArray csv(const ClassReport& report);
    // One statement per finished task of each student whose journal could be read; outcomes
    // holds one entry per student of the report, in the same order.
    static QByteArray xapi(const ClassReport& report, const QList<JournalOutcomes>& outcomes);
    // Reads the finished tasks of every student of the report from their journals.
    static QList<JournalOutcomes> readOutcomes(const ClassReport& report);

    // The report in the format, read from the journals where the format needs more.
    static QByteArray render(const ClassReport& report, Format format);
    // Writes the whole file or nothing; the reason when it cannot.
    static std::optional<QString> writeFile(const QString& path, const QByteArray& contents);
};

#pragma once

#include "ClassReport.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>

class RegistrySnapshot;

// The two export formats of a class report: a CSV table (RFC 4180, UTF-8, a header row, CRLF
// line ends) for spreadsheets, and an xAPI statement file (a JSON array, one statement a line)
// for learning record stores.
//
// An xAPI actor is an account: the student ID on a home page. Student IDs are only unique on one
// machine, so the home page is a setting ("XapiHomePage" below Software\Merrow\Korilo\Tutor 1.0,
// or rollbook's --home-page), by default https://korilo.invalid/students, a page that can never
// resolve; give each machine or school its own so two students of one ID stay two people.
class ClassExport
{
public:
    enum class Format { Csv, Xapi };

    static QByteArray csv(const ClassReport& report);
    // One statement per finished task of each student whose journal could be read; outcomes
    // holds one entry per student of the report, in the same order.
    static QByteArray xapi(const ClassReport& report, const QList<JournalOutcomes>& outcomes,
                           const QString& accountHomePage = defaultAccountHomePage());
    // Reads the finished tasks of every student of the report from their journals.
    static QList<JournalOutcomes> readOutcomes(const ClassReport& report);
    // The students xapi() gives no statement for, their journal missing or unreadable: one line
    // each, "ID (Name): what is wrong".
    static QStringList droppedStudents(const ClassReport& report,
                                       const QList<JournalOutcomes>& outcomes);

    // The account home page of the actors: the registry's XapiHomePage when it holds one, else
    // the default.
    static QString defaultAccountHomePage();
    static QString accountHomePage(const RegistrySnapshot& registry);
    // An absolute http or https address with a host.
    static bool isValidHomePage(const QString& address);

    // The report in the format, read from the journals where the format needs more; dropped
    // gets the students without statements, when given.
    static QByteArray render(const ClassReport& report, Format format,
                             const QString& accountHomePage = defaultAccountHomePage(),
                             QStringList* dropped = nullptr);
    // The format a file name's extension asks for (.csv, .json), if any.
    static std::optional<Format> formatOfFileName(const QString& path);
    // Writes the whole file or nothing; the reason when it cannot.
    static std::optional<QString> writeFile(const QString& path, const QByteArray& contents);
};

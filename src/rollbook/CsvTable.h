#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A CSV file as RFC 4180 has it: records of fields separated by commas, CR LF or LF between
// records, a field in double quotes may hold commas, line breaks and quotes written twice. The
// bytes are UTF-8 (a byte order mark is skipped).
struct CsvTable
{
    struct Record
    {
        int line = 0; // where the record starts, 1-based
        QStringList fields;
    };
    QList<Record> records;

    // The table, or nothing with the reason in error ("line N: ...").
    static std::optional<CsvTable> parse(const QByteArray& bytes, QString& error);
};

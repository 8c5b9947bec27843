#include "CsvTable.h"

#include <QStringDecoder>

using namespace Qt::StringLiterals;

std::optional<CsvTable> CsvTable::parse(const QByteArray& bytes, QString& error)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        error = u"the file is not UTF-8 text"_s;
        return std::nullopt;
    }
    CsvTable table;
    Record record;
    QString field;
    int line = 1;
    record.line = 1;
    bool quoted = false;     // inside a quoted field
    bool afterQuote = false; // a quoted field has ended; only a separator may follow
    bool recordOpen = false; // something of the record has been read
    const auto endField = [&] {
        record.fields.append(field);
        field.clear();
        afterQuote = false;
    };
    const auto endRecord = [&] {
        endField();
        // A line with nothing on it is no record.
        if (!(record.fields.size() == 1 && record.fields.first().isEmpty() && !recordOpen))
            table.records.append(record);
        record = Record{};
        recordOpen = false;
    };
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (quoted) {
            if (c == u'"') {
                if (at + 1 < text.size() && text.at(at + 1) == u'"') {
                    field += u'"';
                    ++at;
                } else {
                    quoted = false;
                    afterQuote = true;
                }
            } else {
                if (c == u'\n')
                    ++line;
                field += c;
            }
            continue;
        }
        if (c == u'\r' && at + 1 < text.size() && text.at(at + 1) == u'\n')
            continue; // the LF ends the record
        if (c == u'\n') {
            endRecord();
            ++line;
            record.line = line;
            continue;
        }
        if (c == u',') {
            endField();
            recordOpen = true;
            continue;
        }
        if (afterQuote) {
            error =
                u"line "_s + QString::number(line) + u": text after the closing quote of a field"_s;
            return std::nullopt;
        }
        if (c == u'"' && field.isEmpty()) {
            quoted = true;
            recordOpen = true;
            continue;
        }
        if (c == u'"') {
            error = u"line "_s + QString::number(line) + u": a quote inside an unquoted field"_s;
            return std::nullopt;
        }
        field += c;
        recordOpen = true;
    }
    if (quoted) {
        error = u"line "_s + QString::number(record.line) + u": a quoted field is not closed"_s;
        return std::nullopt;
    }
    if (recordOpen || !field.isEmpty())
        endRecord();
    return table;
}

#include "syllabus/SyllabusFile.h"

#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <array>

namespace {

// Code points of the bytes 0x80..0x9F. The five bytes Windows leaves unassigned map to the
// control characters of the same value, so they survive a round trip.
constexpr std::array<char16_t, 32> HighControlBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::optional<char> Windows1252Byte(char32_t code)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return char(code);
    for (size_t n = 0; n < HighControlBlock.size(); ++n)
        if (HighControlBlock[n] == code)
            return char(0x80 + n);
    return std::nullopt;
}

// A quote inside a quoted field is written twice, as in CSV.
QString QuotedText(const QString& text)
{
    QString inner = text;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// Windows-1252 when it holds every character and reads back as itself; else UTF-8, which the
// reader takes whenever the bytes are valid UTF-8. Windows-1252 bytes that happen to form
// UTF-8 ("\u00C3\u00A9" for one) would read back as other characters, so they go as UTF-8 too.
QByteArray EncodeSyllabusText(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const char32_t code : text.toUcs4()) {
        const std::optional<char> byte = Windows1252Byte(code);
        if (!byte)
            return text.toUtf8();
        bytes.append(*byte);
    }
    if (DecodeSyllabusText(bytes) != text)
        return text.toUtf8();
    return bytes;
}

struct Field
{
    QString text;
    bool quoted = false;
};

// Reads a quoted field from `at`, up to its closing quote, so a comma inside stays in it; two
// quotes in a row inside stand for one.
bool ReadQuoted(QStringView line, qsizetype& at, Field& field)
{
    field.text.clear();
    qsizetype from = at + 1;
    for (;;) {
        const qsizetype quote = line.indexOf(QLatin1Char('"'), from);
        if (quote < 0)
            return false;
        field.text += line.mid(from, quote - from);
        if (quote + 1 < line.size() && line.at(quote + 1) == QLatin1Char('"')) {
            field.text += QLatin1Char('"');
            from = quote + 2;
            continue;
        }
        field.quoted = true;
        at = quote + 1;
        return true;
    }
}

std::optional<QList<Field>> SplitFields(QStringView line)
{
    QList<Field> fields;
    qsizetype at = 0;
    for (;;) {
        while (at < line.size() && line.at(at) == QLatin1Char(' '))
            ++at;
        Field field;
        if (at < line.size() && line.at(at) == QLatin1Char('"')) {
            if (!ReadQuoted(line, at, field))
                return std::nullopt;
            while (at < line.size() && line.at(at) == QLatin1Char(' '))
                ++at;
        } else {
            const qsizetype comma = line.indexOf(QLatin1Char(','), at);
            const qsizetype end = comma < 0 ? line.size() : comma;
            field.text = line.mid(at, end - at).trimmed().toString();
            at = end;
        }
        fields.append(field);
        if (at >= line.size())
            return fields;
        if (line.at(at) != QLatin1Char(','))
            return std::nullopt;
        ++at;
    }
}

std::optional<QStringList> QuotedFields(QStringView line, qsizetype count)
{
    const std::optional<QList<Field>> fields = SplitFields(line);
    if (!fields || fields->size() != count)
        return std::nullopt;
    QStringList texts;
    for (const Field& field : *fields) {
        if (!field.quoted)
            return std::nullopt;
        texts.append(field.text);
    }
    return texts;
}

std::optional<SyllabusFileItem> ParseItem(QStringView line)
{
    const std::optional<QList<Field>> fields = SplitFields(line);
    if (!fields || fields->size() != 2 || fields->at(0).quoted || fields->at(1).quoted)
        return std::nullopt;
    bool typeOk = false;
    bool idOk = false;
    const SyllabusFileItem item{fields->at(0).text.toInt(&typeOk, 10),
                                fields->at(1).text.toInt(&idOk, 10)};
    if (!typeOk || !idOk)
        return std::nullopt;
    return item;
}

bool HasBinaryCharacters(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            return true;
    return false;
}

// The lines without their ends; blank lines at the end of the file are no records.
std::optional<QStringList> SplitLines(const QByteArray& bytes)
{
    QString text = DecodeSyllabusText(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (HasBinaryCharacters(text))
        return std::nullopt;
    QStringList lines = text.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

QByteArray ToWindows1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const char32_t code : text.toUcs4())
        bytes.append(Windows1252Byte(code).value_or('?'));
    return bytes;
}

QString FromWindows1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        text.append(value >= 0x80 && value < 0xA0 ? QChar(HighControlBlock[value - 0x80])
                                                  : QChar(char16_t(value)));
    }
    return text;
}

QString DecodeSyllabusText(const QByteArray& bytes)
{
    const bool onlyAscii =
        std::all_of(bytes.begin(), bytes.end(), [](char byte) { return (byte & 0x80) == 0; });
    if (onlyAscii)
        return QString::fromLatin1(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? FromWindows1252(bytes) : text;
}

QByteArray FormatSyllabusFile(const SyllabusFileContent& content)
{
    const QLatin1String lineEnd("\r\n");
    QString text = QuotedText(content.courseName) + QLatin1Char(',') +
                   QuotedText(content.courseVersion) + lineEnd + QuotedText(content.syllabusName) +
                   lineEnd;
    for (const SyllabusFileItem& item : content.items)
        text += QString::number(item.type) + QLatin1Char(',') + QString::number(item.id) + lineEnd;
    return EncodeSyllabusText(text);
}

std::optional<SyllabusFileContent> ParseSyllabusFile(const QByteArray& bytes)
{
    if (bytes.size() > MaxSyllabusFileBytes)
        return std::nullopt;
    const std::optional<QStringList> lines = SplitLines(bytes);
    if (!lines || lines->size() < 2 || lines->size() - 2 > MaxSyllabusFileItems)
        return std::nullopt;
    const std::optional<QStringList> course = QuotedFields(lines->at(0), 2);
    const std::optional<QStringList> name = QuotedFields(lines->at(1), 1);
    if (!course || !name)
        return std::nullopt;
    SyllabusFileContent content{course->at(0), course->at(1), name->at(0), {}};
    for (qsizetype n = 2; n < lines->size(); ++n) {
        const std::optional<SyllabusFileItem> item = ParseItem(lines->at(n));
        if (!item)
            return std::nullopt;
        content.items.append(*item);
    }
    return content;
}

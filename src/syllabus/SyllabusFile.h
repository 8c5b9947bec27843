#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The text file a syllabus travels in between installations: the course it was made for, its
// name and its items by type and ID, one record a line, with CR LF line ends. Texts are quoted,
// a quote inside written twice (""). The file is Windows-1252 when that holds every text, else
// UTF-8, so every name a course or syllabus can hold reads back exactly as written.

struct SyllabusFileItem
{
    qint32 type = 0;
    qint32 id = 0;

    friend bool operator==(const SyllabusFileItem&, const SyllabusFileItem&) = default;
};

struct SyllabusFileContent
{
    QString courseName;
    QString courseVersion;
    QString syllabusName;
    QList<SyllabusFileItem> items;
};

// Files beyond these limits are not syllabus files; they are refused before reading on.
constexpr qint64 MaxSyllabusFileBytes = 1024 * 1024;
constexpr qsizetype MaxSyllabusFileItems = 100000;

QByteArray FormatSyllabusFile(const SyllabusFileContent& content);
// The content of a syllabus file, or nullopt when the bytes are not one.
std::optional<SyllabusFileContent> ParseSyllabusFile(const QByteArray& bytes);

// Windows-1252 both ways; characters it lacks are written as '?'.
QByteArray ToWindows1252(const QString& text);
QString FromWindows1252(const QByteArray& bytes);
// UTF-8 when the bytes are valid UTF-8 holding at least one multi-byte sequence, else
// Windows-1252.
QString DecodeSyllabusText(const QByteArray& bytes);

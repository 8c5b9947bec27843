#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// A small, valid course source with every file it names, written into a directory, plus helpers
// to run korilo-course and to read a built database back.
namespace CourseSourceFixture {

// The source text: 2 goals, 3 skills, 4 tasks, one platform, one data file, one question.
QString SourceText();
// Writes course.yaml (the given text) and the course's LabFiles/ and Answers/ into dir.
void Write(const QString& dir, const QString& source = SourceText());
void WriteFile(const QString& path, const QString& text);

struct Result
{
    int status = 0;
    QString out;
    QString err;
};
Result Run(const QStringList& arguments);

// Every row of every table, as text, by table name.
QMap<QString, QStringList> Tables(const QString& databasePath);
// The rows of one SELECT, each row's values joined with "|".
QStringList Select(const QString& databasePath, const QString& select);
void Execute(const QString& databasePath, const QString& statement);

} // namespace CourseSourceFixture

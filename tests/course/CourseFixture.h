#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class TestServices;
class Course;

// A small course written by SQL into a course directory (with LabFiles/About.hlp and
// Answers/Answers.txt) and a student directory holding a byte copy as Journal.mdb:
//   course 1 "LINUX" with goals 10 (skills 100, 101) and 11 (no skills); skill 100 has tasks
//   1000 (Number 3), 1001 (Number 1), 1002 (Number 2); skill 101 has task 1010 (Number 1).
//   Platform 1 is used by task 1001 for the lab and the answer, with datafile 5.
class CourseFixture
{
public:
    explicit CourseFixture(TestServices& services, const QStringList& extraStatements = {});

    QString courseDir;
    QString studentDir;
    QString journal;

    // Runs statements on the journal copy.
    void ChangeJournal(const QStringList& statements) const;
    // The course opened over the journal, with the opening's transcript cleared; nullptr when
    // it did not open.
    std::unique_ptr<Course> Open(TestServices& services) const;
    // The course opened as the session's course of a student signed in on studentDir, as lab
    // files need it; nullptr when it did not open.
    Course* OpenForStudent(TestServices& services) const;

    // Writes a file, making its directory; reads one ("" when it cannot).
    static void WriteFile(const QString& path, const QByteArray& content);
    static QByteArray ReadFile(const QString& path);
};

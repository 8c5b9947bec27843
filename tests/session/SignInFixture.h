#pragma once

#include "CourseFixture.h"
#include "TestServices.h"
#include "session/Session.h"

#include <QList>
#include <QPair>
#include <QStringList>

// The course of CourseFixture ("LINUX", named "Linux Text") in use at start-up, a default student
// directory inside the test's directory, a bar that records its title and the assistant's calls
// recorded as "Message|1002|", "Tutorial|5001|ask" and "OfferHelp|3".
class SignInFixture
{
public:
    explicit SignInFixture(TestServices& services);

    // Registers a student of the course.
    void Register(const QString& id, const QString& name, const QString& dir) const;
    // Gives a directory a journal owned by the student (Inited, with the course's rows).
    void MakeJournal(const QString& dir, const QString& id, const QString& name) const;
    QString StudentsRoot() const;
    QString RegistryValue(const QString& key, const QString& name) const;
    bool IsRegistered(const QString& id) const;

    TestServices& t;
    CourseFixture course;
    QStringList assistant;

    class RecordingBar : public AppBarView
    {
    public:
        void SetSessionLabels(const QString& syllabus, const QString& student) override
        {
            labels = syllabus + QLatin1Char('/') + student;
        }
        void LayoutAppBar() override {}
        void PlaceBar(int, int, int, int) override {}
        void BarGeometry(int& left, int& top, int& width, int& height) const override
        {
            left = top = 0;
            width = 3000;
            height = 5250;
        }
        void SetTitle(const QString& text) override { title = text; }
        QString labels;
        QString title;
    };
    RecordingBar bar;
};

// Every value of every row of every table but Student, for comparing two databases.
QStringList DatabaseRows(const QString& path, bool withStudent);
// The Student row's columns written by sign-in, as "StudentID|Name|FirstName|OfferedHelp|Inited".
QString StudentRow(const QString& journal);
QString StoredPassword(const QString& journal);
QString Scrambled(const QString& password);

#pragma once

#include <QString>
#include <QTextStream>

// Registers a compiled course in the registry file the way the program itself keeps courses:
// the course key with "Name", "CoursePath", "LabPath", "AnswerPath" and "MultiUser", and
// "DefaultStudentPath" when one is given. An administrator installs a course with one command.
// The registry file is the one the program reads ($KORILO_REGISTRY, else the user's) unless
// registryFile names another.
class CourseRegistration
{
public:
    struct Options
    {
        QString registryFile;     // "" for the program's own
        bool multiUser = false;   // students sign in with passwords
        QString studentDirectory; // new students' directories go below it; "" leaves the default
    };

    // 0 registered (or its entry brought up to date), 1 not a readable course or the registry
    // could not be written.
    static int Register(const QString& courseDir, const Options& options, QTextStream& out,
                        QTextStream& err);
    // course is a course ID or a compiled course directory. 0 removed, 1 not registered or the
    // registry could not be written. Students registered for the course stay, as when the
    // program removes a course.
    static int Unregister(const QString& course, const Options& options, QTextStream& out,
                          QTextStream& err);
};

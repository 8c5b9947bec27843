#pragma once

#include <QString>
#include <QTextStream>
#include <optional>

// Registers a compiled course in the registry file the way the program itself keeps courses:
// the course key with "Name", "CoursePath", "LabPath", "AnswerPath" and "MultiUser", and
// "DefaultStudentPath" when one is given. Registering again brings the paths and name up to date
// and keeps every other stored value the command line does not name. An administrator installs a course with one command.
// The registry file is the one the program reads ($KORILO_REGISTRY, else the user's) unless
// registryFile names another.
class CourseRegistration
{
public:
    struct Options
    {
        QString registryFile;              // "" for the program's own
        std::optional<bool> multiUser;     // students sign in with passwords; unset: as stored
                                           // (single-user for a new course)
        QString studentDirectory;          // new students' directories go below it; "" keeps
                                           // what is stored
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

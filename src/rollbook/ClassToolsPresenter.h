#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The class commands of the Course menu, for one course: they ask for their file, do the work
// and show what became of each student; each returns once its windows are closed.
class ClassToolsPresenter
{
public:
    virtual ~ClassToolsPresenter() = default;
    // "Import Roster...": creates the students of a CSV roster.
    virtual void importRoster(const QString& courseId) = 0;
    // "Give Syllabus...": imports a .syl file into every student's journal.
    virtual void giveSyllabus(const QString& courseId) = 0;
    // Which registered course a roster is for, when none is picked in the list: a course
    // without students yet is not in it. Nothing when the instructor cancels.
    virtual std::optional<QString> chooseCourse(const QStringList& courseIds) = 0;
};

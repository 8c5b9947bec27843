#include "DriveChecks.h"

#include "common/Globals.h"
#include "common/Paths.h"
#include "common/Services.h"
#include "course/Course.h"
#include "course/Datafile.h"
#include "course/LabCheckRunner.h"
#include "course/LabCheckStore.h"
#include "course/Task.h"

#include <QFile>
#include <QFileInfo>

namespace {

QList<LabCheckResult> RunAll(const QList<LabCheck>& checks, const LabCheckPlaces& places)
{
    QList<LabCheckResult> results;
    for (const LabCheck& check : checks)
        results.append({check, LabCheckRunner::Run(check, places)});
    return results;
}

int Passed(const QList<LabCheckResult>& results)
{
    int passed = 0;
    for (const LabCheckResult& result : results)
        passed += result.outcome.passed ? 1 : 0;
    return passed;
}

QString Of(int part, qsizetype all)
{
    return QString::number(part) + QStringLiteral(" of ") + QString::number(all);
}

// Every answer file of the task over the student's copy, as a student who did the lab well
// would have left them; lab files without an answer stay as they were handed out.
QString PutAnswersInPlace(Course& course, Task& task, const QString& labPath)
{
    const QString answers = course.AnswerPath(task.ID);
    for (Datafile* datafile : task.AnswerDatafiles) {
        const QString source = JoinPath(answers, datafile->File);
        const QString target = JoinPath(labPath, datafile->File);
        if (!MakePath(QFileInfo(target).path()))
            return QStringLiteral("cannot make the directory of ") + target;
        int error = 0;
        if (!ReplaceFileSafely(source, target, error))
            return QStringLiteral("cannot put the answer file ") + source +
                   QStringLiteral(" in the lab's place");
    }
    return {};
}

QString FailedAgainstAnswers(const QList<LabCheckResult>& results)
{
    QStringList failures;
    for (const LabCheckResult& result : results) {
        if (!result.outcome.passed)
            failures.append(QStringLiteral("check ") + QString::number(result.check.Number) +
                            QStringLiteral(" (") + result.check.Description() +
                            QStringLiteral(") fails against the answer files: ") +
                            result.outcome.reason);
    }
    return failures.join(QStringLiteral("; "));
}

} // namespace

bool DriveChecks::Load(Course& course, const Task& task, QList<LabCheck>& checks)
{
    return LabCheckStore(*course.DB).Load(task.ID, checks);
}

QString DriveChecks::Run(Course& course, Task& task, const QList<LabCheck>& checks,
                         const QString& labPath, QString& passedText)
{
    const LabCheckPlaces places{labPath, course.AnswerPath(task.ID), appGlobals().LabsPath};
    const QList<LabCheckResult> untouched = RunAll(checks, places);
    if (Passed(untouched) == untouched.size())
        return QStringLiteral("the checks catch nothing: all ") +
               QString::number(untouched.size()) +
               QStringLiteral(" pass on the untouched lab files");
    if (const QString problem = PutAnswersInPlace(course, task, labPath); !problem.isEmpty())
        return problem;
    const QList<LabCheckResult> answered = RunAll(checks, places);
    if (const QString failed = FailedAgainstAnswers(answered); !failed.isEmpty())
        return failed;
    passedText = QStringLiteral("the untouched lab fails ") +
                 Of(int(untouched.size()) - Passed(untouched), untouched.size()) +
                 QStringLiteral(", the answer files pass ") + Of(Passed(answered), answered.size());
    return {};
}

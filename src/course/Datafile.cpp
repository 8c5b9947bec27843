#include "course/Datafile.h"

#include "common/ErrorLog.h"
#include "common/ErrorNumbers.h"
#include "common/Paths.h"
#include "common/Services.h"
#include "common/TextLists.h"
#include "course/Course.h"
#include "course/DatabaseAccess.h"

#include <QFileInfo>

bool Datafile::Init(const RecordSet& row)
{
    ID = GetLongField(row, QStringLiteral("ID"));
    PlatformID = GetLongField(row, QStringLiteral("PlatformID"));
    File = GetStrField(row, QStringLiteral("File"));
    Name = GetStrField(row, QStringLiteral("Name"));
    LocateBy = static_cast<qint16>(GetLongField(row, QStringLiteral("LocateBy")));
    InUse = 0;
    const QString special = GetStrField(row, QStringLiteral("Special"));
    const QChar comma = QLatin1Char(',');
    for (int n = 1; n <= CountFields(special, comma); ++n)
        DebugMessage(QStringLiteral("Unknown special instruction: ") + GetField(special, comma, n));
    // Copies are made below the student's task directory; a name leading out of it is refused.
    if (!IsInsideRelativePath(File)) {
        DebugMessage(QStringLiteral("Datafile id %1 names a file outside the task directory: %2")
                         .arg(ID)
                         .arg(File));
        return false;
    }
    return true;
}

QString Datafile::Labfile(qint32 taskID) const
{
    Course* course = Owner;
    if (!course)
        return {};
    const QString studentDir = course->StudentTaskPath(taskID);
    return studentDir.isEmpty() ? QString() : JoinPath(studentDir, File);
}

bool Datafile::GetFile(qint32 taskID)
{
    return CopyDatafile(taskID, false);
}

bool Datafile::RestoreFile(qint32 taskID)
{
    return CopyDatafile(taskID, true);
}

bool Datafile::CopyDatafile(qint32 taskID, bool force)
{
    Course* course = Owner;
    if (!course) {
        DebugError(Err::ObjectNotSet, QStringLiteral("Datafile id ") + QString::number(ID));
        return false;
    }
    const QString studentDir = course->StudentTaskPath(taskID);
    if (studentDir.isEmpty())
        return false;
    const QString target = JoinPath(studentDir, File);
    if (!force && (KeepCopy || !appGlobals().IsGuest) && FileExists(target))
        return true;
    // A linked directory on the way would take the copy out of the student's directory; a link
    // in the file's own place is replaced by the copy, never written through.
    const QString relative = course->TaskDir(taskID) + QLatin1Char('/') + File;
    if (PassesThroughLink(course->StudentDir(), QFileInfo(relative).path())) {
        DebugMessage(QStringLiteral("A symbolic link leads out of the lab directory: ") + target);
        return false;
    }
    if (!MakePath(QFileInfo(target).path()))
        return false;
    const QString source = JoinPath(course->TaskPath(taskID), File);
    if (PassesThroughLink(appGlobals().LabsPath,
                          course->TaskDir(taskID) + QLatin1Char('/') + File)) {
        ReportCourseLink(source);
        return false;
    }
    if (!FileExists(source)) {
        ShowMessage(QStringLiteral("Unable to locate course file: ") + source);
        return false;
    }
    int error = 0;
    if (!ReplaceFileSafely(source, target, error)) {
        DebugError(error, target);
        return false;
    }
    return true;
}

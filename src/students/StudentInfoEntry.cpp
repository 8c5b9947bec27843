#include "students/StudentInfoEntry.h"

#include "common/ErrorLog.h"
#include "common/Password.h"
#include "common/Services.h"
#include "session/Session.h"
#include "session/SignIn.h"
#include "students/Student.h"

StudentInfoEntry::StudentInfoEntry(QString studentID, QString fullName, QString firstName,
                                   QString directory)
    : FullName(std::move(fullName)), FirstName(std::move(firstName)),
      Directory(std::move(directory)), m_studentID(std::move(studentID))
{
}

bool StudentInfoEntry::SetPasswordEnabled()
{
    const Globals& globals = appGlobals();
    return !globals.IsGuest && globals.StudentLoggedIn && appSession().CurrentStudent;
}

QString StudentInfoEntry::BrowseFilter()
{
    const QString journal = QStringLiteral("Journal.mdb");
    return QStringLiteral("All Files (*.*)|*.*|Journal (") + journal + QStringLiteral(")|") +
           journal;
}

bool StudentInfoEntry::Browse()
{
    QString dir = Directory;
    if (!appDialogs().BrowseDirectory(QStringLiteral("Journal.mdb"), dir, BrowseFilter()))
        return false;
    Directory = dir;
    return true;
}

void StudentInfoEntry::SetPassword()
{
    if (!SetPasswordEnabled())
        return;
    Student& student = *appSession().CurrentStudent;
    if (!student.CheckPassword(NoPasswordSentinel()))
        return;
    QString sePassword;
    if (appDialogs().NewPassword(sePassword))
        student.SaveSettings(Student::SavePassword, sePassword);
}

bool StudentInfoEntry::Accept()
{
    if (Directory.isEmpty()) {
        ShowMessage(QStringLiteral("You must specify a directory."));
        return false;
    }
    if (Directory.compare(GuestPath(), Qt::CaseInsensitive) == 0) {
        ShowMessage(QStringLiteral("This directory is reserved: ") + GuestPath());
        return false;
    }
    return true;
}

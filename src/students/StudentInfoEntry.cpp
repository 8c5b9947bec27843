#include "students/StudentInfoEntry.h"

#include "common/ErrorLog.h"
#include "common/Password.h"
#include "common/Paths.h"
#include "common/Services.h"
#include "course/Course.h"
#include "course/DatabaseAccess.h"
#include "students/Guest.h"
#include "students/Student.h"
#include "students/StudentSignIn.h"

StudentInfoEntry::StudentInfoEntry(StudentSignIn& signIn, QString studentID, QString fullName,
                                   QString firstName, QString directory)
    : FullName(std::move(fullName)), FirstName(std::move(firstName)),
      Directory(std::move(directory)), m_studentID(std::move(studentID)),
      m_shownDirectory(Directory), m_signIn(signIn)
{
}

bool StudentInfoEntry::ShowsSignedInStudent() const
{
    const Student* student = m_signIn.SignedInStudent();
    return student && student->ID.compare(m_studentID, Qt::CaseInsensitive) == 0;
}

bool StudentInfoEntry::SetPasswordEnabled() const
{
    if (m_studentID.isEmpty() || IsGuestID(m_studentID))
        return false;
    return !(ShowsSignedInStudent() && appGlobals().IsGuest);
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
    if (!ShowsSignedInStudent()) {
        SetJournalPassword(JoinPath(m_shownDirectory, QStringLiteral("Journal.mdb")));
        return;
    }
    Student& student = *m_signIn.SignedInStudent();
    if (!student.CheckPassword(NoPasswordSentinel()))
        return;
    QString sePassword;
    if (appDialogs().NewPassword(sePassword))
        student.SaveSettings(Student::SavePassword, sePassword);
}

// Another student's password lives in that student's own journal, asked for as the signed-in
// student's is: the current one first, up to four times.
void StudentInfoEntry::SetJournalPassword(const QString& journal)
{
    std::unique_ptr<Database> database;
    std::unique_ptr<RecordSet> row;
    if (!OpenDatabase(journal, database)) {
        ShowMessage(QStringLiteral("Unable to open student journal: ") + journal);
        return;
    }
    if (!OpenRecords(*database, QStringLiteral("Student"), row) || row->IsEOF()) {
        ShowMessage(QStringLiteral("Unable to open student table in journal: ") + journal);
        return;
    }
    const QString stored = GetStrField(*row, QStringLiteral("Password"));
    const Course* course = m_signIn.OpenedCourse();
    const QString courseName = course ? course->Name : QString();
    QString sePassword = NoPasswordSentinel();
    for (int prompts = 0; !PasswordMatches(stored, sePassword) && prompts < 4; ++prompts) {
        const QString prompt = prompts == 0 ? QStringLiteral("Enter the password of ") +
                                                  m_studentID + QStringLiteral(" for the ") +
                                                  courseName + QStringLiteral(" journal.")
                                            : QStringLiteral("Incorrect password.  Try again.");
        if (!appDialogs().Ask(appGlobals().ProgramTitle, prompt, 0, true, QString(), sePassword))
            return;
    }
    if (!PasswordMatches(stored, sePassword) || !appDialogs().NewPassword(sePassword))
        return;
    if (const int error = row->Edit(); error != 0) {
        DebugError(error, QStringLiteral("Student"));
        return;
    }
    SetStrField(*row, QStringLiteral("Password"), HashPassword(sePassword), true);
    if (const int error = row->Update(); error != 0) {
        row->CancelUpdate();
        DebugError(error, QStringLiteral("Student"));
    }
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

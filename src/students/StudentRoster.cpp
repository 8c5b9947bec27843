#include "students/StudentRoster.h"

#include "common/ErrorLog.h"
#include "common/Paths.h"
#include "common/RegistryFile.h"
#include "common/Services.h"
#include "course/Course.h"
#include "course/DatabaseAccess.h"
#include "course/Registry.h"
#include "students/Student.h"
#include "students/StudentFiles.h"
#include "students/StudentSignIn.h"

namespace {

bool SignedInAs(const StudentSignIn& signIn, const QString& studentID)
{
    const Student* student = signIn.SignedInStudent();
    return student && student->ID.compare(studentID, Qt::CaseInsensitive) == 0;
}

Database* OpenCourseDatabase(const StudentSignIn& signIn)
{
    Course* course = signIn.OpenedCourse();
    return course ? course->DB.get() : nullptr;
}

bool OpenRow(Database* database, std::unique_ptr<RecordSet>& row)
{
    return database && OpenRecords(*database, QStringLiteral("Student"), row) && !row->IsEOF();
}

bool WriteNames(RecordSet& row, const QString& fullName, const QString& firstName)
{
    if (const int error = row.Edit(); error != 0) {
        DebugError(error, QStringLiteral("Student"));
        return false;
    }
    if (!SetStrField(row, QStringLiteral("Name"), fullName) ||
        !SetStrField(row, QStringLiteral("FirstName"), firstName)) {
        row.CancelUpdate();
        return false;
    }
    if (const int error = row.Update(); error != 0) {
        row.CancelUpdate();
        DebugError(error, QStringLiteral("Student"));
        return false;
    }
    return true;
}

} // namespace

StudentRoster::StudentRoster(StudentSignIn& signIn, std::function<void()> beep)
    : m_signIn(signIn), m_beep(std::move(beep))
{
}

void StudentRoster::Fill()
{
    const QString remembered = m_selected >= 0 ? m_entries.at(m_selected).name : QString();
    m_entries.clear();
    m_selected = -1;
    // Several reads per student: one look at the file for the whole list.
    const RegistryFile::ReadScope oneLook(Services::Current().Registry());
    Registry registry;
    for (int n = 1;; ++n) {
        const QString studentID = registry.GetStudentID(n);
        if (studentID.isEmpty())
            break;
        registry.SetStudentID(studentID);
        const QString name = registry.StudentName();
        if (!name.isEmpty())
            m_entries.append({name, n});
    }
    if (m_entries.isEmpty())
        return;
    m_selected = 0;
    for (qsizetype row = 0; row < m_entries.size(); ++row) {
        if (m_entries.at(row).name.compare(remembered, Qt::CaseInsensitive) == 0) {
            m_selected = int(row);
            break;
        }
    }
}

void StudentRoster::Select(int row)
{
    m_selected = row >= 0 && row < m_entries.size() ? row : -1;
}

bool StudentRoster::SelectedID(QString& studentID)
{
    if (m_selected < 0) {
        if (m_beep)
            m_beep();
        return false;
    }
    Registry registry;
    studentID = registry.GetStudentID(m_entries.at(m_selected).position);
    if (studentID.isEmpty()) {
        ShowMessage(QStringLiteral("Unable to locate Student ID in registry: ") + studentID);
        return false;
    }
    return true;
}

void StudentRoster::Login()
{
    QString studentID;
    if (!SelectedID(studentID))
        return;
    QString sePassword;
    bool retry = false;
    m_signIn.LoginStudent(studentID, sePassword, retry);
}

void StudentRoster::New()
{
    QString studentID;
    QString name;
    QString dir;
    QString sePassword;
    bool retry = false;
    if (m_signIn.CreateStudent(studentID, name, dir, sePassword, false, retry))
        Fill();
}

bool StudentRoster::OpenStudentTable(const QString& studentID, const QString& journal,
                                     std::unique_ptr<Database>& own,
                                     std::unique_ptr<RecordSet>& row)
{
    const bool signedIn = SignedInAs(m_signIn, studentID);
    Database* database = OpenCourseDatabase(m_signIn);
    if (!signedIn) {
        if (!OpenDatabase(journal, own)) {
            ShowMessage(QStringLiteral("Unable to open student journal: ") + journal);
            return false;
        }
        database = own.get();
    }
    if (!OpenRow(database, row)) {
        ShowMessage(QStringLiteral("Unable to open student table in journal: ") +
                    (signedIn ? QString() : journal));
        return false;
    }
    return true;
}

// Reopens the course from the signed-in student's new directory; the names then go into that
// journal. When it cannot be opened the student goes back to the old one.
bool StudentRoster::MoveSignedInStudent(const QString& studentID, const QString& oldDir,
                                        const QString& newDir, std::unique_ptr<RecordSet>& row)
{
    row.reset(); // reopening closes the journal it reads
    Student& student = *m_signIn.SignedInStudent();
    if (!student.Init(studentID, QString(), newDir, false)) {
        student.Init(studentID, QString(), oldDir, false);
        return false;
    }
    if (!OpenRow(OpenCourseDatabase(m_signIn), row)) {
        ShowMessage(QStringLiteral("Unable to open student table in journal: "));
        return false;
    }
    return true;
}

void StudentRoster::Edit()
{
    QString studentID;
    if (!SelectedID(studentID))
        return;
    Registry registry;
    registry.SetStudentID(studentID);
    const QString oldDir = registry.StudentPath();
    QString name = registry.StudentName();
    std::unique_ptr<Database> own;
    std::unique_ptr<RecordSet> row;
    if (!OpenStudentTable(studentID, JoinPath(oldDir, QStringLiteral("Journal.mdb")), own, row))
        return;
    QString firstName = GetStrField(*row, QStringLiteral("FirstName"));
    QString dir = oldDir;
    if (!appDialogs().EditStudent(studentID, name, firstName, dir))
        return;
    const bool signedIn = SignedInAs(m_signIn, studentID);
    if (signedIn && dir != oldDir && !MoveSignedInStudent(studentID, oldDir, dir, row))
        return;
    if (!WriteNames(*row, name, firstName))
        return;
    row.reset();
    own.reset();
    if (signedIn) {
        // The open student writes its names back with its preferences: keep them in step.
        Student& student = *m_signIn.SignedInStudent();
        student.FullName = name;
        student.FirstName = firstName;
    }
    if (registry.SetStudentID(studentID)) {
        registry.LetStudentPath(dir);
        registry.LetStudentName(name);
    } else {
        DebugMessage(QStringLiteral("Registry entry for student not found: ") + studentID);
    }
    Fill();
}

bool StudentRoster::SignInGuestFirst()
{
    if (ShowQuestion(QStringLiteral("This student is currently logged in student.  Do you want to "
                                    "log in as Guest in order to proceed?"),
                     MsgBox::YesNo | MsgBox::DefaultButton2) != MsgBox::Yes)
        return false;
    QString guest = QStringLiteral("Guest");
    QString sePassword;
    bool retry = false;
    if (!m_signIn.LoginStudent(guest, sePassword, retry))
        return false;
    Registry registry;
    registry.LetLastStudentID(QString());
    return true;
}

void StudentRoster::Delete()
{
    QString studentID;
    if (!SelectedID(studentID))
        return;
    Registry registry;
    registry.SetStudentID(studentID);
    const QString dir = registry.StudentPath();
    const QString name = registry.StudentName();
    if (SignedInAs(m_signIn, studentID)) {
        if (!SignInGuestFirst())
            return;
    } else if (ShowQuestion(QStringLiteral("Are you sure you want to remove ") + name +
                                QStringLiteral(" from the student roster?"),
                            MsgBox::YesNo | MsgBox::DefaultButton2) != MsgBox::Yes) {
        return;
    }
    if (!registry.DelStudent(studentID)) {
        ShowMessage(QStringLiteral("An error occured trying remove the student."));
        return;
    }
    m_selected = -1;
    Fill();
    OfferToRemoveStudentFiles(dir, studentID, name);
}

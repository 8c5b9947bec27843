#include "session/SignIn.h"

#include "common/ErrorLog.h"
#include "common/ErrorNumbers.h"
#include "common/Password.h"
#include "common/Paths.h"
#include "common/Services.h"
#include "course/Course.h"
#include "course/DatabaseAccess.h"
#include "session/Session.h"
#include "session/SessionLabels.h"
#include "students/Registry.h"
#include "students/Student.h"

#include <QFile>
#include <cerrno>
#include <filesystem>

namespace {

const QString Guest = QStringLiteral("Guest");
const QString JournalName = QStringLiteral("Journal.mdb");
constexpr int FirstUseGreeting = 1002;
constexpr int NewStudentTutorial = 5001;
constexpr int ReturningStudentHelp = 3;
constexpr qint64 CopySettleMs = 550;

// What the new-student dialog (or the guest's fixed values) gave for the journal's Student row.
struct NewStudentRow
{
    QString id;
    QString name;
    QString firstName;
    QString sePassword;
};

bool ConfirmStopTutor()
{
    const Globals& globals = appGlobals();
    return !globals.ConfirmStopTutor || globals.ConfirmStopTutor();
}

std::filesystem::path NativePath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// The run-time error number for a failure on the journal's side of the copy.
int TargetError(const std::error_code& error)
{
    return error.value() == ENOSPC || error.value() == EDQUOT ? ErrorFromErrno(error.value())
                                                              : Err::PathFileAccess;
}

// Copies byte for byte beside the target first and renames it over, so a failed copy never
// leaves half a journal and an existing journal is replaced only by a whole one. Gives 0 or a
// run-time error number.
int CopyReplacing(const QString& from, const QString& to)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path source = NativePath(from);
    if (!fs::is_regular_file(source, error))
        return Err::FileNotFound;
    const fs::path target = NativePath(to);
    fs::path partial = target;
    partial += ".partial";
    if (!fs::copy_file(source, partial, fs::copy_options::overwrite_existing, error))
        return TargetError(error);
    // An installed course database may be read-only; the journal is written to.
    fs::permissions(partial, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                    error);
    if (!error)
        fs::rename(partial, target, error);
    if (error) {
        std::error_code ignored;
        fs::remove(partial, ignored);
        return TargetError(error);
    }
    return 0;
}

bool CopyCourseDatabase(const QString& journal)
{
    const Globals& globals = appGlobals();
    const QString course = JoinPath(globals.CoursePath, QStringLiteral("Course.mdb"));
    const int error = CopyReplacing(course, journal);
    if (error == Err::PathFileAccess) {
        ShowMessage(QStringLiteral("Unable to create file: ") + globals.NL + journal + globals.NL +
                    QStringLiteral("Make sure you have write access."));
        return false;
    }
    if (error != 0) {
        DebugError(error, course);
        return false;
    }
    appClock().Sleep(CopySettleMs);
    return true;
}

bool WriteRowFields(RecordSet& row, const NewStudentRow& student)
{
    Dialogs& dialogs = appDialogs();
    const QString stored = HashPassword(student.sePassword);
    if (stored.isEmpty() && !student.sePassword.isEmpty())
        return false; // never store "no password" for a student who chose one
    bool written = SetStrField(row, QStringLiteral("StudentID"), student.id) &&
                   SetStrField(row, QStringLiteral("Name"), student.name) &&
                   SetStrField(row, QStringLiteral("FirstName"), student.firstName);
    dialogs.ProgressStep(QStringLiteral("Initializing Student..."), 60);
    written = written && SetStrField(row, QStringLiteral("Password"), stored, true) &&
              SetStrField(row, QStringLiteral("OfferedHelp"), QStringLiteral("0,0,0,0")) &&
              SetBoolField(row, QStringLiteral("Inited"), -1);
    return written;
}

bool FillStudentRow(Database& journal, const NewStudentRow& student)
{
    Dialogs& dialogs = appDialogs();
    dialogs.ProgressStep(QStringLiteral("Initializing Student..."), 40);
    std::unique_ptr<RecordSet> row;
    if (!OpenRecords(journal, QStringLiteral("Student"), row))
        return false;
    if (row->IsEOF()) {
        DebugError(Err::NoCurrentRecord, QStringLiteral("Student"));
        return false;
    }
    if (const int error = row->Edit(); error != 0) {
        DebugError(error, QStringLiteral("Student"));
        return false;
    }
    dialogs.ProgressStep(QStringLiteral("Initializing Student..."), 50);
    if (!WriteRowFields(*row, student)) {
        row->CancelUpdate();
        return false;
    }
    dialogs.ProgressStep(QStringLiteral("Initializing Student..."), 70);
    if (const int error = row->Update(); error != 0) {
        row->CancelUpdate();
        DebugError(error, QStringLiteral("Student"));
        return false;
    }
    dialogs.ProgressStep(QStringLiteral("Initializing Student..."), 80);
    return true;
}

bool InitializeJournal(const QString& journal, const NewStudentRow& student)
{
    appDialogs().ProgressStep(QStringLiteral("Opening Journal..."), 20);
    std::unique_ptr<Database> database;
    if (!OpenDatabase(journal, database)) {
        ShowMessage(QStringLiteral("Unable to open database: ") + appGlobals().NL + journal);
        return false;
    }
    const bool filled = FillStudentRow(*database, student);
    CloseDatabase(database);
    return filled;
}

bool RegisterStudent(const NewStudentRow& student, const QString& dir)
{
    appDialogs().ProgressStep(QStringLiteral("Updating Roster..."), 90);
    Registry registry;
    registry.LetCourseID(appGlobals().StartupCourseID);
    return registry.AddStudent(student.id, student.name, dir);
}

// The directory, journal, Student row and roster entry of a new student, under the progress box.
bool BuildStudent(const NewStudentRow& student, const QString& dir, bool overwrite, bool guest)
{
    if (!MakePath(dir))
        return false;
    appDialogs().ProgressStep(QStringLiteral("Creating Journal..."), 10);
    const QString journal = JoinPath(dir, JournalName);
    if ((overwrite || !FileExists(journal)) && !CopyCourseDatabase(journal))
        return false;
    if (!InitializeJournal(journal, student))
        return false;
    return guest || RegisterStudent(student, dir);
}

// The signed-in student's object goes; its workspace state is saved first.
void DropSignedInStudent()
{
    Globals& globals = appGlobals();
    if (!globals.StudentLoggedIn)
        return;
    Session& session = appSession();
    if (session.CurrentStudent)
        session.CurrentStudent->SaveSettings(Student::SaveWorkspace);
    session.CurrentStudent.reset();
    globals.StudentLoggedIn = false;
    globals.SignedInStudentID.clear();
}

bool IsSignedIn(const QString& studentID)
{
    const Session& session = appSession();
    return appGlobals().StudentLoggedIn && session.CurrentStudent &&
           session.CurrentStudent->ID.compare(studentID, Qt::CaseInsensitive) == 0;
}

// Where the student's journal is, and whether a new one must be created first.
bool NeedsCreation(const QString& studentID, bool guest, QString& name, QString& dir)
{
    if (studentID.isEmpty())
        return true;
    if (guest) {
        name = QStringLiteral("Guest Student");
        dir = GuestPath();
        return true;
    }
    Registry registry;
    if (!registry.SetStudentID(studentID))
        return true;
    name = registry.StudentName();
    dir = registry.StudentPath();
    return !FileExists(JoinPath(dir, JournalName));
}

void GreetSignedInStudent(const Student& student)
{
    const Globals& globals = appGlobals();
    if (student.IsNew()) {
        if (globals.AssistantTutorial)
            globals.AssistantTutorial(NewStudentTutorial, true);
    } else if (globals.AssistantOfferHelp) {
        globals.AssistantOfferHelp(ReturningStudentHelp);
    }
}

void ShowBarTitle()
{
    Session& session = appSession();
    if (!session.Bar || !session.CurrentCourse)
        return;
    session.Bar->SetTitle(QStringLiteral("Korilo Control Center") + QStringLiteral(" - ") +
                          session.CurrentCourse->Name);
}

} // namespace

QString GuestPath()
{
    return JoinPath(appGlobals().DefStudentPath, Guest);
}

bool IsGuestID(const QString& studentID)
{
    return studentID.compare(Guest, Qt::CaseInsensitive) == 0;
}

bool CreateStudent(QString& studentID, QString& name, QString& dir, QString& sePassword,
                   bool welcome, bool& retry)
{
    retry = false;
    const bool guest = IsGuestID(studentID);
    NewStudentRow student{studentID, name, QString(), QString()};
    bool overwrite = true;
    Dialogs& dialogs = appDialogs();
    if (!guest) {
        if (!dialogs.NewStudent(studentID, welcome, student.id, student.name, student.firstName,
                                dir, overwrite)) {
            retry = true;
            return false;
        }
        QString chosen;
        if (appGlobals().MultiUserMode && dialogs.NewPassword(chosen))
            student.sePassword = chosen;
    }
    dialogs.ProgressOpen(QStringLiteral("Creating New Student"));
    if (!BuildStudent(student, dir, overwrite, guest)) {
        dialogs.ProgressClose(QStringLiteral("Failed To Create New Student"), 1000);
        return false;
    }
    dialogs.ProgressClose(QStringLiteral("Successfully Created New Student"), 220);
    studentID = student.id;
    name = student.name;
    sePassword = student.sePassword;
    return true;
}

bool LoginStudent(QString& studentID, QString& sePassword, bool& retry)
{
    retry = false;
    Globals& globals = appGlobals();
    // The signed-in student stays the guest or not until another one actually replaces it.
    const bool guest = IsGuestID(studentID);
    if (!ConfirmStopTutor())
        return false;
    if (!guest && !studentID.isEmpty() && IsSignedIn(studentID)) {
        ShowMessage(QStringLiteral("Student ") + studentID +
                    QStringLiteral(" is already logged in."));
        return false;
    }
    QString name;
    QString dir;
    const bool create = NeedsCreation(studentID, guest, name, dir);
    if (create && !CreateStudent(studentID, name, dir, sePassword, true, retry))
        return false;
    DropSignedInStudent();
    Session& session = appSession();
    session.CurrentStudent = std::make_unique<Student>();
    globals.StudentLoggedIn = true;
    globals.IsGuest = guest;
    globals.SignedInStudentID = studentID;
    Student& student = *session.CurrentStudent;
    if (!student.Init(studentID, sePassword, dir, create))
        return false;
    globals.SignedInStudentID = student.ID;
    if (!guest) {
        Registry registry;
        registry.LetLastStudentID(studentID);
    }
    ShowSessionLabels();
    GreetSignedInStudent(student);
    return true;
}

void LoginCommand()
{
    if (!ConfirmStopTutor())
        return;
    QString studentID;
    QString sePassword;
    for (;;) {
        if (!appDialogs().Login(false, studentID, sePassword))
            return;
        bool retry = false;
        if (LoginStudent(studentID, sePassword, retry) || !retry)
            return;
        sePassword.clear();
    }
}

bool SignInAtStartup()
{
    const Globals& globals = appGlobals();
    QString studentID;
    {
        Registry registry;
        studentID = registry.DemoMode() ? Guest : registry.LastStudentID();
    }
    QString sePassword;
    Dialogs& dialogs = appDialogs();
    if (studentID.isEmpty()) {
        if (globals.AssistantMessage)
            globals.AssistantMessage(FirstUseGreeting, QString());
    } else if (globals.MultiUserMode && !dialogs.Login(true, studentID, sePassword)) {
        return false;
    }
    for (;;) {
        bool retry = false;
        if (LoginStudent(studentID, sePassword, retry)) {
            ShowBarTitle();
            return true;
        }
        if (!retry)
            return false;
        if (studentID.isEmpty())
            studentID = Guest;
        if (!dialogs.Login(true, studentID, sePassword))
            return false;
    }
}

#include "session/SignIn.h"

#include "common/ErrorLog.h"
#include "common/ErrorNumbers.h"
#include "common/Password.h"
#include "common/Paths.h"
#include "common/Services.h"
#include "course/Course.h"
#include "course/DatabaseAccess.h"
#include "course/DatabaseLock.h"
#include "course/Registry.h"
#include "course/Sql.h"
#include "session/Session.h"
#include "session/SessionLabels.h"
#include "session/TutorSession.h"
#include "students/Student.h"

#include <QFile>
#include <QStorageInfo>
#include <cerrno>

namespace {

const QString Guest = QStringLiteral("Guest");
const QString JournalName = QStringLiteral("Journal.mdb");
constexpr int FirstUseGreeting = 1002;
constexpr int NewStudentTutorial = 5001;
constexpr int ReturningStudentHelp = 3;
constexpr qint64 CopySettleMs = 550;
// Less room than this on the student's disk will not hold a session's answers and lab files.
constexpr qint64 MinFreeBytes = 1024 * 1024;

// What the new-student dialog (or the guest's fixed values) gave for the journal's Student row.
struct NewStudentRow
{
    QString id;
    QString name;
    QString firstName;
    QString sePassword;
};

// Copies the course database over the journal, under the caller's lock on the journal. A
// failure names the file it happened to: the journal when writing it failed.
bool CopyCourseDatabase(const QString& journal)
{
    const Globals& globals = appGlobals();
    const QString course = JoinPath(globals.CoursePath, QStringLiteral("Course.mdb"));
    const DatabaseCopyResult copy = ReplaceDatabaseFile(course, journal);
    if (copy.error == 0) {
        appClock().Sleep(CopySettleMs);
        return true;
    }
    // A file-size limit is as final as a full disk: the journal does not fit.
    const bool full = copy.error == ENOSPC || copy.error == EDQUOT || copy.error == EFBIG;
    if (copy.writing && full) {
        ErrorMessage(Err::DiskFull, journal);
    } else if (copy.writing) {
        ShowMessage(QStringLiteral("Unable to create file: ") + globals.NL + journal + globals.NL +
                    QStringLiteral("Make sure you have write access."));
    } else {
        DebugError(ErrorFromErrno(copy.error), course);
        ErrorMessage(ErrorFromErrno(copy.error), course);
    }
    return false;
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

// Reports a run-time error and keeps its text for the student's message.
bool Failed(int error, const QString& context, QString& failure)
{
    DebugError(error, context);
    failure = FailureText(error, context);
    return false;
}

bool FillStudentRow(Database& journal, const NewStudentRow& student, QString& failure)
{
    Dialogs& dialogs = appDialogs();
    dialogs.ProgressStep(QStringLiteral("Initializing Student..."), 40);
    std::unique_ptr<RecordSet> row;
    if (!OpenRecords(journal, QStringLiteral("Student"), row, {}, &failure))
        return false;
    if (row->IsEOF())
        return Failed(Err::NoCurrentRecord, QStringLiteral("Student"), failure);
    if (const int error = row->Edit(); error != 0)
        return Failed(error, QStringLiteral("Student"), failure);
    dialogs.ProgressStep(QStringLiteral("Initializing Student..."), 50);
    if (!WriteRowFields(*row, student)) {
        row->CancelUpdate();
        return false;
    }
    dialogs.ProgressStep(QStringLiteral("Initializing Student..."), 70);
    if (const int error = row->Update(); error != 0) {
        row->CancelUpdate();
        return Failed(error, QStringLiteral("Student"), failure);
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
    // A fresh copy holds nothing of the student's yet, so its first write need not wait for the
    // whole copied file to reach the disk; later work on the journal is synchronous as always.
    QString detail;
    database->Execute(Sql(QStringLiteral("PRAGMA synchronous = OFF")), detail);
    QString failure;
    const bool filled = FillStudentRow(*database, student, failure);
    CloseDatabase(database);
    // Without this the student would only see the progress box's failure notice go by.
    if (!failure.isEmpty())
        ShowMessage(QStringLiteral("Unable to initialize the student in ") + journal +
                    QLatin1Char(':') + appGlobals().NL + failure);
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
// The journal is claimed first, so a session working in it never has it replaced underneath;
// the claim stays with the caller, for the course it opens next.
bool BuildStudent(const NewStudentRow& student, const QString& dir, bool overwrite, bool guest,
                  DatabaseLock& journalLock)
{
    if (!MakePath(dir))
        return false;
    appDialogs().ProgressStep(QStringLiteral("Creating Journal..."), 10);
    const QString journal = JoinPath(dir, JournalName);
    if (journalLock.Acquire(journal) == DatabaseLock::Outcome::InUse) {
        ShowMessage(DatabaseLock::InUseMessage(journal));
        return false;
    }
    if ((overwrite || !FileExists(journal)) && !CopyCourseDatabase(journal))
        return false;
    if (!InitializeJournal(journal, student))
        return false;
    return guest || RegisterStudent(student, dir);
}

// The signed-in student's object goes; its workspace state was saved before a new journal could
// take the place of its own.
void DropSignedInStudent()
{
    Globals& globals = appGlobals();
    if (!globals.StudentLoggedIn)
        return;
    appSession().CurrentStudent.reset();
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

// A journal that takes no write, or a disk with too little room left, is told before the session
// begins; else the first answer lost would be the first sign of it.
void WarnWhenWorkCannotBeSaved(const QString& dir)
{
    Course* course = appSession().CurrentCourse.get();
    const int error = course ? course->ProbeJournalWrite() : 0;
    const QString& nl = appGlobals().NL;
    const QStorageInfo storage(dir);
    if (error == 0 && storage.isValid() && storage.bytesAvailable() >= 0 &&
        storage.bytesAvailable() < MinFreeBytes) {
        ShowMessage(QStringLiteral("The disk that holds your folder is almost full:") + nl + dir +
                    nl + nl +
                    QStringLiteral("Make room on it before you begin, or your next answers and "
                                   "lab files may not be saved."));
        return;
    }
    if (error == 0)
        return;
    ShowMessage(QStringLiteral("Your work cannot be saved in your folder:") + nl + dir + nl + nl +
                StudentErrorText(error) + nl + nl +
                QStringLiteral("Until this is mended, your answers, finished tasks and settings "
                               "will not be kept."));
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

void SaveSignedInWorkspace()
{
    Session& session = appSession();
    // A student whose password was refused or whose journal would not load has no open course,
    // and so nothing to save.
    if (appGlobals().StudentLoggedIn && appGlobals().CourseOpen && session.CurrentStudent &&
        session.CurrentCourse)
        session.CurrentStudent->SaveSettings(Student::SaveWorkspace);
}

bool CreateStudent(QString& studentID, QString& name, QString& dir, QString& sePassword,
                   bool welcome, bool& retry)
{
    DatabaseLock journalLock;
    return CreateStudentLocked(studentID, name, dir, sePassword, welcome, retry, journalLock);
}

bool CreateStudentLocked(QString& studentID, QString& name, QString& dir, QString& sePassword,
                         bool welcome, bool& retry, DatabaseLock& journalLock)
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
    if (!BuildStudent(student, dir, overwrite, guest, journalLock)) {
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
    // The guest's new journal replaces the file the signed-in guest works in: what the outgoing
    // student leaves is saved while its journal is still there.
    SaveSignedInWorkspace();
    // Held from the journal's creation until the course holds it too.
    DatabaseLock journalLock;
    if (create && !CreateStudentLocked(studentID, name, dir, sePassword, true, retry, journalLock))
        return false;
    DropSignedInStudent();
    Session& session = appSession();
    session.CurrentStudent = std::make_unique<Student>(session);
    globals.StudentLoggedIn = true;
    globals.IsGuest = guest;
    globals.SignedInStudentID = studentID;
    Student& student = *session.CurrentStudent;
    if (!student.Init(studentID, sePassword, dir, create))
        return false;
    WarnWhenWorkCannotBeSaved(dir);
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

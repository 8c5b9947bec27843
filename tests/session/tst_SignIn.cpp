#include "FaultyDisk.h"
#include "SignInFixture.h"
#include "common/Password.h"
#include "common/RegistryFile.h"
#include "course/Course.h"
#include "course/Database.h"
#include "course/Registry.h"
#include "course/Sql.h"
#include "session/SignIn.h"
#include "session/Startup.h"
#include "students/NewStudentEntry.h"
#include "students/Student.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

Q_DECLARE_METATYPE(std::optional<FaultyDisk::Fault>)

namespace {

using NewStudentAnswer = ScriptedDialogs::NewStudentAnswer;

const QString Welcome = QStringLiteral("welcome");

bool SignIn(QString id, QString sePassword = {})
{
    bool retry = false;
    return LoginStudent(id, sePassword, retry);
}

NewStudentAnswer NewAnn(const QString& dir, bool overwrite = false)
{
    return {QStringLiteral("ann"), QStringLiteral("Ann Lee"), QStringLiteral("Ann"), dir,
            overwrite};
}

QStringList CreationSteps()
{
    const QString box = QStringLiteral("Paint|Creating New Student|");
    QStringList steps{QStringLiteral("Load"), box + QStringLiteral("|0")};
    for (const char* step :
         {"Creating Journal...|10", "Opening Journal...|20", "Initializing Student...|40",
          "Initializing Student...|50", "Initializing Student...|60", "Initializing Student...|70",
          "Initializing Student...|80"})
        steps.append(box + QString::fromLatin1(step));
    return steps;
}

} // namespace

// Signing students in: the guest, registered and new students, journal creation, the login
// command and the start-up sign-in.
class TestSignIn : public QObject
{
    Q_OBJECT

private slots:
    void guestJournalIsRecreatedAndNeverRemembered();
    void newStudentGetsACopyOfTheCourseAndIsRegistered();
    void passwordIsAskedAndStoredOnlyInMultiUserMode_data();
    void passwordIsAskedAndStoredOnlyInMultiUserMode();
    void registeredStudentWithoutJournalCanReuseOne();
    void alreadySignedInIsRefusedExceptForTheGuest();
    void unwritableLocationsFailClearlyAndRegisterNothing_data();
    void unwritableLocationsFailClearlyAndRegisterNothing();
    void cancelledNewStudentAsksToRetry();
    void declinedTutorStopChangesNothing();
    void startupProposesTheLastStudentOrTheGuest();
    void startupGreetsAFirstUserAndRetriesAsGuest();
    void startupLoginCancelledEndsTheProgram();
    void loginCommandKeepsTheTypedID();
    void refusedPasswordLeavesNoWorkspaceToSave_data();
    void refusedPasswordLeavesNoWorkspaceToSave();
    void staleRollbackJournalGoesWithTheOldCopy();
    void copiesOfOtherSessionsAreNoObstacle();
    void journalInUseGetsOneClearMessage_data();
    void journalInUseGetsOneClearMessage();
    void courseThatCannotOpenSaysWhy_data();
    void courseThatCannotOpenSaysWhy();
    void fullDiskNamesTheJournal();
    void courseDatabaseThatIsAPipeIsRefused();
    void signInWarnsWhenWorkCannotBeSaved_data();
    void signInWarnsWhenWorkCannotBeSaved();
};

void TestSignIn::guestJournalIsRecreatedAndNeverRemembered()
{
    TestServices t;
    SignInFixture f(t);
    const QString journal = GuestPath() + QStringLiteral("/Journal.mdb");
    QCOMPARE(GuestPath(), f.StudentsRoot() + QStringLiteral("/Guest"));
    for (const QString& id : {QStringLiteral("guest"), QStringLiteral("GUEST")}) {
        QVERIFY(SignIn(id));
        QVERIFY(t.globals.IsGuest);
        QCOMPARE(StudentRow(journal), QStringLiteral("%1|Guest Student||0,0,0,0|-1").arg(id));
        // Progress made as the guest is gone at the next guest sign-in.
        int error = 0;
        QString detail;
        auto database = Database::Open(journal, false, error, detail);
        database->Execute(Sql(QStringLiteral("UPDATE Task SET Done = -1")), detail);
    }
    const QStringList log = t.dialogs.TakeProgressLog();
    QCOMPARE(log.mid(0, 9), CreationSteps());
    QCOMPARE(log.at(9), QStringLiteral("Paint|Creating New Student|Successfully Created New "
                                       "Student|100"));
    QVERIFY(!log.join(QLatin1Char('\n')).contains(QStringLiteral("Updating Roster")));
    QVERIFY(!f.IsRegistered(QStringLiteral("guest")));
    QVERIFY(f.RegistryValue(QStringLiteral("LINUX"), QStringLiteral("LastStudentID")).isEmpty());
    QVERIFY(
        !t.dialogs.TakeTranscript().join(QLatin1Char('\n')).contains(QStringLiteral("already")));
    QCOMPARE(f.assistant, QStringList({QStringLiteral("Tutorial|5001|ask"),
                                       QStringLiteral("Tutorial|5001|ask")}));
}

void TestSignIn::newStudentGetsACopyOfTheCourseAndIsRegistered()
{
    TestServices t;
    SignInFixture f(t);
    const QString dir = f.StudentsRoot() + QStringLiteral("/ann/LINUX");
    t.dialogs.AnswerNewStudent(NewAnn(dir));
    const qint64 slept = t.clock.TotalSlept();
    QVERIFY(SignIn(QString()));
    QCOMPARE(t.dialogs.TakeTranscript(), QStringList({QStringLiteral("NewStudent||welcome")}));
    const QString journal = dir + QStringLiteral("/Journal.mdb");
    const QString course = f.course.courseDir + QStringLiteral("/Course.mdb");
    QCOMPARE(DatabaseRows(journal, false), DatabaseRows(course, false));
    QCOMPARE(StudentRow(journal), QStringLiteral("ann|Ann Lee|Ann|0,0,0,0|-1"));
    const QStringList log = t.dialogs.TakeProgressLog();
    QCOMPARE(log.at(9), QStringLiteral("Paint|Creating New Student|Updating Roster...|90"));
    // 550 ms after the copy and 220 ms for the success notice, before the course loads.
    QVERIFY(t.clock.TotalSlept() - slept >= 770);
    QCOMPARE(f.RegistryValue(QStringLiteral("Students\\LINUX\\ann"), QStringLiteral("Path")), dir);
    QCOMPARE(f.RegistryValue(QStringLiteral("Students\\LINUX\\ann"), QStringLiteral("Name")),
             QStringLiteral("Ann Lee"));
    QCOMPARE(f.RegistryValue(QStringLiteral("LINUX"), QStringLiteral("LastStudentID")),
             QStringLiteral("ann"));
    QCOMPARE(f.bar.labels, QStringLiteral("Entire Course/ann"));
    QCOMPARE(f.assistant, QStringList({QStringLiteral("Tutorial|5001|ask")}));
    QVERIFY(!t.globals.IsGuest);
    // Signing in again as a registered student opens the same journal and offers help.
    QVERIFY(SignIn(QStringLiteral("guest")));
    QVERIFY(SignIn(QStringLiteral("ANN")));
    QCOMPARE(f.assistant.last(), QStringLiteral("OfferHelp|3"));
    QCOMPARE(appSession().CurrentStudent->FullName, QStringLiteral("Ann Lee"));
}

void TestSignIn::passwordIsAskedAndStoredOnlyInMultiUserMode_data()
{
    QTest::addColumn<bool>("multiUser");
    QTest::newRow("single user") << false;
    QTest::newRow("multi-user") << true;
}

void TestSignIn::passwordIsAskedAndStoredOnlyInMultiUserMode()
{
    QFETCH(bool, multiUser);
    TestServices t;
    SignInFixture f(t);
    t.globals.MultiUserMode = multiUser;
    const QString dir = f.StudentsRoot() + QStringLiteral("/ann");
    t.dialogs.AnswerNewStudent(NewAnn(dir));
    if (multiUser)
        t.dialogs.AnswerNewPassword(Scrambled(QStringLiteral("Tiger7")));
    QVERIFY(SignIn(QStringLiteral("ann")));
    const QStringList transcript = t.dialogs.TakeTranscript();
    QCOMPARE(transcript.contains(QStringLiteral("NewPassword")), multiUser);
    QVERIFY(!transcript.join(QLatin1Char('\n')).contains(QStringLiteral("Ask|")));
    const QString stored = StoredPassword(dir + QStringLiteral("/Journal.mdb"));
    if (!multiUser) {
        QVERIFY(stored.isEmpty());
        return;
    }
    QVERIFY(IsPasswordHash(stored));
    QVERIFY(PasswordMatches(stored, Scrambled(QStringLiteral("Tiger7"))));
    QVERIFY(!stored.contains(Scrambled(QStringLiteral("Tiger7"))));
}

void TestSignIn::registeredStudentWithoutJournalCanReuseOne()
{
    TestServices t;
    SignInFixture f(t);
    const QString gone = f.StudentsRoot() + QStringLiteral("/gone");
    const QString kept = f.StudentsRoot() + QStringLiteral("/kept");
    f.Register(QStringLiteral("ann"), QStringLiteral("Ann Lee"), gone);
    f.MakeJournal(kept, QStringLiteral("ann"), QStringLiteral("Ann Lee"));
    int error = 0;
    QString detail;
    Database::Open(kept + QStringLiteral("/Journal.mdb"), false, error, detail)
        ->Execute(Sql(QStringLiteral("UPDATE Task SET Done = -1 WHERE ID = 1001")), detail);
    // The window's own checks: the old registration goes, and "No" keeps the journal found.
    t.dialogs.AnswerNewStudentWith([&](const QString& proposed, bool welcome) {
        NewStudentEntry entry(proposed, welcome);
        entry.SetText(NewStudentEntry::FullName, QStringLiteral("Ann Lee"));
        entry.SetText(NewStudentEntry::Directory, kept);
        NewStudentEntry::Box focus = NewStudentEntry::FullName;
        if (!entry.Accept(focus))
            return std::optional<NewStudentAnswer>();
        return std::optional<NewStudentAnswer>(
            {entry.Text(NewStudentEntry::StudentID), entry.Text(NewStudentEntry::FullName),
             entry.Text(NewStudentEntry::FirstName), kept, entry.Overwrite()});
    });
    t.dialogs.Answer(MsgBox::No);
    QVERIFY(SignIn(QStringLiteral("ann")));
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList({QStringLiteral("NewStudent|ann|welcome"),
                          QStringLiteral("Question|Korilo Workshop|A student journal already "
                                         "exists in this directory.  Overwrite it?|515")}));
    QCOMPARE(appSession().CurrentCourse->FileName, kept + QStringLiteral("/Journal.mdb"));
    // The journal was reused, not copied anew: the progress in it is still there.
    const QStringList rows = DatabaseRows(kept + QStringLiteral("/Journal.mdb"), false);
    QVERIFY(rows != DatabaseRows(f.course.courseDir + QStringLiteral("/Course.mdb"), false));
    QCOMPARE(f.RegistryValue(QStringLiteral("Students\\LINUX\\ann"), QStringLiteral("Path")), kept);
}

void TestSignIn::alreadySignedInIsRefusedExceptForTheGuest()
{
    TestServices t;
    SignInFixture f(t);
    const QString dir = f.StudentsRoot() + QStringLiteral("/ann");
    f.Register(QStringLiteral("ann"), QStringLiteral("Ann Lee"), dir);
    f.MakeJournal(dir, QStringLiteral("ann"), QStringLiteral("Ann Lee"));
    QVERIFY(SignIn(QStringLiteral("ann")));
    QVERIFY(!SignIn(QStringLiteral("ANN")));
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList({QStringLiteral("Message|Korilo Workshop|Student ANN is already logged "
                                         "in.")}));
    QVERIFY(t.globals.StudentLoggedIn); // still ann
    QVERIFY(SignIn(QStringLiteral("Guest")));
    QVERIFY(SignIn(QStringLiteral("guest")));
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
}

void TestSignIn::unwritableLocationsFailClearlyAndRegisterNothing_data()
{
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<QString>("message");
    // Tests run as root, which writes anywhere: a file in the way stands for no write access.
    QTest::newRow("journal name taken by a directory")
        << QStringLiteral("ann/Journal.mdb/x")
        << QStringLiteral("Message|Korilo Workshop|Unable to create file: \r\n%1/ann/Journal.mdb"
                          "\r\nMake sure you have write access.");
    QTest::newRow("parent is a file") << QString() << QString();
}

void TestSignIn::unwritableLocationsFailClearlyAndRegisterNothing()
{
    QFETCH(QString, blocker);
    QFETCH(QString, message);
    TestServices t;
    SignInFixture f(t);
    QString dir = f.StudentsRoot() + QStringLiteral("/ann");
    if (blocker.isEmpty()) {
        QDir().mkpath(f.StudentsRoot());
        QFile file(f.StudentsRoot() + QStringLiteral("/plain"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        dir = f.StudentsRoot() + QStringLiteral("/plain/ann");
    } else {
        QDir().mkpath(f.StudentsRoot() + QLatin1Char('/') + blocker);
    }
    t.dialogs.AnswerNewStudent(NewAnn(dir));
    QVERIFY(!SignIn(QStringLiteral("ann")));
    const QStringList transcript = t.dialogs.TakeTranscript();
    QCOMPARE(transcript.size(), 2);
    if (!message.isEmpty())
        QCOMPARE(transcript.at(1), message.arg(f.StudentsRoot()));
    else
        QVERIFY(transcript.at(1).startsWith(QStringLiteral("Error|")));
    const QStringList log = t.dialogs.TakeProgressLog();
    QCOMPARE(log.mid(log.size() - 2),
             QStringList({QStringLiteral("Paint|Creating New Student|Failed To Create New "
                                         "Student|100"),
                          QStringLiteral("Unload")}));
    QVERIFY(!f.IsRegistered(QStringLiteral("ann")));
    QVERIFY(!t.globals.StudentLoggedIn);
    QVERIFY(f.RegistryValue(QStringLiteral("LINUX"), QStringLiteral("LastStudentID")).isEmpty());
    QCOMPARE(
        QDir(f.StudentsRoot() + QStringLiteral("/ann")).entryList({QStringLiteral("*.partial")}),
        QStringList());
}

void TestSignIn::cancelledNewStudentAsksToRetry()
{
    TestServices t;
    SignInFixture f(t);
    t.dialogs.AnswerNewStudent(std::nullopt);
    QString id = QStringLiteral("zed");
    QString sePassword;
    bool retry = false;
    QVERIFY(!LoginStudent(id, sePassword, retry));
    QVERIFY(retry);
    QVERIFY(t.dialogs.TakeProgressLog().isEmpty());
}

void TestSignIn::declinedTutorStopChangesNothing()
{
    TestServices t;
    SignInFixture f(t);
    QVERIFY(SignIn(QStringLiteral("guest")));
    // A running session whose stop the student declines.
    t.globals.TutorRunning = true;
    t.dialogs.Answer(MsgBox::No);
    const QString dir = f.StudentsRoot() + QStringLiteral("/ann");
    f.Register(QStringLiteral("ann"), QStringLiteral("Ann Lee"), dir);
    f.MakeJournal(dir, QStringLiteral("ann"), QStringLiteral("Ann Lee"));
    t.dialogs.TakeTranscript();
    QVERIFY(!SignIn(QStringLiteral("ann")));
    QCOMPARE(t.dialogs.TakeTranscript().value(0),
             QStringLiteral("Question|Korilo Workshop|You will need to quit the current tutor "
                            "session to perform this operation.  Proceed?|260"));
    QVERIFY(t.globals.TutorRunning);
    QVERIFY(t.globals.IsGuest);
    QCOMPARE(appSession().CurrentStudent->ID, QStringLiteral("guest"));
}

void TestSignIn::startupProposesTheLastStudentOrTheGuest()
{
    TestServices t;
    SignInFixture f(t);
    const QString dir = f.StudentsRoot() + QStringLiteral("/ann");
    f.Register(QStringLiteral("ann"), QStringLiteral("Ann Lee"), dir);
    f.MakeJournal(dir, QStringLiteral("ann"), QStringLiteral("Ann Lee"));
    {
        Registry registry;
        registry.LetCourseID(QStringLiteral("LINUX"));
        registry.LetLastStudentID(QStringLiteral("ann"));
    }
    // Single-user: the last student signs in without a dialog.
    QVERIFY(SignInAtStartup());
    QCOMPARE(appSession().CurrentStudent->ID, QStringLiteral("ann"));
    QCOMPARE(f.bar.title, QStringLiteral("Korilo Control Center - Linux Text"));
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
    // Multi-user: the start-up login dialog proposes the last student.
    t.globals.MultiUserMode = true;
    t.dialogs.AnswerLogin(ScriptedDialogs::LoginAnswer{QStringLiteral("guest"), QString()});
    QVERIFY(SignInAtStartup());
    QCOMPARE(t.dialogs.TakeTranscript(), QStringList({QStringLiteral("Login|startup|ann")}));
    QVERIFY(t.globals.IsGuest);
    // Demo mode proposes the guest.
    t.WriteRegistry(t.RegistryText()
                        .append(QStringLiteral("\n[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\"
                                               "Tutor 1.0]\n\"DemoMode\"=\"True\"\n"))
                        .toUtf8());
    t.dialogs.AnswerLogin(std::nullopt);
    QVERIFY(!SignInAtStartup());
    QCOMPARE(t.dialogs.TakeTranscript(), QStringList({QStringLiteral("Login|startup|Guest")}));
}

void TestSignIn::startupGreetsAFirstUserAndRetriesAsGuest()
{
    TestServices t;
    SignInFixture f(t);
    t.dialogs.AnswerNewStudent(std::nullopt);
    t.dialogs.AnswerLogin(ScriptedDialogs::LoginAnswer{QStringLiteral("Guest"), QString()});
    QVERIFY(SignInAtStartup());
    QCOMPARE(t.dialogs.TakeTranscript(), QStringList({QStringLiteral("NewStudent||welcome"),
                                                      QStringLiteral("Login|startup|Guest")}));
    QCOMPARE(f.assistant.first(), QStringLiteral("Message|1002|"));
    QVERIFY(t.globals.IsGuest);
    QCOMPARE(f.bar.title, QStringLiteral("Korilo Control Center - Linux Text"));
}

void TestSignIn::startupLoginCancelledEndsTheProgram()
{
    TestServices t;
    SignInFixture f(t);
    t.dialogs.AnswerNewStudent(std::nullopt);
    t.dialogs.AnswerLogin(std::nullopt);
    QVERIFY(!SignInAtStartup());
    QVERIFY(!t.globals.StudentLoggedIn);
    QVERIFY(f.bar.title.isEmpty());
}

void TestSignIn::loginCommandKeepsTheTypedID()
{
    TestServices t;
    SignInFixture f(t);
    t.dialogs.AnswerLogin(
        ScriptedDialogs::LoginAnswer{QStringLiteral("zed"), Scrambled(QStringLiteral("abc"))});
    t.dialogs.AnswerNewStudent(std::nullopt);
    t.dialogs.AnswerLogin(std::nullopt);
    LoginCommand();
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList({QStringLiteral("Login|plain|"), QStringLiteral("NewStudent|zed|welcome"),
                          QStringLiteral("Login|plain|zed")}));
    QVERIFY(!t.globals.StudentLoggedIn);
}

void TestSignIn::refusedPasswordLeavesNoWorkspaceToSave_data()
{
    QTest::addColumn<bool>("atStartup");
    QTest::newRow("start-up login, then the program closes") << true;
    QTest::newRow("login command, then the guest signs in") << false;
}

// A student whose journal password was refused four times has no open course: neither closing
// the program nor the next sign-in may try to save that student's workspace.
void TestSignIn::refusedPasswordLeavesNoWorkspaceToSave()
{
    QFETCH(bool, atStartup);
    TestServices t;
    SignInFixture f(t);
    t.globals.MultiUserMode = true;
    const QString dir = f.StudentsRoot() + QStringLiteral("/ann");
    f.Register(QStringLiteral("ann"), QStringLiteral("Ann Lee"), dir);
    f.MakeJournal(dir, QStringLiteral("ann"), QStringLiteral("Ann Lee"));
    const QString journal = dir + QStringLiteral("/Journal.mdb");
    int error = 0;
    QString detail;
    Database::Open(journal, false, error, detail)
        ->Execute(Sql(QStringLiteral("UPDATE Student SET Password = '%1'")
                          .arg(HashPassword(Scrambled(QStringLiteral("Tiger7"))))),
                  detail);
    const QString wrong = Scrambled(QStringLiteral("Lion8"));
    for (int i = 0; i < 4; ++i)
        t.dialogs.AnswerAsk(wrong);
    QStringList expected;
    if (atStartup) {
        Registry registry;
        registry.LetCourseID(QStringLiteral("LINUX"));
        registry.LetLastStudentID(QStringLiteral("ann"));
        t.dialogs.AnswerLogin(ScriptedDialogs::LoginAnswer{QStringLiteral("ann"), wrong});
        expected.append(QStringLiteral("Login|startup|ann"));
        QVERIFY(!SignInAtStartup());
    } else {
        QVERIFY(!SignIn(QStringLiteral("ann"), wrong));
    }
    const QString ask = QStringLiteral("Ask|Korilo Workshop|");
    expected.append(ask + QStringLiteral("Enter the password for your Linux Text journal.|0|"
                                         "password|"));
    for (int i = 0; i < 3; ++i)
        expected.append(ask + QStringLiteral("Incorrect password.  Try again.|0|password|"));
    expected.append(
        QStringLiteral("Message|Korilo Workshop|Incorrect password.  Unable to open course."));
    QCOMPARE(t.dialogs.TakeTranscript(), expected);
    QVERIFY(!t.globals.CourseOpen);
    const QString guestJournal = GuestPath() + QStringLiteral("/Journal.mdb");
    if (!atStartup)
        QVERIFY(SignIn(QStringLiteral("guest")));
    Shutdown(f.bar);
    QCOMPARE(t.LogText(), QString());
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
    if (atStartup)
        return;
    // The workspace of a student whose course is open is still saved.
    auto guest = Database::Open(guestJournal, true, error, detail);
    PooledStatement query =
        guest->Prepare(QStringLiteral("SELECT AppBar FROM Student"), error, detail);
    QVERIFY(query && query->Next());
    QCOMPARE(query->Value(0).toString(), QStringLiteral("0,0,3000,5250"));
}

namespace {
void Execute(const QString& path, const QString& statement)
{
    int error = 0;
    QString detail;
    auto database = Database::Open(path, false, error, detail);
    QVERIFY2(database, qPrintable(detail));
    QCOMPARE(database->Execute(Sql(statement), detail), 0);
}

QString IntegrityOf(const QString& path)
{
    int error = 0;
    QString detail;
    auto database = Database::Open(path, true, error, detail);
    if (!database)
        return detail;
    auto check = database->Prepare(QStringLiteral("PRAGMA integrity_check"), error, detail);
    return check && check->Next() ? check->Value(0).toString() : detail;
}

// A session killed in the middle of a write: its rollback journal stays beside the database,
// holding the pages from before that write.
void DieWhileWriting(const QString& journal)
{
    const pid_t child = ::fork();
    if (child == 0) {
        int error = 0;
        QString detail;
        auto database = Database::Open(journal, false, error, detail);
        for (const char* text :
             {"PRAGMA cache_size = 2", "BEGIN", "UPDATE Task SET Done = 0",
              "CREATE TABLE Filler (x)", "INSERT INTO Filler VALUES (zeroblob(300000))"})
            database->Execute(Sql(QString::fromLatin1(text)), detail);
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
}
} // namespace

void TestSignIn::staleRollbackJournalGoesWithTheOldCopy()
{
    TestServices t;
    SignInFixture f(t);
    const QString journal = GuestPath() + QStringLiteral("/Journal.mdb");
    QVERIFY(SignIn(QStringLiteral("guest")));
    appSession().CurrentStudent.reset(); // the session ends; its journal stays
    t.globals.StudentLoggedIn = false;
    Execute(journal, QStringLiteral("UPDATE Task SET Done = -1")); // the last guest's progress
    DieWhileWriting(journal);
    QVERIFY(QFile::exists(journal + QStringLiteral("-journal")));
    QVERIFY(SignIn(QStringLiteral("guest")));
    QVERIFY(!QFile::exists(journal + QStringLiteral("-journal")));
    QCOMPARE(IntegrityOf(journal), QStringLiteral("ok"));
    const QString course = f.course.courseDir + QStringLiteral("/Course.mdb");
    QCOMPARE(DatabaseRows(journal, false), DatabaseRows(course, false));
    QCOMPARE(StudentRow(journal), QStringLiteral("guest|Guest Student||0,0,0,0|-1"));
}

void TestSignIn::copiesOfOtherSessionsAreNoObstacle()
{
    TestServices t;
    SignInFixture f(t);
    // Another program's copy in progress under the old fixed name, and a dead session's copy.
    QVERIFY(QDir().mkpath(GuestPath() + QStringLiteral("/Journal.mdb.partial/busy")));
    const QString dead = GuestPath() + QStringLiteral("/Journal.mdb.Ab12Cd.partial");
    {
        QFile file(dead);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(SignIn(QStringLiteral("guest")));
    QCOMPARE(t.dialogs.TakeTranscript(), QStringList());
    QVERIFY(!QFile::exists(dead));
    QCOMPARE(StudentRow(GuestPath() + QStringLiteral("/Journal.mdb")),
             QStringLiteral("guest|Guest Student||0,0,0,0|-1"));
}

void TestSignIn::journalInUseGetsOneClearMessage_data()
{
    QTest::addColumn<bool>("guest");
    QTest::newRow("guest, whose journal is made again") << true;
    QTest::newRow("registered student") << false;
}

void TestSignIn::journalInUseGetsOneClearMessage()
{
    QFETCH(bool, guest);
    TestServices t;
    SignInFixture f(t);
    const QString id = guest ? QStringLiteral("guest") : QStringLiteral("ann");
    const QString dir = guest ? GuestPath() : f.StudentsRoot() + QStringLiteral("/ann");
    f.MakeJournal(dir, id, QStringLiteral("Ann Lee"));
    if (!guest)
        f.Register(id, QStringLiteral("Ann Lee"), dir);
    const QString journal = dir + QStringLiteral("/Journal.mdb");
    Execute(journal, QStringLiteral("UPDATE Task SET Done = -1"));
    // Another program's session works in the journal.
    const int other = ::open(QFile::encodeName(journal + QStringLiteral(".lock")).constData(),
                             O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    QVERIFY(other >= 0);
    QCOMPARE(::flock(other, LOCK_EX | LOCK_NB), 0);
    QVERIFY(!SignIn(id));
    ::close(other);
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList{QStringLiteral("Message|Korilo Workshop|The journal ") + journal +
                         QStringLiteral(" is in use by another session of Korilo Workshop.  "
                                        "Close that session first, then sign in again.")});
    const QString course = f.course.courseDir + QStringLiteral("/Course.mdb");
    QVERIFY(DatabaseRows(journal, false) != DatabaseRows(course, false)); // left as it was
    appSession().CurrentStudent.reset(); // the refused sign-in's student object
    t.globals.StudentLoggedIn = false;
    QVERIFY(SignIn(id)); // once the other session ended
}

void TestSignIn::courseThatCannotOpenSaysWhy_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");
    // Plain words for the student; the error numbers are in the log.
    const QString damaged = QStringLiteral(
        "A course or journal file could not be opened; it may be damaged.  Ask your instructor. (");
    QTest::newRow("empty database")
        << QString() << QStringLiteral("Unable to initialize the student in %1:\r\n") + damaged;
    QTest::newRow("missing table")
        << QStringLiteral("DROP TABLE Goal")
        << QStringLiteral("Unable to open the course in %1:\r\n") + damaged;
    QTest::newRow("missing index")
        << QStringLiteral("DROP INDEX Task_IDIndex")
        << QStringLiteral("Unable to open the course in %1:\r\nSomething went wrong inside the "
                          "program.  Try again; if it happens again, tell your instructor.  The "
                          "details are in the error log. (");
}

void TestSignIn::courseThatCannotOpenSaysWhy()
{
    QFETCH(QString, damage);
    QFETCH(QString, message);
    TestServices t;
    SignInFixture f(t);
    const QString course = f.course.courseDir + QStringLiteral("/Course.mdb");
    if (damage.isEmpty()) {
        QFile file(course);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    } else {
        Execute(course, damage);
    }
    {
        RegistryFile file(t.globals.RegistryPath);
        QCOMPARE(file.SetValue(QStringLiteral("Software\\Merrow\\Korilo\\Tutor 1.0"),
                               QStringLiteral("DemoMode"), QStringLiteral("True")),
                 RegCode::Success);
    }
    QVERIFY(!SignInAtStartup());
    const QStringList transcript = t.dialogs.TakeTranscript();
    const QString journal = GuestPath() + QStringLiteral("/Journal.mdb");
    const QStringList shown = transcript.filter(QStringLiteral("Message|Korilo Workshop|"));
    QCOMPARE(shown.size(), 1);
    QVERIFY2(
        shown.at(0).startsWith(QStringLiteral("Message|Korilo Workshop|") + message.arg(journal)),
        qPrintable(shown.at(0)));
}

void TestSignIn::fullDiskNamesTheJournal()
{
    TestServices t;
    SignInFixture f(t);
    const QString course = f.course.courseDir + QStringLiteral("/Course.mdb");
    // A file-size limit below the course's size: the journal cannot be written whole.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = rlim_t(QFileInfo(course).size() / 2);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool signedIn = SignIn(QStringLiteral("guest"));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    QVERIFY(!signedIn);
    const QString journal = GuestPath() + QStringLiteral("/Journal.mdb");
    QCOMPARE(
        t.dialogs.TakeTranscript(),
        QStringList{QStringLiteral("Error|Error Message|The disk is full.  Make room on it and try "
                                   "again.\r\n") +
                    journal});
}

// Copying a pipe under the course database's name would wait for a writer: it is refused.
void TestSignIn::courseDatabaseThatIsAPipeIsRefused()
{
    TestServices t;
    SignInFixture f(t);
    const QString course = f.course.courseDir + QStringLiteral("/Course.mdb");
    QVERIFY(QFile::remove(course));
    QCOMPARE(::mkfifo(QFile::encodeName(course).constData(), 0600), 0);
    QVERIFY(!SignIn(QStringLiteral("guest")));
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList{QStringLiteral("Error|Error Message|The program may not read or change a "
                                        "file it needs.  Check that you may write to that folder, "
                                        "or ask your instructor.\r\n") +
                         course});
}

void TestSignIn::signInWarnsWhenWorkCannotBeSaved_data()
{
    QTest::addColumn<std::optional<FaultyDisk::Fault>>("fault");
    QTest::addColumn<QString>("reason"); // empty: no warning
    QTest::newRow("disk works") << std::optional<FaultyDisk::Fault>() << QString();
    QTest::newRow("disk full") << std::optional(FaultyDisk::Fault::Full)
                               << QStringLiteral("The disk is full.  Make room on it and try "
                                                 "again.");
    QTest::newRow("disk error")
        << std::optional(FaultyDisk::Fault::IoError)
        << QStringLiteral("A disk or network drive could not be read or written.  Check that it "
                          "is connected and try again.");
    QTest::newRow("read-only folder")
        << std::optional(FaultyDisk::Fault::ReadOnlyJournal)
        << QStringLiteral("The program may not read or change a file it needs.  Check that you "
                          "may write to that folder, or ask your instructor.");
}

// A returning student on a disk that takes no write hears of it before the session begins, not
// from the first answer lost; the sign-in itself goes on.
void TestSignIn::signInWarnsWhenWorkCannotBeSaved()
{
    QFETCH(std::optional<FaultyDisk::Fault>, fault);
    QFETCH(QString, reason);
    FaultyDisk disk;
    TestServices t;
    SignInFixture f(t);
    const QString dir = f.StudentsRoot() + QStringLiteral("/ann");
    f.Register(QStringLiteral("ann"), QStringLiteral("Ann Lee"), dir);
    f.MakeJournal(dir, QStringLiteral("ann"), QStringLiteral("Ann Lee"));
    if (fault)
        disk.FailAfter(0, *fault);
    QVERIFY(SignIn(QStringLiteral("ann")));
    disk.Heal();
    const QStringList expected =
        reason.isEmpty()
            ? QStringList()
            : QStringList{QStringLiteral("Message|Korilo Workshop|Your work cannot be saved in "
                                         "your folder:\r\n") +
                          dir + QStringLiteral("\r\n\r\n") + reason +
                          QStringLiteral("\r\n\r\nUntil this is mended, your answers, finished "
                                         "tasks and settings will not be kept.")};
    QCOMPARE(t.dialogs.TakeTranscript(), expected);
    appSession().CurrentStudent.reset();
    appSession().CurrentCourse.reset();
}

QTEST_GUILESS_MAIN(TestSignIn)
#include "tst_SignIn.moc"

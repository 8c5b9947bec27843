#include "SignInFixture.h"
#include "common/Password.h"
#include "session/Session.h"
#include "session/SignIn.h"
#include "students/LoginEntry.h"
#include "students/NewStudentEntry.h"
#include "students/PasswordEntry.h"
#include "students/StudentInfoEntry.h"

#include <QDir>
#include <QTest>

namespace {

using Box = NewStudentEntry::Box;

NewStudentEntry Filled(const QString& id, const QString& name, const QString& dir)
{
    NewStudentEntry entry(QString(), false);
    entry.SetText(NewStudentEntry::StudentID, id);
    entry.SetText(NewStudentEntry::FullName, name);
    entry.SetText(NewStudentEntry::Directory, dir);
    return entry;
}

} // namespace

// The logic of the account windows: the new-student proposals and checks, the password boxes,
// the login focus rule and the student-info checks.
class TestAccountEntries : public QObject
{
    Q_OBJECT

private slots:
    void proposalsComeFromTheFirstWord_data();
    void proposalsComeFromTheFirstWord();
    void welcomeTextFollowsTheMode();
    void helpFollowsTheFocus();
    void newStudentChecks_data();
    void newStudentChecks();
    void registeredIDs_data();
    void registeredIDs();
    void existingJournalAsksAboutOverwriting_data();
    void existingJournalAsksAboutOverwriting();
    void passwordBoxes_data();
    void passwordBoxes();
    void loginPasswordAndFocus();
    void studentInfoChecksAndBrowses();
    void setPasswordWorksOnTheStudentShown();
};

void TestAccountEntries::proposalsComeFromTheFirstWord_data()
{
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("id");
    QTest::newRow("two words") << QStringLiteral("Ann Lee-Smith") << QStringLiteral("Ann")
                               << QStringLiteral("Ann");
    QTest::newRow("eleven letters") << QStringLiteral("Maximiliana")
                                    << QStringLiteral("Maximiliana") << QStringLiteral("Maximili");
}

void TestAccountEntries::proposalsComeFromTheFirstWord()
{
    QFETCH(QString, fullName);
    QFETCH(QString, firstName);
    QFETCH(QString, id);
    TestServices t;
    t.globals.DefStudentPath = QStringLiteral("/home/k");
    t.globals.StartupCourseID = QStringLiteral("LINUX");
    NewStudentEntry entry(QString(), true);
    entry.SetText(NewStudentEntry::FullName, fullName);
    entry.FocusOut(NewStudentEntry::FullName);
    QCOMPARE(entry.Text(NewStudentEntry::FirstName), firstName);
    QCOMPARE(entry.Text(NewStudentEntry::StudentID), id);
    QCOMPARE(entry.Text(NewStudentEntry::Directory), QStringLiteral("/home/k/%1/LINUX").arg(id));
    // Boxes already filled keep their text; a proposed text starts in the full-name box.
    entry.SetText(NewStudentEntry::StudentID, QStringLiteral("mine"));
    entry.SuggestFields(QStringLiteral("Zoe Quinn"));
    QCOMPARE(entry.Text(NewStudentEntry::StudentID), QStringLiteral("mine"));
    NewStudentEntry proposed(QStringLiteral("ann"), true);
    QCOMPARE(proposed.Text(NewStudentEntry::FullName), QStringLiteral("ann"));
    QCOMPARE(proposed.Text(NewStudentEntry::StudentID), QStringLiteral("ann"));
    QCOMPARE(NewStudentEntry::MaxLength(NewStudentEntry::StudentID), 8);
    QCOMPARE(NewStudentEntry::MaxLength(NewStudentEntry::FullName), 30);
    QCOMPARE(NewStudentEntry::MaxLength(NewStudentEntry::FirstName), 15);
    QCOMPARE(NewStudentEntry::MaxLength(NewStudentEntry::Directory), 0);
}

void TestAccountEntries::welcomeTextFollowsTheMode()
{
    TestServices t;
    const QString info =
        QStringLiteral("Your student ID was not found in the student roster.  Please provide the "
                       "following information so that a student account can be created for you.");
    QCOMPARE(NewStudentEntry(QStringLiteral("ann"), true).InfoText(), info);
    t.globals.MultiUserMode = true;
    QCOMPARE(NewStudentEntry(QStringLiteral("ann"), true).InfoText(),
             info + QStringLiteral("  Or click Cancel to retry logging in."));
    QCOMPARE(NewStudentEntry(QString(), true).InfoText(),
             info + QStringLiteral("  Or click Cancel to retry logging in or log in as a guest."));
    QVERIFY(!NewStudentEntry(QString(), false).WelcomeShown());
}

void TestAccountEntries::helpFollowsTheFocus()
{
    TestServices t;
    NewStudentEntry entry(QString(), true);
    QVERIFY(entry.FocusIn(NewStudentEntry::FirstName, false));
    QCOMPARE(entry.HelpText(),
             QStringLiteral("Familiar name that you would like me to use when talking to you."));
    entry.FocusOut(NewStudentEntry::FirstName);
    QVERIFY(entry.HelpText().isEmpty());
    QVERIFY(!entry.FocusIn(NewStudentEntry::Directory, true)); // a click does not select
    QCOMPARE(entry.HelpText(),
             QStringLiteral("Directory where you would like to store your course progress "
                            "information.  The directory does not need to currently exist."));
}

void TestAccountEntries::newStudentChecks_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("dir"); // "<guest>" stands for the guest directory in capitals
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focus");
    QTest::newRow("no ID") << QString() << QStringLiteral("x")
                           << QStringLiteral("You must specify a student ID.")
                           << int(NewStudentEntry::StudentID);
    QTest::newRow("guest") << QStringLiteral("gUEST") << QStringLiteral("x")
                           << QStringLiteral("This student ID is reserved: Guest")
                           << int(NewStudentEntry::StudentID);
    QTest::newRow("no directory") << QStringLiteral("ann") << QString()
                                  << QStringLiteral("You must specify a directory.")
                                  << int(NewStudentEntry::Directory);
    QTest::newRow("guest directory")
        << QStringLiteral("ann") << QStringLiteral("<guest>")
        << QStringLiteral("This directory is reserved: ") << int(NewStudentEntry::Directory);
}

void TestAccountEntries::newStudentChecks()
{
    QFETCH(QString, id);
    QFETCH(QString, dir);
    QFETCH(QString, message);
    QFETCH(int, focus);
    TestServices t;
    t.globals.DefStudentPath = t.Dir() + QStringLiteral("/Korilo");
    if (dir == QLatin1String("<guest>")) {
        dir = GuestPath().toUpper();
        message += GuestPath();
    }
    NewStudentEntry entry = Filled(id, QStringLiteral("Ann Lee"), dir);
    Box box = NewStudentEntry::FullName;
    QVERIFY(!entry.Accept(box));
    QCOMPARE(int(box), focus);
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList({QStringLiteral("Message|Korilo Workshop|") + message}));
}

void TestAccountEntries::registeredIDs_data()
{
    QTest::addColumn<bool>("journal");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("journal, another name") << true << QStringLiteral("Zed Zane") << false;
    QTest::newRow("journal, same name in capitals") << true << QStringLiteral("ANN LEE") << true;
    QTest::newRow("journal gone, any name") << false << QStringLiteral("Zed Zane") << true;
}

void TestAccountEntries::registeredIDs()
{
    QFETCH(bool, journal);
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    TestServices t;
    SignInFixture f(t);
    const QString dir = f.StudentsRoot() + QStringLiteral("/ann");
    f.Register(QStringLiteral("ann"), QStringLiteral("Ann Lee"), dir);
    if (journal)
        f.MakeJournal(dir, QStringLiteral("ann"), QStringLiteral("Ann Lee"));
    NewStudentEntry entry =
        Filled(QStringLiteral("Ann"), name, f.StudentsRoot() + QStringLiteral("/new"));
    Box box = NewStudentEntry::FullName;
    QCOMPARE(entry.Accept(box), accepted);
    QCOMPARE(f.IsRegistered(QStringLiteral("ann")), !accepted); // the old registration went
    if (!accepted) {
        QCOMPARE(box, NewStudentEntry::StudentID);
        QCOMPARE(t.dialogs.TakeTranscript(),
                 QStringList({QStringLiteral("Message|Korilo Workshop|Ann Lee is already using "
                                             "the student ID: Ann  Please choose another ID.")}));
    } else {
        QVERIFY(QDir(f.StudentsRoot() + QStringLiteral("/new")).exists());
    }
}

void TestAccountEntries::existingJournalAsksAboutOverwriting_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << int(MsgBox::Yes);
    QTest::newRow("no") << int(MsgBox::No);
    QTest::newRow("cancel") << int(MsgBox::Cancel);
}

void TestAccountEntries::existingJournalAsksAboutOverwriting()
{
    QFETCH(int, answer);
    TestServices t;
    SignInFixture f(t);
    NewStudentEntry entry =
        Filled(QStringLiteral("ann"), QStringLiteral("Ann Lee"), f.course.studentDir);
    t.dialogs.Answer(answer);
    Box box = NewStudentEntry::FullName;
    QCOMPARE(entry.Accept(box), answer != MsgBox::Cancel);
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList({QStringLiteral("Question|Korilo Workshop|A student journal already "
                                         "exists in this directory.  Overwrite it?|515")}));
    QCOMPARE(entry.Overwrite(), answer == MsgBox::Yes);
    if (answer == MsgBox::Cancel)
        QCOMPARE(box, NewStudentEntry::Directory);
}

void TestAccountEntries::passwordBoxes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("retyped");
    QTest::addColumn<QString>("message");
    QTest::newRow("capitals retyped small")
        << QStringLiteral("TIGER7") << QStringLiteral("tiger7") << QString();
    QTest::newRow("empty means none") << QString() << QString() << QString();
    QTest::newRow("space") << QStringLiteral("ti ger") << QStringLiteral("ti ger")
                           << QStringLiteral("Password can only contain alpha-numeric characters.");
    QTest::newRow("mismatch") << QStringLiteral("tiger7") << QStringLiteral("tiger8")
                              << QStringLiteral("Your retyped password does not match the new "
                                                "password.  Please re-enter them.");
}

void TestAccountEntries::passwordBoxes()
{
    QFETCH(QString, typed);
    QFETCH(QString, retyped);
    QFETCH(QString, message);
    TestServices t;
    QString sePassword = QStringLiteral("unchanged");
    QCOMPARE(PasswordEntry::Accept(typed, retyped, sePassword), message.isEmpty());
    if (message.isEmpty()) {
        QCOMPARE(sePassword, Scrambled(typed)); // the first box's text
        QVERIFY(t.dialogs.TakeTranscript().isEmpty());
    } else {
        QCOMPARE(sePassword, QStringLiteral("unchanged"));
        QCOMPARE(t.dialogs.TakeTranscript(),
                 QStringList({QStringLiteral("Message|Korilo Workshop|") + message}));
    }
}

void TestAccountEntries::loginPasswordAndFocus()
{
    TestServices t;
    QCOMPARE(LoginEntry::ScrambledPassword(QStringLiteral("has space")), QString());
    QCOMPARE(LoginEntry::ScrambledPassword(QStringLiteral("ok7")),
             Scrambled(QStringLiteral("ok7")));
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
    QCOMPARE(LoginEntry::StartupCaption(), QStringLiteral("Korilo Workshop Login"));
    using Action = LoginEntry::FocusAction;
    LoginEntry proposed(QStringLiteral("ann"));
    QCOMPARE(proposed.IDFocusIn(false), Action::MoveToPassword);
    QCOMPARE(proposed.IDFocusIn(false), Action::SelectAll);
    QCOMPARE(proposed.IDFocusIn(true), Action::Keep);
    LoginEntry empty{QString()};
    QCOMPARE(empty.IDFocusIn(false), Action::SelectAll);
}

void TestAccountEntries::studentInfoChecksAndBrowses()
{
    TestServices t;
    SignInFixture f(t);
    StudentInfoEntry entry(appSession(), QStringLiteral("ann"), QStringLiteral("Ann"), QString(),
                           QString());
    QVERIFY(!entry.Accept());
    entry.Directory = GuestPath().toUpper();
    QVERIFY(!entry.Accept());
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList({QStringLiteral("Message|Korilo Workshop|You must specify a directory."),
                          QStringLiteral("Message|Korilo Workshop|This directory is reserved: ") +
                              GuestPath()}));
    t.dialogs.AnswerFile(QStringLiteral("/data/ann/Journal.mdb"));
    entry.Directory = QStringLiteral("/start");
    QVERIFY(entry.Browse());
    QCOMPARE(entry.Directory, QStringLiteral("/data/ann"));
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList({QStringLiteral("File|1|Browse|All Files (*.*)|*.*|Journal "
                                         "(Journal.mdb)|Journal.mdb|2|Journal.mdb|/start")}));
    QVERIFY(entry.Accept());
    QVERIFY(entry.SetPasswordEnabled()); // ann's own journal holds her password
    QString guest = QStringLiteral("Guest");
    QString none;
    bool retry = false;
    QVERIFY(LoginStudent(guest, none, retry));
    const StudentInfoEntry guestInfo(appSession(), guest, guest, QString(), GuestPath());
    QVERIFY(!guestInfo.SetPasswordEnabled());
}

void TestAccountEntries::setPasswordWorksOnTheStudentShown()
{
    TestServices t;
    SignInFixture f(t);
    const QString annDir = f.StudentsRoot() + QStringLiteral("/ann");
    const QString bobDir = f.StudentsRoot() + QStringLiteral("/bob");
    f.Register(QStringLiteral("ann"), QStringLiteral("Ann Lee"), annDir);
    f.MakeJournal(annDir, QStringLiteral("ann"), QStringLiteral("Ann Lee"));
    f.Register(QStringLiteral("bob"), QStringLiteral("Bob Ray"), bobDir);
    f.MakeJournal(bobDir, QStringLiteral("bob"), QStringLiteral("Bob Ray"));
    QString id = QStringLiteral("ann");
    QString none;
    bool retry = false;
    QVERIFY(LoginStudent(id, none, retry));
    const QString annJournal = annDir + QStringLiteral("/Journal.mdb");
    const QString bobJournal = bobDir + QStringLiteral("/Journal.mdb");
    const QString annBefore = StoredPassword(annJournal);

    // The roster shows bob while ann is signed in: bob's password is asked for and changed.
    StudentInfoEntry bob(appSession(), QStringLiteral("bob"), QStringLiteral("Bob Ray"), QString(),
                         bobDir);
    QVERIFY(bob.SetPasswordEnabled());
    t.dialogs.AnswerAsk(QString()); // bob's current password: none
    t.dialogs.AnswerNewPassword(Scrambled(QStringLiteral("bob2")));
    bob.SetPassword();
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList({QStringLiteral("Ask|Korilo Workshop|Enter the password of bob for the "
                                         "Linux Text journal.|0|password|"),
                          QStringLiteral("NewPassword")}));
    QVERIFY(PasswordMatches(StoredPassword(bobJournal), Scrambled(QStringLiteral("bob2"))));
    QCOMPARE(StoredPassword(annJournal), annBefore);

    // A wrong current password four times over changes nothing.
    for (int i = 0; i < 4; ++i)
        t.dialogs.AnswerAsk(Scrambled(QStringLiteral("wrong")));
    bob.SetPassword();
    QCOMPARE(t.dialogs.TakeTranscript().size(), 4);
    QVERIFY(PasswordMatches(StoredPassword(bobJournal), Scrambled(QStringLiteral("bob2"))));

    // Shown herself, ann changes her own.
    StudentInfoEntry ann(appSession(), QStringLiteral("ann"), QStringLiteral("Ann Lee"), QString(),
                         annDir);
    t.dialogs.AnswerAsk(QString());
    t.dialogs.AnswerNewPassword(Scrambled(QStringLiteral("abc1")));
    ann.SetPassword();
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList({QStringLiteral("Ask|Korilo Workshop|Enter the password for your Linux "
                                         "Text journal.|0|password|"),
                          QStringLiteral("NewPassword")}));
    QVERIFY(PasswordMatches(StoredPassword(annJournal), Scrambled(QStringLiteral("abc1"))));
    QVERIFY(PasswordMatches(StoredPassword(bobJournal), Scrambled(QStringLiteral("bob2"))));
}

QTEST_GUILESS_MAIN(TestAccountEntries)
#include "tst_AccountEntries.moc"

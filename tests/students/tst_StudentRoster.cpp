#include "SignInFixture.h"
#include "course/Course.h"
#include "course/Registry.h"
#include "session/Session.h"
#include "session/SignIn.h"
#include "students/Student.h"
#include "students/StudentFiles.h"
#include "students/StudentRoster.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

bool SignIn(QString id)
{
    QString sePassword;
    bool retry = false;
    return LoginStudent(id, sePassword, retry);
}

QStringList Names(const StudentRoster& roster)
{
    QStringList names;
    for (const RosterEntry& entry : roster.Entries())
        names.append(entry.name + QLatin1Char('@') + QString::number(entry.position));
    return names;
}

// Ann (signed in when asked) and Bob, each with a journal of their own.
struct Students
{
    explicit Students(SignInFixture& f)
        : annDir(f.StudentsRoot() + QStringLiteral("/ann")),
          bobDir(f.StudentsRoot() + QStringLiteral("/bob"))
    {
        f.Register(QStringLiteral("ann"), QStringLiteral("Ann Lee"), annDir);
        f.MakeJournal(annDir, QStringLiteral("ann"), QStringLiteral("Ann Lee"));
        f.Register(QStringLiteral("bob"), QStringLiteral("Bob Ray"), bobDir);
        f.MakeJournal(bobDir, QStringLiteral("bob"), QStringLiteral("Bob Ray"));
    }
    QString annDir;
    QString bobDir;
};

const QString DeleteFilesPrompt =
    QStringLiteral("Request|Delete Student|What would you like done with the journal and lab files "
                   "for Bob Ray?|");

} // namespace

// The student roster: listing, the beep without a selection, editing, and deleting students
// and their files.
class TestStudentRoster : public QObject
{
    Q_OBJECT

private slots:
    void emptyRosterBeepsExceptForNew();
    void listsNamedStudentsAndKeepsTheSelection();
    void editOfAnotherStudentWritesItsJournalAndRegistry();
    void editOfTheSignedInStudentWithANewDirectoryMovesTheSession();
    void deletingTheSignedInStudentSignsTheGuestInFirst_data();
    void deletingTheSignedInStudentSignsTheGuestInFirst();
    void filesAreRemovedOnlyAsChosen_data();
    void filesAreRemovedOnlyAsChosen();
    void foreignDirectoryIsLeftAlone();
    void networkPathsOnlyLoseTheirRegistration();
    void fileSystemTypes_data();
    void fileSystemTypes();
};

void TestStudentRoster::emptyRosterBeepsExceptForNew()
{
    TestServices t;
    SignInFixture f(t);
    int beeps = 0;
    StudentRoster roster(appSession(), [&] { ++beeps; });
    roster.Fill();
    QVERIFY(roster.Entries().isEmpty());
    QCOMPARE(roster.Selected(), -1);
    roster.Login();
    roster.Edit();
    roster.Delete();
    QCOMPARE(beeps, 3);
    t.dialogs.AnswerNewStudent(std::nullopt);
    roster.New();
    QCOMPARE(beeps, 3);
    QCOMPARE(t.dialogs.TakeTranscript(), QStringList({QStringLiteral("NewStudent||plain")}));
}

void TestStudentRoster::listsNamedStudentsAndKeepsTheSelection()
{
    TestServices t;
    SignInFixture f(t);
    Students s(f);
    f.Register(QStringLiteral("cy"), QString(), f.StudentsRoot() + QStringLiteral("/cy"));
    StudentRoster roster(appSession(), nullptr);
    roster.Fill();
    QCOMPARE(Names(roster),
             QStringList({QStringLiteral("Ann Lee@1"), QStringLiteral("Bob Ray@2")}));
    QCOMPARE(roster.Selected(), 0);
    roster.Select(1);
    f.Register(QStringLiteral("abe"), QStringLiteral("Abe Cole"), f.StudentsRoot());
    roster.Fill();
    QCOMPARE(Names(roster), QStringList({QStringLiteral("Abe Cole@1"), QStringLiteral("Ann Lee@2"),
                                         QStringLiteral("Bob Ray@3")}));
    QCOMPARE(roster.Selected(), 2);
    // New appends the created student and refills.
    t.dialogs.AnswerNewStudent(ScriptedDialogs::NewStudentAnswer{
        QStringLiteral("dee"), QStringLiteral("Dee Fox"), QStringLiteral("Dee"),
        f.StudentsRoot() + QStringLiteral("/dee"), false});
    roster.New();
    QCOMPARE(roster.Entries().size(), 4);
    QCOMPARE(roster.Entries().last().name, QStringLiteral("Dee Fox"));
}

void TestStudentRoster::editOfAnotherStudentWritesItsJournalAndRegistry()
{
    TestServices t;
    SignInFixture f(t);
    Students s(f);
    QVERIFY(SignIn(QStringLiteral("ann")));
    StudentRoster roster(appSession(), nullptr);
    roster.Fill();
    roster.Select(1);
    const QString moved = f.StudentsRoot() + QStringLiteral("/elsewhere");
    t.dialogs.AnswerEditStudent(ScriptedDialogs::EditStudentAnswer{QStringLiteral("Robert Ray"),
                                                                   QStringLiteral("Rob"), moved});
    roster.Edit();
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList({QStringLiteral("EditStudent|bob|Bob Ray||") + s.bobDir}));
    // Another student's journal stays where it is; only the registered directory changes.
    QCOMPARE(StudentRow(s.bobDir + QStringLiteral("/Journal.mdb")),
             QStringLiteral("bob|Robert Ray|Rob|0,0,0,0|-1"));
    QCOMPARE(f.RegistryValue(QStringLiteral("Students\\LINUX\\bob"), QStringLiteral("Path")),
             moved);
    QCOMPARE(Names(roster),
             QStringList({QStringLiteral("Ann Lee@1"), QStringLiteral("Robert Ray@2")}));
    QCOMPARE(roster.Selected(), 0); // the selection follows the name, which changed
}

void TestStudentRoster::editOfTheSignedInStudentWithANewDirectoryMovesTheSession()
{
    TestServices t;
    SignInFixture f(t);
    Students s(f);
    const QString moved = f.StudentsRoot() + QStringLiteral("/ann2");
    f.MakeJournal(moved, QStringLiteral("ann"), QStringLiteral("Ann Lee"));
    QVERIFY(SignIn(QStringLiteral("ann")));
    StudentRoster roster(appSession(), nullptr);
    roster.Fill();
    t.dialogs.AnswerEditStudent(ScriptedDialogs::EditStudentAnswer{QStringLiteral("Ann Lee-Smith"),
                                                                   QStringLiteral("Annie"), moved});
    roster.Edit();
    QCOMPARE(appSession().CurrentCourse->FileName, moved + QStringLiteral("/Journal.mdb"));
    QCOMPARE(StudentRow(moved + QStringLiteral("/Journal.mdb")),
             QStringLiteral("ann|Ann Lee-Smith|Annie|0,0,0,0|-1"));
    QCOMPARE(StudentRow(s.annDir + QStringLiteral("/Journal.mdb")),
             QStringLiteral("ann|Ann Lee||0,0,0,0|-1"));
    QCOMPARE(appSession().CurrentStudent->FullName, QStringLiteral("Ann Lee-Smith"));
    QCOMPARE(f.RegistryValue(QStringLiteral("Students\\LINUX\\ann"), QStringLiteral("Path")),
             moved);
    QCOMPARE(roster.Entries().first().name, QStringLiteral("Ann Lee-Smith"));
    // A directory without the journal keeps the student on the old one, unchanged.
    t.dialogs.AnswerEditStudent(ScriptedDialogs::EditStudentAnswer{
        QStringLiteral("Ann X"), QString(), f.StudentsRoot() + QStringLiteral("/none")});
    roster.Edit();
    t.dialogs.TakeTranscript();
    QCOMPARE(appSession().CurrentCourse->FileName, moved + QStringLiteral("/Journal.mdb"));
    QCOMPARE(f.RegistryValue(QStringLiteral("Students\\LINUX\\ann"), QStringLiteral("Path")),
             moved);
}

void TestStudentRoster::deletingTheSignedInStudentSignsTheGuestInFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << int(MsgBox::Yes);
    QTest::newRow("no") << int(MsgBox::No);
}

void TestStudentRoster::deletingTheSignedInStudentSignsTheGuestInFirst()
{
    QFETCH(int, answer);
    TestServices t;
    SignInFixture f(t);
    Students s(f);
    QVERIFY(SignIn(QStringLiteral("ann")));
    t.dialogs.TakeTranscript();
    StudentRoster roster(appSession(), nullptr);
    roster.Fill();
    t.dialogs.Answer(answer);
    if (answer == MsgBox::Yes)
        t.dialogs.Answer(MsgBox::Leave);
    roster.Delete();
    const QStringList transcript = t.dialogs.TakeTranscript();
    QCOMPARE(transcript.first(),
             QStringLiteral("Question|Korilo Workshop|This student is currently logged in "
                            "student.  Do you want to log in as Guest in order to proceed?|260"));
    if (answer == MsgBox::No) {
        QCOMPARE(transcript.size(), 1);
        QCOMPARE(appSession().CurrentStudent->ID, QStringLiteral("ann"));
        QVERIFY(f.IsRegistered(QStringLiteral("ann")));
        return;
    }
    QVERIFY(t.globals.IsGuest);
    QVERIFY(!f.IsRegistered(QStringLiteral("ann")));
    QVERIFY(f.RegistryValue(QStringLiteral("LINUX"), QStringLiteral("LastStudentID")).isEmpty());
    QCOMPARE(Names(roster), QStringList({QStringLiteral("Bob Ray@1")}));
    QCOMPARE(transcript.at(1).section(QLatin1Char('|'), 0, 1),
             QStringLiteral("Request|Delete Student"));
    QVERIFY(QFile::exists(s.annDir + QStringLiteral("/Journal.mdb"))); // "&Leave"
}

void TestStudentRoster::filesAreRemovedOnlyAsChosen_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<bool>("trashed");
    QTest::newRow("leave") << QList<int>{MsgBox::Yes, MsgBox::Leave} << true << false;
    QTest::newRow("delete, then no")
        << QList<int>{MsgBox::Yes, MsgBox::Delete, MsgBox::No} << true << false;
    QTest::newRow("delete") << QList<int>{MsgBox::Yes, MsgBox::Delete, MsgBox::Yes} << false
                            << false;
    QTest::newRow("recycle bin") << QList<int>{MsgBox::Yes, MsgBox::RecycleBin} << false << true;
    QTest::newRow("not removed from the roster") << QList<int>{MsgBox::No} << true << false;
}

void TestStudentRoster::filesAreRemovedOnlyAsChosen()
{
    QFETCH(QList<int>, answers);
    QFETCH(bool, kept);
    QFETCH(bool, trashed);
    TestServices t;
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    QDir().mkpath(t.Dir() + QStringLiteral("/share"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(t.Dir() + QStringLiteral("/share")));
    SignInFixture f(t);
    Students s(f);
    QVERIFY(SignIn(QStringLiteral("ann")));
    StudentRoster roster(appSession(), nullptr);
    roster.Fill();
    roster.Select(1);
    for (int answer : answers)
        t.dialogs.Answer(answer);
    roster.Delete();
    qputenv("XDG_DATA_HOME", dataHome);
    const QStringList transcript = t.dialogs.TakeTranscript();
    QCOMPARE(transcript.first(), QStringLiteral("Question|Korilo Workshop|Are you sure you want to "
                                                "remove Bob Ray from the student roster?|260"));
    QCOMPARE(f.IsRegistered(QStringLiteral("bob")), answers.first() != MsgBox::Yes);
    if (answers.size() > 1) {
        const DriveKind kind = DriveKindOf(t.Dir());
        QCOMPARE(transcript.at(1),
                 DeleteFilesPrompt + QString::number(kind == DriveKind::Fixed
                                                         ? MsgBox::RecycleDeleteLeave
                                                         : MsgBox::DeleteLeave));
    }
    QCOMPARE(QDir(s.bobDir).exists(), kept);
    const QString trash = t.Dir() + QStringLiteral("/share/Trash/files/bob");
    QCOMPARE(QFile::exists(trash + QStringLiteral("/Journal.mdb")), trashed);
    QVERIFY(QFile::exists(s.annDir + QStringLiteral("/Journal.mdb")));
}

void TestStudentRoster::foreignDirectoryIsLeftAlone()
{
    TestServices t;
    SignInFixture f(t);
    Students s(f);
    // Bob's registered directory holds Ann's journal.
    f.MakeJournal(s.bobDir, QStringLiteral("ann"), QStringLiteral("Ann Lee"));
    StudentRoster roster(appSession(), nullptr);
    roster.Fill();
    roster.Select(1);
    t.dialogs.Answer(MsgBox::Yes);
    t.dialogs.Answer(MsgBox::Delete);
    roster.Delete();
    const QStringList transcript = t.dialogs.TakeTranscript();
    QCOMPARE(transcript.last(), QStringLiteral("Message|Korilo Workshop|The directory ") +
                                    s.bobDir +
                                    QStringLiteral(" does not hold the journal of student bob, so "
                                                   "its files were left as they are."));
    QVERIFY(QFile::exists(s.bobDir + QStringLiteral("/Journal.mdb")));
    QVERIFY(!f.IsRegistered(QStringLiteral("bob")));
}

void TestStudentRoster::networkPathsOnlyLoseTheirRegistration()
{
    TestServices t;
    SignInFixture f(t);
    f.Register(QStringLiteral("bob"), QStringLiteral("Bob Ray"), QStringLiteral("//server/bob"));
    StudentRoster roster(appSession(), nullptr);
    roster.Fill();
    t.dialogs.Answer(MsgBox::Yes);
    roster.Delete();
    QCOMPARE(t.dialogs.TakeTranscript().size(), 1); // the roster question only
    QVERIFY(!f.IsRegistered(QStringLiteral("bob")));
}

void TestStudentRoster::fileSystemTypes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("network");
    QTest::newRow("nfs4") << QStringLiteral("nfs4") << true;
    QTest::newRow("cifs") << QStringLiteral("cifs") << true;
    QTest::newRow("smb3") << QStringLiteral("smb3") << true;
    QTest::newRow("sshfs") << QStringLiteral("fuse.sshfs") << true;
    QTest::newRow("ext4") << QStringLiteral("ext4") << false;
    QTest::newRow("overlay") << QStringLiteral("overlay") << false;
}

void TestStudentRoster::fileSystemTypes()
{
    QFETCH(QString, type);
    QFETCH(bool, network);
    QCOMPARE(IsNetworkFileSystem(type), network);
}

QTEST_GUILESS_MAIN(TestStudentRoster)
#include "tst_StudentRoster.moc"

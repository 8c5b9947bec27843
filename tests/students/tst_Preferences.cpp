#include "SignInFixture.h"
#include "course/Course.h"
#include "course/DatabaseAccess.h"
#include "session/PreferencesCommand.h"
#include "session/SignIn.h"
#include "students/PathInfoEntry.h"
#include "students/PreferencesEntry.h"
#include "students/Student.h"

#include <QDir>
#include <QTest>

namespace {

const QString Nl = QStringLiteral("\r\n");

// The preference columns of a journal's Student row, read back through the course layer, as
// "PreTest|Labs|PostTest|Results|AutoSave|CleanupLabs|UseBackdrop|VerboseMsgs|AutoLaunch|
// PassingScore|Name|FirstName" with flags as 1 and 0.
QString PreferenceRow(const QString& journal)
{
    std::unique_ptr<Database> database;
    std::unique_ptr<RecordSet> row;
    if (!OpenDatabase(journal, database, true) || !OpenRecords(*database, "Student", row) ||
        row->IsEOF())
        return {};
    QStringList values;
    for (const char* flag : {"PreTest", "Labs", "PostTest", "Results", "AutoSave", "CleanupLabs",
                             "UseBackdrop", "VerboseMsgs", "AutoLaunch"})
        values.append(GetBoolField(*row, QString::fromLatin1(flag)) ? QStringLiteral("1")
                                                                    : QStringLiteral("0"));
    values.append(QString::number(GetLongField(*row, QStringLiteral("PassingScore"))));
    values.append(GetStrField(*row, QStringLiteral("Name")));
    values.append(GetStrField(*row, QStringLiteral("FirstName")));
    return values.join(QLatin1Char('|'));
}

// Ann, registered and signed in on her own journal, with every preference off and a score of 70.
class SignedIn
{
public:
    explicit SignedIn(TestServices& services) : t(services), f(services)
    {
        dir = f.StudentsRoot() + QStringLiteral("/ann");
        f.Register(QStringLiteral("ann"), QStringLiteral("Ann Lee"), dir);
        f.MakeJournal(dir, QStringLiteral("ann"), QStringLiteral("Ann Lee"));
        MakeAllOff(dir + QStringLiteral("/Journal.mdb"));
        QString id = QStringLiteral("ann");
        QString none;
        bool retry = false;
        signedIn = LoginStudent(id, none, retry);
        t.dialogs.TakeTranscript();
        t.globals.SetBackdrop = [this](bool on) { hooks.append(Hook("backdrop", on)); };
        t.globals.SetAssistantVerbose = [this](bool on) { hooks.append(Hook("verbose", on)); };
    }

    Student& student() const { return *appSession().CurrentStudent; }
    QString journal() const { return dir + QStringLiteral("/Journal.mdb"); }
    PreferencesEntry Entry()
    {
        return PreferencesEntry(student(), appSession(),
                                [this](bool on) { hooks.append(Hook("bar", on)); });
    }
    static QString Hook(const char* what, bool on)
    {
        return QString::fromLatin1(what) + (on ? QStringLiteral("|on") : QStringLiteral("|off"));
    }

    static void MakeAllOff(const QString& journal)
    {
        std::unique_ptr<Database> database;
        if (OpenDatabase(journal, database))
            ExecuteSQL(*database,
                       "UPDATE Student SET PreTest = 0, Labs = 0, PostTest = 0, Results = 0, "
                       "AutoSave = 0, CleanupLabs = 0, UseBackdrop = 0, VerboseMsgs = 0, "
                       "AutoLaunch = 0, PassingScore = 70");
    }

    TestServices& t;
    SignInFixture f;
    QString dir;
    bool signedIn = false;
    QStringList hooks;
};

// A directory that exists, below the test's own.
QString Existing(TestServices& t, const QString& name)
{
    const QString dir = t.Dir() + QLatin1Char('/') + name;
    QDir().mkpath(dir);
    return dir;
}

} // namespace

// The logic of the preferences and path windows: what they show, their checks and messages,
// and what OK writes to the journal, the registry and the program's state.
class TestPreferences : public QObject
{
    Q_OBJECT

private slots:
    void passingScoreFromText_data();
    void passingScoreFromText();
    void showsTheStudentsPreferences();
    void okWritesEachPreference_data();
    void okWritesEachPreference();
    void okRefusesAScoreOutOfRange();
    void multiUserSwitchGoesToRegistryAndBar();
    void studentInfoMovesTheStudent();
    void studentInfoKeepsTheOldDirectoryWhenTheNewFails();
    void studentInfoLeavesTheCourseWhenNotAllowed();
    void pathInfoShowsAndStoresDefaults();
    void pathInfoChecks_data();
    void pathInfoChecks();
    void pathInfoOkStoresEveryDirectory();
    void pathInfoBrowsesThroughMarkerFiles_data();
    void pathInfoBrowsesThroughMarkerFiles();
    void commandOpensTheWindowsForTheSignedInStudent();
};

void TestPreferences::passingScoreFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("score"); // -1: not a valid score
    QTest::newRow("number") << QStringLiteral("85") << 85;
    QTest::newRow("percent sign") << QStringLiteral(" 70 % ") << 70;
    QTest::newRow("the edges") << QStringLiteral("100") << 100;
    QTest::newRow("zero") << QStringLiteral("0") << 0;
    QTest::newRow("rounded") << QStringLiteral("70.6") << 71;
    QTest::newRow("no number") << QStringLiteral("abc") << -1;
    QTest::newRow("empty") << QString() << -1;
    QTest::newRow("words after it") << QStringLiteral("42 points") << -1;
    QTest::newRow("above 100") << QStringLiteral("150") << -1;
    QTest::newRow("rounded above 100") << QStringLiteral("100.5") << -1;
    QTest::newRow("negative") << QStringLiteral("-5") << -1;
    QTest::newRow("huge") << QStringLiteral("99999999999999999999") << -1;
}

void TestPreferences::passingScoreFromText()
{
    QFETCH(QString, text);
    QTEST(PreferencesEntry::PassingScoreOf(text).value_or(-1), "score");
}

void TestPreferences::showsTheStudentsPreferences()
{
    TestServices t;
    SignedIn s(t);
    QVERIFY(s.signedIn);
    Student& student = s.student();
    student.Labs = -1;
    student.CleanupLabs = -1;
    student.AutoLaunch = -1;
    student.PassingScore = 85;
    student.LetVerboseMessages(true);
    t.globals.MultiUserMode = true;
    const PreferencesEntry entry = s.Entry();
    QVERIFY(!entry.PreTest);
    QVERIFY(entry.Labs);
    QVERIFY(!entry.PostTest);
    QVERIFY(!entry.Results);
    QVERIFY(!entry.AutoSave);
    QVERIFY(entry.CleanupLabs);
    QVERIFY(!entry.UseBackdrop);
    QVERIFY(entry.Verbose);
    QVERIFY(entry.AutoLaunch);
    QVERIFY(entry.MultiUser);
    QCOMPARE(entry.PassingScore, QStringLiteral("85"));
}

void TestPreferences::okWritesEachPreference_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QStringList>("hooks");
    const QString rest = QStringLiteral("|70|Ann Lee|");
    const QStringList backdropOff{QStringLiteral("backdrop|off")};
    QTest::newRow("pretesting") << 0 << (QStringLiteral("1|0|0|0|0|0|0|0|0") + rest) << backdropOff;
    QTest::newRow("labs") << 1 << (QStringLiteral("0|1|0|0|0|0|0|0|0") + rest) << backdropOff;
    QTest::newRow("post-testing") << 2 << (QStringLiteral("0|0|1|0|0|0|0|0|0") + rest)
                                  << backdropOff;
    QTest::newRow("results") << 3 << (QStringLiteral("0|0|0|1|0|0|0|0|0") + rest) << backdropOff;
    QTest::newRow("auto-save") << 4 << (QStringLiteral("0|0|0|0|1|0|0|0|0") + rest) << backdropOff;
    QTest::newRow("clean up") << 5 << (QStringLiteral("0|0|0|0|0|1|0|0|0") + rest) << backdropOff;
    QTest::newRow("backdrop") << 6 << (QStringLiteral("0|0|0|0|0|0|1|0|0") + rest)
                              << QStringList{QStringLiteral("backdrop|on")};
    QTest::newRow("verbose") << 7 << (QStringLiteral("0|0|0|0|0|0|0|1|0") + rest)
                             << QStringList{QStringLiteral("backdrop|off"),
                                            QStringLiteral("verbose|on")};
    QTest::newRow("automated") << 8 << (QStringLiteral("0|0|0|0|0|0|0|0|1") + rest) << backdropOff;
}

// OK writes every preference from the window, one turned on at a time, and the setters of the
// backdrop and the message style follow.
void TestPreferences::okWritesEachPreference()
{
    QFETCH(int, choice);
    TestServices t;
    SignedIn s(t);
    QVERIFY(s.signedIn);
    QCOMPARE(PreferenceRow(s.journal()), QStringLiteral("0|0|0|0|0|0|0|0|0|70|Ann Lee|"));
    PreferencesEntry entry = s.Entry();
    bool PreferencesEntry::*const choices[] = {
        &PreferencesEntry::PreTest,     &PreferencesEntry::Labs,     &PreferencesEntry::PostTest,
        &PreferencesEntry::Results,     &PreferencesEntry::AutoSave, &PreferencesEntry::CleanupLabs,
        &PreferencesEntry::UseBackdrop, &PreferencesEntry::Verbose,  &PreferencesEntry::AutoLaunch};
    entry.*choices[choice] = true;
    QVERIFY(entry.Accept());
    QTEST(PreferenceRow(s.journal()), "row");
    QTEST(s.hooks, "hooks");
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
    QVERIFY(t.LogText().isEmpty());
}

void TestPreferences::okRefusesAScoreOutOfRange()
{
    TestServices t;
    SignedIn s(t);
    QVERIFY(s.signedIn);
    PreferencesEntry entry = s.Entry();
    const QString before = PreferenceRow(s.journal());
    for (const QString& text : {QStringLiteral("150"), QStringLiteral("-5")}) {
        entry.PassingScore = text;
        entry.PreTest = true;
        QVERIFY(!entry.Accept());
        // Nothing is stored, the other choices neither; the entry keeps what was typed.
        QCOMPARE(entry.PassingScore, text);
        QCOMPARE(s.student().PassingScore, qint16(70));
        QCOMPARE(s.student().PreTest, qint16(0));
        QCOMPARE(PreferenceRow(s.journal()), before);
        QCOMPARE(t.dialogs.TakeTranscript(),
                 QStringList{QStringLiteral("Message|Korilo Workshop|The passing score must be "
                                            "a number from 0 to 100.")});
    }
    entry.PreTest = false;
    entry.PassingScore = QStringLiteral("85%");
    QVERIFY(entry.Accept());
    QCOMPARE(entry.PassingScore, QStringLiteral("85"));
    QCOMPARE(PreferenceRow(s.journal()), QStringLiteral("0|0|0|0|0|0|0|0|0|85|Ann Lee|"));
}

void TestPreferences::multiUserSwitchGoesToRegistryAndBar()
{
    TestServices t;
    SignedIn s(t);
    QVERIFY(s.signedIn);
    t.globals.MultiUserMode = true;
    PreferencesEntry entry = s.Entry();
    entry.MultiUser = false;
    QVERIFY(entry.Accept());
    QCOMPARE(s.f.RegistryValue(QStringLiteral("LINUX"), QStringLiteral("MultiUser")),
             QStringLiteral("False"));
    QVERIFY(!t.globals.MultiUserMode);
    QCOMPARE(s.hooks, QStringList({QStringLiteral("bar|off"), QStringLiteral("backdrop|off")}));
    // Unchanged, the switch is neither stored nor shown again.
    s.hooks.clear();
    t.WriteRegistry(QByteArray());
    QVERIFY(s.Entry().Accept());
    QCOMPARE(s.f.RegistryValue(QStringLiteral("LINUX"), QStringLiteral("MultiUser")), QString());
    QCOMPARE(s.hooks, QStringList{QStringLiteral("backdrop|off")});
    entry.MultiUser = true;
    QVERIFY(entry.Accept());
    QCOMPARE(s.f.RegistryValue(QStringLiteral("LINUX"), QStringLiteral("MultiUser")),
             QStringLiteral("True"));
    QVERIFY(t.globals.MultiUserMode);
}

void TestPreferences::studentInfoMovesTheStudent()
{
    TestServices t;
    SignedIn s(t);
    QVERIFY(s.signedIn);
    const QString moved = s.f.StudentsRoot() + QStringLiteral("/ann2");
    s.f.MakeJournal(moved, QStringLiteral("ann"), QStringLiteral("Ann Lee"));
    PreferencesEntry entry = s.Entry();
    t.dialogs.AnswerEditStudent(ScriptedDialogs::EditStudentAnswer{QStringLiteral("Ann Q Lee"),
                                                                   QStringLiteral("Annie"), moved});
    QVERIFY(entry.StudentInfo());
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList{QStringLiteral("EditStudent|ann|Ann Lee||") + s.dir});
    QCOMPARE(s.student().Path(), moved);
    QVERIFY(appSession().CurrentCourse);
    QCOMPARE(PreferenceRow(moved + QStringLiteral("/Journal.mdb")).section(QLatin1Char('|'), 10),
             QStringLiteral("Ann Q Lee|Annie"));
    const QString key = QStringLiteral("Students\\LINUX\\ann");
    QCOMPARE(s.f.RegistryValue(key, QStringLiteral("Path")), moved);
    QCOMPARE(s.f.RegistryValue(key, QStringLiteral("Name")), QStringLiteral("Ann Q Lee"));
    // The same directory in other letters is no move: only the names change.
    t.dialogs.AnswerEditStudent(ScriptedDialogs::EditStudentAnswer{
        QStringLiteral("Ann Lee"), QStringLiteral("Ann"), moved.toUpper()});
    QVERIFY(entry.StudentInfo());
    t.dialogs.TakeTranscript();
    QCOMPARE(s.student().Path(), moved);
    QCOMPARE(s.student().FullName, QStringLiteral("Ann Lee"));
}

void TestPreferences::studentInfoKeepsTheOldDirectoryWhenTheNewFails()
{
    TestServices t;
    SignedIn s(t);
    QVERIFY(s.signedIn);
    const QString empty = Existing(t, QStringLiteral("empty"));
    PreferencesEntry entry = s.Entry();
    t.dialogs.AnswerEditStudent(ScriptedDialogs::EditStudentAnswer{QStringLiteral("Ann Q Lee"),
                                                                   QStringLiteral("Annie"), empty});
    QVERIFY(!entry.StudentInfo());
    // The student is told why the new directory was not taken.
    const QStringList transcript = t.dialogs.TakeTranscript();
    QCOMPARE(transcript.size(), 2);
    QCOMPARE(transcript.at(0), QStringLiteral("EditStudent|ann|Ann Lee||") + s.dir);
    QCOMPARE(transcript.at(1), QStringLiteral("Message|Korilo Workshop|Unable to open the course "
                                              "in ") +
                                   empty +
                                   QStringLiteral("/Journal.mdb:\r\nA file or folder the "
                                                  "program needs was not found.  Check that it "
                                                  "is where it should be, or ask your "
                                                  "instructor. (") +
                                   empty + QStringLiteral("/Journal.mdb)"));
    QVERIFY(t.LogText().contains(QStringLiteral("File not found (") + empty +
                                 QStringLiteral("/Journal.mdb)")));
    QCOMPARE(s.student().Path(), s.dir);
    QVERIFY(appSession().CurrentCourse);
    QCOMPARE(s.f.RegistryValue(QStringLiteral("Students\\LINUX\\ann"), QStringLiteral("Path")),
             s.dir);
    QCOMPARE(PreferenceRow(s.journal()).section(QLatin1Char('|'), 10), QStringLiteral("Ann Lee|"));
}

void TestPreferences::studentInfoLeavesTheCourseWhenNotAllowed()
{
    TestServices t;
    SignedIn s(t);
    QVERIFY(s.signedIn);
    const QString moved = s.f.StudentsRoot() + QStringLiteral("/ann2");
    s.f.MakeJournal(moved, QStringLiteral("ann"), QStringLiteral("Ann Lee"));
    int asked = 0;
    PreferencesEntry entry(s.student(), appSession(), {}, [&asked] {
        ++asked;
        return false;
    });
    const Course* before = appSession().CurrentCourse.get();
    t.dialogs.AnswerEditStudent(ScriptedDialogs::EditStudentAnswer{QStringLiteral("Ann Q Lee"),
                                                                   QStringLiteral("Annie"), moved});
    QVERIFY(!entry.StudentInfo());
    t.dialogs.TakeTranscript();
    QCOMPARE(asked, 1);
    QCOMPARE(appSession().CurrentCourse.get(), before);
    QCOMPARE(s.student().Path(), s.dir);
}

void TestPreferences::pathInfoShowsAndStoresDefaults()
{
    TestServices t;
    SignedIn s(t);
    QVERIFY(s.signedIn);
    t.globals.WavePath = QStringLiteral("/w");
    t.globals.LabsPath = QStringLiteral("/labs");
    QCOMPARE(s.f.RegistryValue(QStringLiteral("Tutor 1.0"), QStringLiteral("TutorialPath")),
             QString());
    const PathInfoEntry entry(appSession().CurrentCourse.get());
    QCOMPARE(entry.CourseName(), QStringLiteral("Linux Text"));
    const QString tutorials = t.globals.ProgramDir + QStringLiteral("/Tutorial");
    const QString answers = t.globals.CoursePath + QStringLiteral("/Answers");
    QCOMPARE(entry.Directory(PathInfoEntry::WaveFiles), QStringLiteral("/w"));
    QCOMPARE(entry.Directory(PathInfoEntry::Tutorials), tutorials);
    QCOMPARE(entry.Directory(PathInfoEntry::LabFiles), QStringLiteral("/labs"));
    QCOMPARE(entry.Directory(PathInfoEntry::Answers), answers);
    QCOMPARE(s.f.RegistryValue(QStringLiteral("Tutor 1.0"), QStringLiteral("TutorialPath")),
             tutorials);
    QCOMPARE(s.f.RegistryValue(QStringLiteral("LINUX"), QStringLiteral("AnswerPath")), answers);
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
}

void TestPreferences::pathInfoChecks_data()
{
    QTest::addColumn<QStringList>("boxes"); // "=" stands for a directory that exists
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("transcript");
    QTest::addColumn<int>("focus");
    const QString e = QStringLiteral("=");
    const QString anyway = Nl + QStringLiteral("Do you want to use this path anyway?|260");
    const QString notFound = QStringLiteral("Question|Korilo Workshop|Path not found: ");
    const QString mustLabs =
        QStringLiteral("Message|Korilo Workshop|You must specify a labfiles directory.");
    QTest::newRow("all exist") << QStringList{e, e, e, e} << QList<int>{} << QStringList{} << -1;
    QTest::newRow("empty lab files")
        << QStringList{e, e, QString(), e} << QList<int>{} << QStringList{mustLabs} << 2;
    QTest::newRow("missing waves, no")
        << QStringList{QStringLiteral("/nowhere/w"), e, e, e} << QList<int>{MsgBox::No}
        << QStringList{notFound + QStringLiteral("/nowhere/w") + anyway} << 0;
    QTest::newRow("missing lab files, no")
        << QStringList{e, e, QStringLiteral("/nowhere/l"), e} << QList<int>{MsgBox::No}
        << QStringList{notFound + QStringLiteral("/nowhere/l") + anyway} << 2;
    QTest::newRow("empty waves, tutorials and answers, yes")
        << QStringList{QString(), QString(), e, QString()}
        << QList<int>{MsgBox::Yes, MsgBox::Yes, MsgBox::Yes}
        << QStringList{notFound + anyway, notFound + anyway, notFound + anyway} << -1;
    QTest::newRow("yes, then empty lab files")
        << QStringList{QStringLiteral("/nowhere/w"), e, QString(), e} << QList<int>{MsgBox::Yes}
        << QStringList{notFound + QStringLiteral("/nowhere/w") + anyway, mustLabs} << 2;
    QTest::newRow("missing answers, no")
        << QStringList{e, e, e, QStringLiteral("/nowhere/a")} << QList<int>{MsgBox::No}
        << QStringList{notFound + QStringLiteral("/nowhere/a") + anyway} << 3;
}

// OK checks the boxes in order: an empty lab-files box is always refused, any other directory
// that is not there is used only when the user says so. A refusal stores nothing.
void TestPreferences::pathInfoChecks()
{
    QFETCH(QStringList, boxes);
    QFETCH(QList<int>, answers);
    QFETCH(int, focus);
    TestServices t;
    SignedIn s(t);
    QVERIFY(s.signedIn);
    const QString there = Existing(t, QStringLiteral("there"));
    PathInfoEntry entry(appSession().CurrentCourse.get());
    t.WriteRegistry(QByteArray());
    const QString labsBefore = t.globals.LabsPath;
    for (int box = 0; box < PathInfoEntry::BoxCount; ++box)
        entry.SetDirectory(box, boxes[box] == QLatin1String("=") ? there : boxes[box]);
    for (int answer : answers)
        t.dialogs.Answer(answer);
    QCOMPARE(entry.Accept(), focus < 0);
    QTEST(t.dialogs.TakeTranscript(), "transcript");
    QCOMPARE(entry.FocusBox(), focus);
    const bool stored = !t.RegistryText().isEmpty();
    QCOMPARE(stored, focus < 0);
    if (focus >= 0)
        QCOMPARE(t.globals.LabsPath, labsBefore);
}

void TestPreferences::pathInfoOkStoresEveryDirectory()
{
    TestServices t;
    SignedIn s(t);
    QVERIFY(s.signedIn);
    Course* course = appSession().CurrentCourse.get();
    QVERIFY(course->AnswerPath(1000).startsWith(t.globals.CoursePath));
    PathInfoEntry entry(course);
    QStringList dirs;
    for (const char* name : {"waves", "tutorials", "labs", "answers"}) {
        dirs.append(Existing(t, QString::fromLatin1(name)));
        entry.SetDirectory(int(dirs.size()) - 1, dirs.last());
    }
    QVERIFY(entry.Accept());
    QCOMPARE(t.globals.WavePath, dirs[0]);
    QCOMPARE(t.globals.LabsPath, dirs[2]);
    QCOMPARE(s.f.RegistryValue(QStringLiteral("Tutor 1.0"), QStringLiteral("WavePath")), dirs[0]);
    QCOMPARE(s.f.RegistryValue(QStringLiteral("Tutor 1.0"), QStringLiteral("TutorialPath")),
             dirs[1]);
    QCOMPARE(s.f.RegistryValue(QStringLiteral("LINUX"), QStringLiteral("LabPath")), dirs[2]);
    QCOMPARE(s.f.RegistryValue(QStringLiteral("LINUX"), QStringLiteral("AnswerPath")), dirs[3]);
    // The open course finds its answers in the new place at once.
    const QString task = QLatin1Char('/') + course->TaskDir(1000);
    QCOMPARE(course->AnswerPath(1000), dirs[3] + task);
    QCOMPARE(course->TaskPath(1000), dirs[2] + task);
}

void TestPreferences::pathInfoBrowsesThroughMarkerFiles_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("filter");
    const QString all = QStringLiteral("All Files (*.*)|*.*");
    QTest::newRow("waves") << 0 << QStringLiteral("stop.wav")
                           << all + QStringLiteral("|Korilo Waves(*.wav)|*.wav");
    QTest::newRow("tutorials") << 1 << QStringLiteral("Tutorial.exe") << all;
    QTest::newRow("lab files") << 2 << QStringLiteral("About.hlp")
                               << all + QStringLiteral("|Course About(*.hlp)|*.hlp");
    QTest::newRow("answers") << 3 << QStringLiteral("Answers.txt") << all;
}

void TestPreferences::pathInfoBrowsesThroughMarkerFiles()
{
    QFETCH(int, box);
    QFETCH(QString, marker);
    QFETCH(QString, filter);
    TestServices t;
    SignedIn s(t);
    QVERIFY(s.signedIn);
    QCOMPARE(PathInfoEntry::MarkerFile(box), marker);
    QCOMPARE(PathInfoEntry::BrowseFilter(box), filter);
    PathInfoEntry entry(appSession().CurrentCourse.get());
    entry.SetDirectory(box, QStringLiteral("/start"));
    t.dialogs.AnswerFile(QStringLiteral("/picked/dir/") + marker);
    QVERIFY(entry.Browse(box));
    QCOMPARE(entry.Directory(box), QStringLiteral("/picked/dir"));
    const QString dialog = QStringList({QStringLiteral("File|1|Browse"), filter,
                                        QStringLiteral("2"), marker, QStringLiteral("/start")})
                               .join(QLatin1Char('|'));
    QCOMPARE(t.dialogs.TakeTranscript(), QStringList{dialog});
    // Cancelled, the box keeps its text.
    t.dialogs.AnswerFile(std::nullopt);
    QVERIFY(!entry.Browse(box));
    t.dialogs.TakeTranscript();
    QCOMPARE(entry.Directory(box), QStringLiteral("/picked/dir"));
}

void TestPreferences::commandOpensTheWindowsForTheSignedInStudent()
{
    TestServices t;
    SignedIn s(t);
    QVERIFY(s.signedIn);
    t.globals.StudentLoggedIn = false;
    PreferencesCommand(); // nobody signed in: no window
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
    t.globals.StudentLoggedIn = true;
    t.globals.WavePath = QStringLiteral("/w");
    t.globals.LabsPath = QStringLiteral("/labs");
    QString shownScore;
    t.dialogs.AnswerPreferences([&shownScore](PreferencesEntry& entry) {
        shownScore = entry.PassingScore;
        return entry.PathInfo();
    });
    t.dialogs.AnswerPathInfo([](PathInfoEntry&) { return false; });
    PreferencesCommand();
    QCOMPARE(shownScore, QStringLiteral("70"));
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList({QStringLiteral("Preferences"),
                          QStringList{QStringLiteral("PathInfo|Linux Text|/w"),
                                      t.globals.ProgramDir + QStringLiteral("/Tutorial"),
                                      QStringLiteral("/labs"),
                                      t.globals.CoursePath + QStringLiteral("/Answers")}
                              .join(QLatin1Char('|'))}));
}

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_Preferences.moc"

#include "CourseFixture.h"
#include "TestServices.h"
#include "common/Password.h"
#include "course/Course.h"
#include "course/DatabaseAccess.h"
#include "session/Session.h"
#include "students/Student.h"
#include "students/StudentSession.h"
#include "syllabus/Syllabus.h"

#include <QFile>
#include <QTest>

namespace {

QString Scrambled(const QString& password)
{
    QString scrambled;
    EncryptPassword(password, scrambled, false);
    return scrambled;
}

QString Quoted(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

// A journal owned by "ann"; extra column assignments for the Student row.
CourseFixture Journal(TestServices& t, const QString& assignments = QString())
{
    QString update = QStringLiteral("UPDATE Student SET Inited = -1, StudentID = 'ann', Name = "
                                    "'Ann Lee', FirstName = 'Ann', PreTest = -1, PostTest = 0");
    if (!assignments.isEmpty())
        update += QStringLiteral(", ") + assignments;
    return CourseFixture(t, {update});
}

class FakeBar : public AppBarView
{
public:
    void SetSessionLabels(const QString& syllabus, const QString& student) override
    {
        labels = syllabus + QLatin1Char('/') + student;
    }
    void LayoutAppBar() override { ++layouts; }
    void PlaceBar(int left, int top, int width, int height) override
    {
        placed = QStringLiteral("%1,%2,%3,%4").arg(left).arg(top).arg(width).arg(height);
    }
    void BarGeometry(int& left, int& top, int& width, int& height) const override
    {
        left = 100;
        top = 200;
        width = 3000;
        height = 5250;
    }
    void SetTitle(const QString&) override {}
    QString labels;
    QString placed;
    int layouts = 0;
};

// A session of the student's own layer: keeps the course, knows syllabus 0 only, has a bar at
// a fixed place, and records what the student asked of it.
class RecordingSession : public StudentSession
{
public:
    Course* OpenedCourse() const override { return course.get(); }
    void SetOpenedCourse(std::unique_ptr<Course> opened) override
    {
        calls.append(QStringLiteral("Open"));
        course = std::move(opened);
    }
    void CloseCourse() override
    {
        calls.append(QStringLiteral("Close"));
        course.reset();
    }
    qint32 CurrentSyllabusID() const override { return syllabusID; }
    bool UseSyllabus(qint32 id) override
    {
        calls.append(QStringLiteral("Syllabus|%1").arg(id));
        if (id != 0)
            return false;
        syllabusID = id;
        return true;
    }
    bool BarPlace(int& left, int& top, int& width, int& height) const override
    {
        left = 10;
        top = 20;
        width = 30;
        height = 40;
        return true;
    }
    void PlaceBar(int left, int top, int width, int height) override
    {
        calls.append(QStringLiteral("Place|%1,%2,%3,%4").arg(left).arg(top).arg(width).arg(height));
    }

    std::unique_ptr<Course> course;
    qint32 syllabusID = -1;
    QStringList calls;
};

bool SignIn(Student& student, const CourseFixture& fixture, const QString& sePassword = {})
{
    return student.Init(QStringLiteral("ANN"), sePassword, fixture.studentDir, false);
}

} // namespace

// The student journal: owner and password checks, preferences and workspace state, and the
// current syllabus installed at sign-in.
class TestStudent : public QObject
{
    Q_OBJECT

private slots:
    void opensWithoutPasswordAndReadsPreferences();
    void passwordIsAskedUpToFourTimes_data();
    void passwordIsAskedUpToFourTimes();
    void refusesForeignAndUninitialisedJournals();
    void offeredHelpWithFewerFieldsAndBarPlacement_data();
    void offeredHelpWithFewerFieldsAndBarPlacement();
    void staleSyllabusFallsBackToTheWholeCourse();
    void savingPreferencesKeepsResultsUnlessTestsChange();
    void savedPasswordIsNeverInTheJournalOrLog();
    void legacyPasswordIsReplacedByItsHash();
    void workspaceIsSaved();
    void guestSavesAlwaysSucceed();
    void worksThroughTheSessionItIsGiven();
};

void TestStudent::opensWithoutPasswordAndReadsPreferences()
{
    TestServices t;
    CourseFixture fixture = Journal(t, QStringLiteral("PassingScore = 70"));
    Student student(appSession());
    QVERIFY(SignIn(student, fixture, Scrambled(QStringLiteral("anything"))));
    QCOMPARE(student.ID, QStringLiteral("ann")); // as the journal spells it
    QCOMPARE(student.FullName, QStringLiteral("Ann Lee"));
    QCOMPARE(student.PassingScore, qint16(70));
    QCOMPARE(student.PreResults, qint16(-1));
    QCOMPARE(student.PostResults, qint16(0));
    QVERIFY(t.globals.CourseOpen);
    QCOMPARE(appSession().CurrentSyllabus->Name, QStringLiteral("Entire Course"));
    appSession().CurrentCourse->GetObject(4, 1001);
    QCOMPARE(student.TaskPath(1001), fixture.studentDir + QStringLiteral("/Task001"));
    const QStringList transcript = t.dialogs.TakeTranscript();
    QVERIFY(!transcript.join(QLatin1Char('\n')).contains(QStringLiteral("Ask|")));
}

void TestStudent::passwordIsAskedUpToFourTimes_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<bool>("opens");
    QTest::newRow("right at once") << QStringList() << true;
    QTest::newRow("three wrong then right")
        << QStringList({QStringLiteral("no1"), QStringLiteral("no2"), QStringLiteral("no3"),
                        QStringLiteral("tiger7")})
        << true;
    QTest::newRow("four wrong") << QStringList({QStringLiteral("no1"), QStringLiteral("no2"),
                                                QStringLiteral("no3"), QStringLiteral("no4")})
                                << false;
}

void TestStudent::passwordIsAskedUpToFourTimes()
{
    TestServices t;
    QFETCH(QStringList, typed);
    QFETCH(bool, opens);
    CourseFixture fixture =
        Journal(t, QStringLiteral("Password = ") +
                       Quoted(HashPassword(Scrambled(QStringLiteral("tiger7")))));
    for (const QString& answer : typed)
        t.dialogs.AnswerAsk(Scrambled(answer));
    const QString first = typed.isEmpty() ? QStringLiteral("tiger7") : QStringLiteral("wrong");
    Student student(appSession());
    QCOMPARE(SignIn(student, fixture, Scrambled(first)), opens);
    QStringList expected;
    for (int n = 0; n < typed.size(); ++n)
        expected.append(QStringLiteral("Ask|Korilo Workshop|") +
                        (n == 0 ? QStringLiteral("Enter the password for your Linux Text journal.")
                                : QStringLiteral("Incorrect password.  Try again.")) +
                        QStringLiteral("|0|password|"));
    if (!opens)
        expected.append(QStringLiteral("Message|Korilo Workshop|Incorrect password.  Unable to "
                                       "open course."));
    QCOMPARE(t.dialogs.TakeTranscript(), expected);
    QCOMPARE(t.globals.CourseOpen, opens);
}

void TestStudent::refusesForeignAndUninitialisedJournals()
{
    TestServices t;
    CourseFixture fixture = Journal(t);
    Student bob(appSession());
    QVERIFY(!bob.Init(QStringLiteral("bob"), QString(), fixture.studentDir, false));
    fixture.ChangeJournal({QStringLiteral("UPDATE Student SET Inited = 0")});
    Student ann(appSession());
    QVERIFY(!SignIn(ann, fixture));
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList({QStringLiteral("Message|Korilo Workshop|This journal does not belong to "
                                         "student ID bob."),
                          QStringLiteral("Message|Korilo Workshop|This journal has not been "
                                         "initialized: ") +
                              fixture.journal}));
    QVERIFY(!t.globals.CourseOpen);
    QVERIFY(!appSession().CurrentCourse);
}

void TestStudent::offeredHelpWithFewerFieldsAndBarPlacement_data()
{
    QTest::addColumn<QString>("appBar");
    QTest::addColumn<QString>("placed");
    QTest::newRow("placed") << "10,20,3000,900"
                            << "10,20,3000,900";
    QTest::newRow("zero width") << "10,20,0,900"
                                << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestStudent::offeredHelpWithFewerFieldsAndBarPlacement()
{
    TestServices t;
    QFETCH(QString, appBar);
    FakeBar bar;
    appSession().Bar = &bar;
    CourseFixture fixture =
        Journal(t, QStringLiteral("OfferedHelp = '-1,0', AppBar = ") + Quoted(appBar));
    Student student(appSession());
    QVERIFY(SignIn(student, fixture));
    QCOMPARE(student.OfferedHelp(0), qint16(-1));
    QCOMPARE(student.OfferedHelp(1), qint16(0));
    QCOMPARE(student.OfferedHelp(3), qint16(0));
    QTEST(bar.placed, "placed");
    appSession().Bar = nullptr;
}

void TestStudent::staleSyllabusFallsBackToTheWholeCourse()
{
    TestServices t;
    CourseFixture fixture = Journal(t, QStringLiteral("SyllabusID = 77"));
    Student student(appSession());
    QVERIFY(SignIn(student, fixture));
    QCOMPARE(appSession().CurrentSyllabus->ID, 0);
    QVERIFY(t.LogLines().last().endsWith(QStringLiteral("Unable to locate syllabus ID 77.")));
}

void TestStudent::savingPreferencesKeepsResultsUnlessTestsChange()
{
    TestServices t;
    CourseFixture fixture = Journal(t);
    Student student(appSession());
    QVERIFY(SignIn(student, fixture));
    student.PreResults = 0; // switched off by the progress report, not saved
    student.FullName = QStringLiteral("Ann Lee-Smith");
    QVERIFY(student.SaveSettings(Student::SavePreferences));
    QCOMPARE(student.PreResults, qint16(0));
    student.PostTest = -1;
    QVERIFY(student.SaveSettings(Student::SavePreferences));
    QCOMPARE(student.PostResults, qint16(-1));
    Student again(appSession());
    QVERIFY(SignIn(again, fixture));
    QCOMPARE(again.FullName, QStringLiteral("Ann Lee-Smith"));
    QCOMPARE(again.PostTest, qint16(-1));
}

void TestStudent::savedPasswordIsNeverInTheJournalOrLog()
{
    TestServices t;
    t.globals.DebugModeOn = false;
    CourseFixture fixture =
        Journal(t, QStringLiteral("Password = ") + Quoted(Scrambled(QStringLiteral("Old1pass"))));
    const QString typed = QStringLiteral("Secret42");
    Student student(appSession());
    QVERIFY(SignIn(student, fixture, Scrambled(QStringLiteral("Old1pass"))));
    QVERIFY(student.SaveSettings(Student::SavePassword, Scrambled(typed)));
    QVERIFY(!student.SaveSettings(Student::SavePassword));
    appSession().CurrentCourse.reset(); // closes the journal
    QFile journal(fixture.journal);
    QVERIFY(journal.open(QIODevice::ReadOnly));
    const QByteArray bytes = journal.readAll();
    for (const QString& secret : {typed, Scrambled(typed), Scrambled(QStringLiteral("Old1pass"))}) {
        QVERIFY(!bytes.contains(secret.toUtf8()));
        QVERIFY(!bytes.contains(secret.toLatin1()));
        QVERIFY(!t.LogText().contains(secret));
    }
    QVERIFY(t.LogText().contains(QStringLiteral("Missing password parameter.")));
    Student again(appSession());
    QVERIFY(SignIn(again, fixture, Scrambled(QStringLiteral("Secret42"))));
}

void TestStudent::legacyPasswordIsReplacedByItsHash()
{
    TestServices t;
    CourseFixture fixture =
        Journal(t, QStringLiteral("Password = ") + Quoted(Scrambled(QStringLiteral("abc123"))));
    Student student(appSession());
    QVERIFY(SignIn(student, fixture, Scrambled(QStringLiteral("abc123"))));
    QVERIFY(student.SaveSettings(Student::SaveWorkspace));
    std::unique_ptr<RecordSet> row;
    QVERIFY(OpenRecords(*appSession().CurrentCourse->DB, QStringLiteral("Student"), row));
    QVERIFY(IsPasswordHash(GetStrField(*row, QStringLiteral("Password"))));
}

void TestStudent::workspaceIsSaved()
{
    TestServices t;
    FakeBar bar;
    appSession().Bar = &bar;
    CourseFixture fixture = Journal(t);
    Student student(appSession());
    QVERIFY(SignIn(student, fixture));
    student.LetOfferedHelp(2, -1);
    QVERIFY(student.SaveSettings(Student::SaveWorkspace));
    std::unique_ptr<RecordSet> row;
    QVERIFY(OpenRecords(*appSession().CurrentCourse->DB, QStringLiteral("Student"), row));
    QCOMPARE(GetStrField(*row, QStringLiteral("OfferedHelp")), QStringLiteral("0,0,-1,0"));
    QCOMPARE(GetStrField(*row, QStringLiteral("AppBar")), QStringLiteral("100,200,3000,5250"));
    appSession().Bar = nullptr;
}

void TestStudent::guestSavesAlwaysSucceed()
{
    TestServices t;
    CourseFixture fixture = Journal(t);
    Student student(appSession());
    QVERIFY(SignIn(student, fixture));
    fixture.ChangeJournal({QStringLiteral("UPDATE Student SET StudentID = 'other'")});
    QVERIFY(!student.SaveSettings(Student::SaveWorkspace));
    t.globals.IsGuest = true;
    t.dialogs.TakeTranscript();
    QVERIFY(student.SaveSettings(Student::SaveWorkspace));
}

// The student reaches its course, syllabus and bar only through the session it was given.
void TestStudent::worksThroughTheSessionItIsGiven()
{
    TestServices t;
    CourseFixture fixture = Journal(t, QStringLiteral("SyllabusID = 77, AppBar = '1,2,3,4'"));
    RecordingSession session;
    Student student(session);
    QVERIFY(SignIn(student, fixture));
    QCOMPARE(session.calls,
             QStringList({QStringLiteral("Close"), QStringLiteral("Open"),
                          QStringLiteral("Place|1,2,3,4"), QStringLiteral("Syllabus|77"),
                          QStringLiteral("Syllabus|0")}));
    QVERIFY(!appSession().CurrentCourse);
    QVERIFY(student.SaveSettings(Student::SaveWorkspace));
    std::unique_ptr<RecordSet> row;
    QVERIFY(OpenRecords(*session.course->DB, QStringLiteral("Student"), row));
    QCOMPARE(GetStrField(*row, QStringLiteral("AppBar")), QStringLiteral("10,20,30,40"));
    QCOMPARE(GetLongField(*row, QStringLiteral("SyllabusID")), 0);
}

QTEST_GUILESS_MAIN(TestStudent)
#include "tst_Student.moc"

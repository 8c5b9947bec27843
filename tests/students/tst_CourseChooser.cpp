#include "CourseFixture.h"
#include "TestServices.h"
#include "course/Registry.h"
#include "students/CourseChooser.h"
#include "students/DBOpenCourse.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

QStringList EntryNames(const CourseChooser& chooser)
{
    QStringList names;
    for (const CourseChooser::Entry& entry : chooser.Entries())
        names.append(entry.name);
    return names;
}

void Register(const QString& id, const QString& name, const QString& dir)
{
    Registry registry;
    QVERIFY(registry.AddCourse(id, name, dir, dir + QStringLiteral("/LabFiles"),
                               dir + QStringLiteral("/Answers")));
}

} // namespace

// Choosing a course: the registered list, registering a course found on disk, and OK on a
// course that moved or vanished.
class TestCourseChooser : public QObject
{
    Q_OBJECT

private slots:
    void noRegisteredCourseBeepsOnOk();
    void locatingACourseRegistersAndListsIt();
    void directoryWithoutACourseAsksAgain();
    void courseRegisteredAlreadyChangesNothing();
    void okOnAnExistingCourseHandsItBack();
    void missingCourseCanBeRemoved();
    void answeringNoTwiceKeepsTheRegisteredDirectory();
    void formShowsTheListAndButtons();
    void refilledListSelectsTheFirstMatchingName_data();
    void refilledListSelectsTheFirstMatchingName();
};

void TestCourseChooser::noRegisteredCourseBeepsOnOk()
{
    TestServices t;
    Registry().LetWavePath(QStringLiteral("/w")); // only a fixed key exists
    CourseChooser chooser;
    QVERIFY(chooser.FillCourses());
    QVERIFY(chooser.Entries().isEmpty());
    QCOMPARE(chooser.OkClicked(), CourseChooser::Outcome::Beep);
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
}

void TestCourseChooser::locatingACourseRegistersAndListsIt()
{
    TestServices t;
    CourseFixture fixture(t);
    t.dialogs.AnswerLocate(fixture.courseDir);
    CourseChooser chooser;
    chooser.FillCourses();
    chooser.LocateClicked();
    QCOMPARE(EntryNames(chooser), QStringList{QStringLiteral("Linux Text")});
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList{QStringLiteral("Locate|") + t.globals.ProgramDir +
                         QStringLiteral("|Course.mdb|a course database|1098")});
    Registry registry;
    QVERIFY(registry.SetCourseID(QStringLiteral("LINUX")));
    QCOMPARE(registry.LabsPath(), fixture.courseDir + QStringLiteral("/LabFiles"));
}

void TestCourseChooser::directoryWithoutACourseAsksAgain()
{
    TestServices t;
    const QString empty = t.Dir() + QStringLiteral("/empty");
    QDir().mkpath(empty);
    t.dialogs.AnswerLocate(empty);
    t.dialogs.AnswerLocate(std::nullopt);
    CourseChooser chooser;
    QString dir = empty;
    QString id;
    QString name;
    QVERIFY(!chooser.LocateCourse(dir, id, name));
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList({QStringLiteral("Locate|") + empty +
                              QStringLiteral("|Course.mdb|a course database|1098"),
                          QStringLiteral("Message|Korilo Workshop|A Korilo Workshop course was not "
                                         "found in the specified directory: \r\n") +
                              empty,
                          QStringLiteral("Locate|") + empty +
                              QStringLiteral("|Course.mdb|a course database|1098")}));
}

void TestCourseChooser::courseRegisteredAlreadyChangesNothing()
{
    TestServices t;
    CourseFixture fixture(t);
    Register(QStringLiteral("LINUX"), QStringLiteral("Linux Text"), QStringLiteral("/old/place"));
    const QString before = t.RegistryText();
    t.dialogs.AnswerLocate(fixture.courseDir);
    CourseChooser chooser;
    QString dir;
    QString id;
    QString name;
    QVERIFY(!chooser.LocateCourse(dir, id, name));
    QCOMPARE(t.RegistryText(), before);
    QCOMPARE(dir, fixture.courseDir);
    QCOMPARE(id, QStringLiteral("LINUX"));
}

void TestCourseChooser::okOnAnExistingCourseHandsItBack()
{
    TestServices t;
    CourseFixture fixture(t);
    Register(QStringLiteral("LINUX"), QStringLiteral("Linux Text"), fixture.courseDir);
    CourseChooser chooser;
    chooser.FillCourses();
    QCOMPARE(chooser.Selected(), 0);
    QCOMPARE(chooser.OkClicked(), CourseChooser::Outcome::Accept);
    QCOMPARE(chooser.CourseID, QStringLiteral("LINUX"));
    QCOMPARE(chooser.CourseDir, fixture.courseDir);
    QCOMPARE(chooser.CourseName, QStringLiteral("Linux Text"));
}

void TestCourseChooser::missingCourseCanBeRemoved()
{
    TestServices t;
    const QString gone = t.Dir() + QStringLiteral("/gone");
    Register(QStringLiteral("OLD"), QStringLiteral("Old Course"), gone);
    Register(QStringLiteral("KEEP"), QStringLiteral("Kept"), gone);
    CourseChooser chooser;
    chooser.FillCourses();
    chooser.Select(1);
    t.dialogs.AnswerLocate(std::nullopt); // the registry's own check of the directory
    t.dialogs.Answer(7);
    t.dialogs.Answer(6);
    QCOMPARE(chooser.OkClicked(), CourseChooser::Outcome::Stay);
    QCOMPARE(EntryNames(chooser), QStringList{QStringLiteral("Kept")});
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList({QStringLiteral("Locate|") + gone +
                              QStringLiteral("|Course.mdb|OLD course database|1098"),
                          QStringLiteral("Question|Korilo Workshop|Path for course Old Course not "
                                         "found: . Do you want to locate it?|4"),
                          QStringLiteral("Question|Korilo Workshop|Do you want course Old Course "
                                         "removed from the registry?|260")}));
    Registry registry;
    QVERIFY(!registry.SetCourseID(QStringLiteral("OLD")));
}

void TestCourseChooser::answeringNoTwiceKeepsTheRegisteredDirectory()
{
    TestServices t;
    const QString place = t.Dir() + QStringLiteral("/place");
    QDir().mkpath(place); // exists, but the course database is gone
    Register(QStringLiteral("OLD"), QStringLiteral("Old Course"), place);
    t.dialogs.AnswerLocate(place);
    t.dialogs.AnswerLocate(std::nullopt);
    t.dialogs.Answer(7);
    t.dialogs.Answer(7);
    CourseChooser chooser;
    chooser.FillCourses();
    QCOMPARE(chooser.OkClicked(), CourseChooser::Outcome::Accept);
    // Cancelling the registry's locate window leaves no directory to hand back.
    QCOMPARE(chooser.CourseDir, QString());
    QCOMPARE(chooser.CourseID, QStringLiteral("OLD"));
    const QStringList transcript = t.dialogs.TakeTranscript();
    QCOMPARE(transcript.mid(transcript.size() - 2),
             QStringList({QStringLiteral("Question|Korilo Workshop|Path for course Old Course not "
                                         "found: . Do you want to locate it?|4"),
                          QStringLiteral("Question|Korilo Workshop|Do you want course Old Course "
                                         "removed from the registry?|260")}));
}

void TestCourseChooser::formShowsTheListAndButtons()
{
    TestServices t;
    Register(QStringLiteral("B1"), QStringLiteral("Beta"), QStringLiteral("/b"));
    Register(QStringLiteral("A1"), QStringLiteral("Alpha"), QStringLiteral("/a"));
    DBOpenCourse dialog;
    QVERIFY(dialog.Loaded());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Open Course"));
    QCOMPARE(dialog.size(), QSize(370, 114));
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("Courses"));
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Alpha"));
    QCOMPARE(list->currentRow(), 0);
    QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("OK"))->isDefault());
    QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("Locate"))->text(),
             QStringLiteral("&Locate..."));
}

void TestCourseChooser::refilledListSelectsTheFirstMatchingName_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("expected");
    QTest::newRow("first of two names that match") << 0 << 0;
    QTest::newRow("second of two names that match") << 2 << 0;
    QTest::newRow("a name no other matches") << 1 << 1;
}

// Refilling keeps the selected name; of two courses whose names differ only in case, the first
// in the list is the one selected.
void TestCourseChooser::refilledListSelectsTheFirstMatchingName()
{
    QFETCH(int, selected);
    TestServices t;
    Register(QStringLiteral("A1"), QStringLiteral("Linux Text"), t.Dir() + QStringLiteral("/a"));
    Register(QStringLiteral("B2"), QStringLiteral("Office"), t.Dir() + QStringLiteral("/b"));
    Register(QStringLiteral("C3"), QStringLiteral("LINUX TEXT"), t.Dir() + QStringLiteral("/c"));
    CourseChooser chooser;
    QVERIFY(chooser.FillCourses());
    QCOMPARE(EntryNames(chooser),
             QStringList({QStringLiteral("Linux Text"), QStringLiteral("Office"),
                          QStringLiteral("LINUX TEXT")}));
    chooser.Select(selected);
    QVERIFY(chooser.FillCourses());
    QTEST(chooser.Selected(), "expected");
}

QTEST_MAIN(TestCourseChooser)
#include "tst_CourseChooser.moc"

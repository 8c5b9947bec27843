#include "CourseFixture.h"
#include "TestServices.h"
#include "common/Dialogs.h"
#include "course/Course.h"
#include "session/Session.h"
#include "students/PreferencesEntry.h"
#include "students/Student.h"
#include "syllabus/Syllabus.h"
#include "workspace/AppBar.h"
#include "workspace/BarPlacement.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace {
constexpr int Twips = 15;

BarScreen Screen1280()
{
    BarScreen screen;
    screen.width = 1280 * Twips;
    screen.height = 1024 * Twips;
    screen.usableBottom = 1000 * Twips;
    screen.captionAllowance = 300;
    return screen;
}

QAction* MenuAction(QWidget& bar, const QString& text)
{
    for (QAction* action : bar.findChildren<QAction*>()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}
} // namespace

// The application bar: its place and size in both modes, its layout, and its commands.
class TestAppBar : public QObject
{
    Q_OBJECT

private slots:
    void setSizeClamps_data();
    void setSizeClamps();
    void growsUpwardOnlyWhenItMust_data();
    void growsUpwardOnlyWhenItMust();
    void leavingTutorModeKeepsTheBottomEdge();

    void init();
    void cleanup();
    void savedPlaceIsRestoredUnchanged();
    void normalModeSnapsBackToOneRow();
    void narrowedPastTheMinimumKeepsTheUndraggedEdge_data();
    void narrowedPastTheMinimumKeepsTheUndraggedEdge();
    void tutorModeShowsTheMapAndTheTutorsButtons();
    void tutorModeGrowsUpwardAndBack();
    void layoutFitsTheStudentsName();
    void labDocumentReplacesTheMap();
    void labOutsideTutorModeIsRefused();
    void unknownToolButtonIsReported();
    void multiUserCommandsAreWired();
    void preferencesOpensForTheSignedInStudent();
    void roadmapCommands_data();
    void roadmapCommands();
    void restoringTheBarUndoesMinimizeAll();
    void keysOpenTheMenuAndButtonsReadTheirTips_data();
    void keysOpenTheMenuAndButtonsReadTheirTips();

private:
    std::unique_ptr<TestServices> m_t;
    std::unique_ptr<CourseFixture> m_fixture;
    std::unique_ptr<AppBar> m_bar;
};

void TestAppBar::setSizeClamps_data()
{
    QTest::addColumn<QList<int>>("request"); // left, top, width
    QTest::addColumn<QList<int>>("placed");
    const int right = 1280 * Twips - 15 * Twips;
    const int bottom = 1000 * Twips - 15 * Twips;
    QTest::newRow("inside") << QList<int>{1500, 3000, 6000} << QList<int>{1500, 3000, 6000};
    QTest::newRow("narrow") << QList<int>{0, 0, 1000} << QList<int>{0, 0, 3000};
    QTest::newRow("off the right") << QList<int>{30000, 0, 5010} << QList<int>{right, 0, 5010};
    QTest::newRow("below the panel") << QList<int>{0, 16000, 5010} << QList<int>{0, bottom, 5010};
}

void TestAppBar::setSizeClamps()
{
    QFETCH(QList<int>, request);
    QFETCH(QList<int>, placed);
    const BarRect rect =
        BarPlacement::SetSize(Screen1280(), request[0], request[1], request[2], 480);
    QCOMPARE((QList<int>{rect.left, rect.top, rect.width}), placed);
    QCOMPARE(BarPlacement::TutorHeight(0, 480), 480 + 930);
    QCOMPARE(BarPlacement::TutorHeight(5250, 480), 5250);
}

void TestAppBar::growsUpwardOnlyWhenItMust_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<bool>("upward");
    QTest::newRow("room below") << 1000 << false;
    QTest::newRow("at the bottom") << 1000 * Twips - 480 << true;
    // Growing upward would lift the caption off the screen: it grows down instead.
    QTest::newRow("too tall either way") << 200 << false;
}

void TestAppBar::growsUpwardOnlyWhenItMust()
{
    QFETCH(int, top);
    QFETCH(bool, upward);
    BarScreen screen = Screen1280();
    const int tutorHeight = top == 200 ? 16000 : 5250;
    QCOMPARE(BarPlacement::GrowsUpward(screen, {0, top, 5010, 480}, tutorHeight), upward);
}

void TestAppBar::leavingTutorModeKeepsTheBottomEdge()
{
    const BarScreen screen = Screen1280();
    const BarRect normal{900, 1000 * Twips - 480, 5010, 480};
    const BarRect grown = BarPlacement::EnterTutorMode(normal, 5250, true);
    QCOMPARE(grown.top + grown.height, normal.top + normal.height);
    QCOMPARE(BarPlacement::LeaveTutorMode(screen, grown, 480, true), normal);
    const BarRect down = BarPlacement::EnterTutorMode(normal, 5250, false);
    QCOMPARE(down.top, normal.top);
    QCOMPARE(BarPlacement::LeaveTutorMode(screen, down, 480, false), normal);
}

void TestAppBar::init()
{
    m_t = std::make_unique<TestServices>();
    m_fixture = std::make_unique<CourseFixture>(*m_t);
    QVERIFY(m_fixture->OpenForStudent(*m_t));
    Session& session = appSession();
    session.CurrentStudent = std::make_unique<Student>(session);
    session.CurrentSyllabus = std::make_unique<Syllabus>();
    session.CurrentSyllabus->Name = QStringLiteral("Entire Course");
    session.CurrentSyllabus->List.append(session.CurrentCourse.get());
    m_bar = std::make_unique<AppBar>();
    session.Bar = m_bar.get();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    m_t->globals.UsableScreenBottom = screen.height() * Twips;
}

void TestAppBar::cleanup()
{
    appSession().Bar = nullptr;
    m_bar.reset();
    appSession().CurrentSyllabus.reset();
    appSession().CurrentStudent.reset();
    appSession().CurrentCourse.reset();
    m_fixture.reset();
    m_t.reset();
}

void TestAppBar::savedPlaceIsRestoredUnchanged()
{
    m_bar->show();
    m_bar->SetSize(3000, 4500, 6000, 5250);
    int left = 0, top = 0, width = 0, tutorHeight = 0;
    m_bar->BarGeometry(left, top, width, tutorHeight);
    for (int session = 0; session < 3; ++session) {
        m_bar->PlaceBar(left, top, width, tutorHeight);
        int l = 0, t = 0, w = 0, h = 0;
        m_bar->BarGeometry(l, t, w, h);
        QCOMPARE((QList<int>{l, t, w, h}), (QList<int>{left, top, width, tutorHeight}));
    }
}

void TestAppBar::normalModeSnapsBackToOneRow()
{
    m_bar->show();
    m_bar->SetSize(0, 0, 6000, 5250);
    const int row = m_bar->height();
    QCOMPARE(m_bar->frameGeometry().height() * Twips, m_bar->NormalMinimumHeight());
    m_bar->resize(m_bar->width(), row + 200);
    QCOMPARE(m_bar->height(), row);
    m_bar->resize(100, row);
    QCOMPARE(m_bar->frameGeometry().width() * Twips, BarPlacement::MinimumWidth);
}

void TestAppBar::narrowedPastTheMinimumKeepsTheUndraggedEdge_data()
{
    QTest::addColumn<bool>("leftEdge");
    QTest::newRow("right edge dragged") << false;
    QTest::newRow("left edge dragged") << true;
}

// The bar may not be narrower than its minimum: it springs back without moving the edge the
// student left alone.
void TestAppBar::narrowedPastTheMinimumKeepsTheUndraggedEdge()
{
    QFETCH(bool, leftEdge);
    m_bar->show();
    m_bar->SetSize(3000, 4500, 6000, 5250);
    const QRect before = m_bar->geometry();
    const int narrower = before.width() - 100;
    if (leftEdge)
        m_bar->setGeometry(before.adjusted(narrower, 0, 0, 0));
    else
        m_bar->setGeometry(before.adjusted(0, 0, -narrower, 0));
    QApplication::processEvents();
    const QRect after = m_bar->geometry();
    QCOMPARE(m_bar->frameGeometry().width() * Twips, BarPlacement::MinimumWidth);
    if (leftEdge)
        QCOMPARE(after.right(), before.right());
    else
        QCOMPARE(after.left(), before.left());
}

void TestAppBar::tutorModeShowsTheMapAndTheTutorsButtons()
{
    m_bar->show();
    m_bar->SetSize(0, 0, 6000, 5250);
    QCOMPARE(m_bar->HelpContext(), 1046);
    QVERIFY(!m_bar->LabSolutionAction()->isEnabled());
    m_bar->SetTutorMode(true);
    QVERIFY(m_bar->findChild<QFrame*>(QStringLiteral("Toolbar1"))->isVisible());
    QVERIFY(!m_bar->findChild<QFrame*>(QStringLiteral("Toolbar0"))->isVisible());
    QVERIFY(m_bar->Map()->isVisible());
    QCOMPARE(m_bar->Map()->topLevelItemCount(), 1);
    QCOMPARE(m_bar->Map()->topLevelItem(0)->text(0), QStringLiteral("Linux Text"));
    QCOMPARE(m_bar->frameGeometry().height() * Twips, 5250);
    QCOMPARE(m_bar->HelpContext(), 1078);
    QVERIFY(m_bar->LabSolutionAction()->isEnabled());
    QVERIFY(!m_bar->findChild<QToolButton*>(QStringLiteral("ToolButton2"))->isEnabled());
    m_bar->SetTutorMode(false);
    QVERIFY(m_bar->findChild<QFrame*>(QStringLiteral("Toolbar0"))->isVisible());
    QVERIFY(!m_bar->Map()->isVisible());
    QCOMPARE(m_bar->frameGeometry().height() * Twips, m_bar->NormalMinimumHeight());
    QCOMPARE(m_bar->HelpContext(), 1046);
}

void TestAppBar::tutorModeGrowsUpwardAndBack()
{
    m_bar->show();
    const int screenBottom = QGuiApplication::primaryScreen()->geometry().height() * Twips;
    m_bar->SetSize(0, screenBottom - m_bar->NormalMinimumHeight(), 6000, 5250);
    const int bottom = m_bar->frameGeometry().bottom();
    m_bar->SetTutorMode(true);
    QCOMPARE(m_bar->frameGeometry().bottom(), bottom);
    QCOMPARE(m_bar->frameGeometry().height() * Twips, 5250);
    m_bar->SetTutorMode(false);
    QCOMPARE(m_bar->frameGeometry().bottom(), bottom);
    QCOMPARE(m_bar->frameGeometry().height() * Twips, m_bar->NormalMinimumHeight());
}

void TestAppBar::layoutFitsTheStudentsName()
{
    m_bar->show();
    m_bar->SetSize(0, 0, 6000, 5250);
    m_bar->SetSessionLabels(QStringLiteral("Entire Course"),
                            QStringLiteral("a-rather-long-student-name"));
    m_bar->LayoutAppBar();
    const auto* student = m_bar->findChild<QLabel*>(QStringLiteral("AppStudent"));
    const auto* studentFrame = m_bar->findChild<QFrame*>(QStringLiteral("StudentFrame"));
    const auto* syllabusFrame = m_bar->findChild<QFrame*>(QStringLiteral("SyllabusFrame"));
    const auto* toolbar = m_bar->findChild<QFrame*>(QStringLiteral("Toolbar0"));
    QCOMPARE(toolbar->geometry().right(), m_bar->width() - 1);
    QCOMPARE(studentFrame->width(), student->width() + 2 * student->x());
    QCOMPARE(studentFrame->geometry().right() + 1, toolbar->x() - 2);
    QCOMPARE(syllabusFrame->geometry().right() + 1, studentFrame->x() - 2);
}

void TestAppBar::labDocumentReplacesTheMap()
{
    const QString document = m_fixture->courseDir + QStringLiteral("/LabFiles/Task001/Lab.htm");
    CourseFixture::WriteFile(document, "<h1>Lab</h1>");
    m_bar->show();
    m_bar->SetTutorMode(true);
    QVERIFY(!m_bar->ShowLab(QString()));
    QVERIFY(m_bar->ShowLab(document));
    auto* done = m_bar->findChild<QToolButton*>(QStringLiteral("ToolButton2"));
    QVERIFY(done->isEnabled());
    QVERIFY(!m_bar->Map()->isVisible());
    QVERIFY(m_bar->findChild<QFrame*>(QStringLiteral("HelpFrame"))->isVisible());
    m_bar->HideLab();
    QVERIFY(!done->isEnabled());
    QVERIFY(m_bar->Map()->isVisible());
}

void TestAppBar::labOutsideTutorModeIsRefused()
{
    QVERIFY(!m_bar->ShowLab(QStringLiteral("Lab.htm")));
    QVERIFY(m_t->LogText().contains(
        QStringLiteral("DEBUG MESSAGE - Shouldn't be showing help when not in tutor mode.")));
}

void TestAppBar::unknownToolButtonIsReported()
{
    m_bar->ToolButtonClick(7);
    QVERIFY(m_t->LogText().contains(QStringLiteral("DEBUG MESSAGE - Unknown Toolbar button: 7")));
}

void TestAppBar::multiUserCommandsAreWired()
{
    QAction* roster = MenuAction(*m_bar, QStringLiteral("&Student Roster..."));
    QAction* login = MenuAction(*m_bar, QStringLiteral("&Login Student..."));
    QVERIFY(roster && login);
    QVERIFY(!roster->isVisible());
    m_bar->SetMultiUser(true);
    QVERIFY(roster->isVisible() && login->isVisible());
    m_t->dialogs.AnswerRoster([] {});
    roster->trigger();
    m_t->dialogs.AnswerLogin(std::nullopt);
    login->trigger();
    QCOMPARE(m_t->dialogs.TakeTranscript(),
             (QStringList{QStringLiteral("Roster"), QStringLiteral("Login|plain|")}));
}

// The Preferences window opens from the menu, and turning multi-user support on there shows the
// bar's multi-user commands at once.
void TestAppBar::preferencesOpensForTheSignedInStudent()
{
    QAction* preferences = MenuAction(*m_bar, QStringLiteral("&Preferences..."));
    QAction* roster = MenuAction(*m_bar, QStringLiteral("&Student Roster..."));
    QVERIFY(preferences && roster);
    QVERIFY(preferences->isEnabled());
    m_fixture->ChangeJournal({QStringLiteral("UPDATE Student SET Inited = -1, StudentID = 'ann'")});
    appSession().CurrentStudent->ID = QStringLiteral("ann");
    m_t->globals.StudentLoggedIn = true;
    m_t->dialogs.AnswerPreferences([](PreferencesEntry& entry) {
        entry.MultiUser = true;
        return entry.Accept();
    });
    preferences->trigger();
    QCOMPARE(m_t->dialogs.TakeTranscript(), QStringList{QStringLiteral("Preferences")});
    QVERIFY(m_t->globals.MultiUserMode);
    QVERIFY(roster->isVisible());
}

void TestAppBar::roadmapCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("tutorRunning");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("transcript");
    const QString question =
        QStringLiteral("Question|Korilo Workshop|You will need to quit the current tutor session "
                       "to perform this operation.  Proceed?|260");
    const QString browse = QStringLiteral("&Browse Course...");
    const QString reset = QStringLiteral("&Reset...");
    QTest::newRow("browse") << browse << false << 0
                            << QStringList{QStringLiteral("Roadmap|1|modeless|")};
    QTest::newRow("browse beside the tutor")
        << browse << true << 0 << QStringList{QStringLiteral("Roadmap|1|modeless|")};
    QTest::newRow("reset") << reset << false << 0
                           << QStringList{QStringLiteral("Roadmap|4|modal|")};
    QTest::newRow("reset stops the tutor first")
        << reset << true << int(MsgBox::Yes)
        << QStringList{question, QStringLiteral("Roadmap|4|modal|")};
    QTest::newRow("reset refused") << reset << true << int(MsgBox::No) << QStringList{question};
    QTest::newRow("syllabi") << QStringLiteral("&Syllabus...") << false << 0
                             << QStringList{QStringLiteral("Syllabus")};
}

// "&Browse Course..." opens the Roadmap beside whatever runs; "&Reset..." only once the student
// has given up a running tutor session; "&Syllabus..." opens the syllabus window.
void TestAppBar::roadmapCommands()
{
    QFETCH(QString, command);
    QFETCH(bool, tutorRunning);
    QFETCH(int, answer);
    QFETCH(QStringList, transcript);
    m_t->globals.ProgramTitle = QStringLiteral("Korilo Workshop");
    m_t->globals.TutorRunning = tutorRunning;
    if (answer != 0)
        m_t->dialogs.Answer(answer);
    if (transcript.last().startsWith(QStringLiteral("Roadmap")))
        m_t->dialogs.AnswerRoadmap([](int, bool, Syllabus*) { return true; });
    if (transcript.last() == QLatin1String("Syllabus"))
        m_t->dialogs.AnswerSyllabusDialog([] {});
    QAction* action = MenuAction(*m_bar, command);
    QVERIFY(action && action->isEnabled());
    action->trigger();
    QCOMPARE(m_t->dialogs.TakeTranscript(), transcript);
    QCOMPARE(m_t->globals.TutorRunning, tutorRunning && answer != int(MsgBox::Yes));
}

void TestAppBar::keysOpenTheMenuAndButtonsReadTheirTips_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("F10") << int(Qt::Key_F10);
    QTest::newRow("Menu") << int(Qt::Key_Menu);
}

// With no menu bar to reach by Alt, F10 or the Menu key opens the Workshop menu; the tool
// buttons, pictures alone, read their tool tips.
void TestAppBar::keysOpenTheMenuAndButtonsReadTheirTips()
{
    QFETCH(int, key);
    m_bar->show();
    m_bar->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_bar.get()));
    QString opened;
    QTimer::singleShot(0, [&opened] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            opened = menu->actions().value(0) ? menu->actions().value(0)->text() : QString();
            menu->close();
        }
    });
    QTest::keyClick(m_bar.get(), Qt::Key(key));
    QCOMPARE(opened, QStringLiteral("&Course"));
    for (QToolButton* button : m_bar->findChildren<QToolButton*>()) {
        QVERIFY(!button->toolTip().isEmpty());
        QCOMPARE(button->accessibleName(), button->toolTip());
    }
}

void TestAppBar::restoringTheBarUndoesMinimizeAll()
{
    FakeWindowSystem::Window backdrop;
    backdrop.className = QStringLiteral("KoBackDrop");
    const WindowId window = m_t->windows.AddWindow(backdrop);
    m_t->globals.BackdropWindow = window;
    const QString id = QStringLiteral("0x") + QString::number(window, 16);
    m_bar->show();
    m_t->windows.TakeCalls();
    m_bar->MinimizeAll(true);
    QTRY_VERIFY(m_bar->isMinimized());
    QCOMPARE(m_t->windows.TakeCalls(), QStringList{QStringLiteral("MinimizeWindow|") + id});
    // The student brings the bar back from the task bar.
    m_bar->showNormal();
    QCOMPARE(m_t->windows.TakeCalls(), QStringList{QStringLiteral("RestoreWindow|") + id});
    // Once only.
    m_bar->showMinimized();
    m_bar->showNormal();
    QVERIFY(m_t->windows.TakeCalls().isEmpty());
}

QTEST_MAIN(TestAppBar)
#include "tst_AppBar.moc"

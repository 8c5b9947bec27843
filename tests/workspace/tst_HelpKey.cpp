#include "CourseFixture.h"
#include "TestServices.h"
#include "course/Course.h"
#include "session/Session.h"
#include "students/Student.h"
#include "syllabus/Syllabus.h"
#include "tutor/DBGraphCorrect.h"
#include "tutor/QtQuestionWindows.h"
#include "tutor/QtResultsWindow.h"
#include "tutor/QuestionForm.h"
#include "workspace/AppBar.h"
#include "workspace/HelpKey.h"
#include "workspace/UserGuide.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>

namespace {

// The topic the viewer shows: the text at the top of its visible area.
QString TopLine(const QTextBrowser& viewer)
{
    return viewer.cursorForPosition(QPoint(4, 4)).block().text();
}

QuestionParams Question(bool preTest)
{
    QuestionParams params;
    params.Type = QuestionType::TrueFalse;
    params.Heading = QStringLiteral("Saving a file");
    params.Question = QStringLiteral("Ctrl+S saves the file.");
    params.CorrectNumber = 1;
    params.PreTest = preTest;
    params.CountText = QStringLiteral(" (1 of 1)");
    return params;
}

QuestionForm* OpenQuestionWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<QuestionForm*>(widget);
        if (form && form->isVisible())
            return form;
    }
    return nullptr;
}

// The program's guide beside the program, F1 watched on the whole application, and the bar over
// an open course with a student, as the program has them.
struct Program
{
    Program()
        : fixture(t), results([](quint64) {}, [] { return appSession().CurrentStudent.get(); }),
          questions([](quint64) {}, [](bool) {})
    {
        QFile::copy(QStringLiteral(KORILO_USER_GUIDE), UserGuide::File());
        fixtureOpen = fixture.OpenForStudent(t);
        Session& session = appSession();
        session.CurrentStudent = std::make_unique<Student>(session);
        session.CurrentSyllabus = std::make_unique<Syllabus>();
        session.CurrentSyllabus->List.append(session.CurrentCourse.get());
        bar = std::make_unique<AppBar>();
        session.Bar = bar.get();
        helpKey = std::make_unique<HelpKey>(Guide());
        qApp->installEventFilter(helpKey.get());
    }
    ~Program()
    {
        Session& session = appSession();
        session.Bar = nullptr;
        bar.reset();
        session.CurrentSyllabus.reset();
        session.CurrentStudent.reset();
        session.CurrentCourse.reset();
    }
    UserGuide& Guide() { return bar->Guide(); }
    QTextBrowser* Viewer() { return Guide().Viewer(); }
    // The line at the top of the viewer when the guide's topic is shown by itself.
    QString TopicLine(int context)
    {
        QTextBrowser* viewer = Viewer();
        const int scrolled = viewer->verticalScrollBar()->value();
        viewer->scrollToAnchor(context > 0 ? QString::number(context) : QStringLiteral("contents"));
        const QString line = TopLine(*viewer);
        viewer->verticalScrollBar()->setValue(scrolled);
        return line;
    }

    TestServices t;
    CourseFixture fixture;
    bool fixtureOpen = false;
    QtResultsWindow results;
    QtQuestionWindows questions;
    std::unique_ptr<AppBar> bar;
    std::unique_ptr<HelpKey> helpKey;
};

} // namespace

// F1 in the program's windows and "&Help Topics..." open the user guide at the right topic.
class TestHelpKey : public QObject
{
    Q_OBJECT

private slots:
    void f1InTheBarOpensItsModesTopic_data();
    void f1InTheBarOpensItsModesTopic();
    void f1InAQuestionWindowOpensItsTestsTopic_data();
    void f1InAQuestionWindowOpensItsTestsTopic();
    void f1InTheProgressReportOpensItsTopic();
    void windowWithoutATopicOpensTheContents();
    void helpTopicsOpensTheContentsInTheSameViewer();
    void missingGuideIsNamed();
    void contextIsTheFocusedWindows();
    void guideOverAModalWindowCanBeUsed();
};

void TestHelpKey::f1InTheBarOpensItsModesTopic_data()
{
    QTest::addColumn<bool>("tutorMode");
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("heading");
    QTest::newRow("normal") << false << 1046 << "The application bar";
    QTest::newRow("tutor") << true << 1078 << "The tutor session";
}

void TestHelpKey::f1InTheBarOpensItsModesTopic()
{
    QFETCH(bool, tutorMode);
    QFETCH(int, context);
    QFETCH(QString, heading);
    Program p;
    QVERIFY(p.fixtureOpen);
    p.bar->SetTutorMode(tutorMode);
    QTest::keyClick(p.bar->findChild<QToolButton*>(), Qt::Key_F1);
    QTextBrowser* viewer = p.Viewer();
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    QVERIFY(viewer->isWindow());
    QCOMPARE(TopLine(*viewer), heading);
    QCOMPARE(TopLine(*viewer), p.TopicLine(context));
}

void TestHelpKey::f1InAQuestionWindowOpensItsTestsTopic_data()
{
    QTest::addColumn<bool>("preTest");
    QTest::addColumn<QString>("heading");
    QTest::newRow("pretest") << true << "The pretest";
    QTest::newRow("post-test") << false << "The post-test";
}

void TestHelpKey::f1InAQuestionWindowOpensItsTestsTopic()
{
    QFETCH(bool, preTest);
    QFETCH(QString, heading);
    Program p;
    QVERIFY(p.questions.Present(Question(preTest)));
    QuestionForm* window = OpenQuestionWindow();
    QVERIFY(window);
    QTest::keyClick(window->findChild<QPushButton*>(QStringLiteral("OK2")), Qt::Key_F1);
    QVERIFY(p.Viewer());
    QCOMPARE(TopLine(*p.Viewer()), heading);
    QVERIFY(window->isVisible()); // F1 answers nothing
    p.questions.Close();
}

void TestHelpKey::f1InTheProgressReportOpensItsTopic()
{
    Program p;
    QVERIFY(p.fixtureOpen);
    QVERIFY(p.results.Show(appSession().CurrentCourse.get()));
    DBGraphCorrect* report = p.results.Window();
    QTest::keyClick(report->findChild<QTabBar*>(QStringLiteral("ResultTabs")), Qt::Key_F1);
    QVERIFY(p.Viewer());
    QCOMPARE(TopLine(*p.Viewer()), QStringLiteral("The progress report"));
}

void TestHelpKey::windowWithoutATopicOpensTheContents()
{
    Program p;
    QWidget window;
    auto* button = new QPushButton(&window);
    window.show();
    QTest::keyClick(button, Qt::Key_F1);
    QVERIFY(p.Viewer());
    QCOMPARE(TopLine(*p.Viewer()), QStringLiteral("Korilo Workshop User Guide"));
}

void TestHelpKey::helpTopicsOpensTheContentsInTheSameViewer()
{
    Program p;
    QTest::keyClick(p.bar->findChild<QToolButton*>(), Qt::Key_F1);
    QTextBrowser* first = p.Viewer();
    QVERIFY(first);
    QVERIFY(first->verticalScrollBar()->value() > 0);
    QAction* topics = nullptr;
    for (QAction* action : p.bar->findChildren<QAction*>())
        if (action->text() == QStringLiteral("&Help Topics..."))
            topics = action;
    QVERIFY(topics);
    QVERIFY(topics->isEnabled());
    topics->trigger();
    QCOMPARE(p.Viewer(), first);
    QCOMPARE(TopLine(*first), QStringLiteral("Korilo Workshop User Guide"));
    QCOMPARE(p.t.dialogs.TakeTranscript(), QStringList());
}

void TestHelpKey::missingGuideIsNamed()
{
    Program p;
    QVERIFY(QFile::remove(UserGuide::File()));
    QTest::keyClick(p.bar->findChild<QToolButton*>(), Qt::Key_F1);
    QVERIFY(!p.Viewer());
    const QStringList transcript = p.t.dialogs.TakeTranscript();
    QCOMPARE(transcript.size(), 1);
    QVERIFY2(transcript[0].startsWith(QStringLiteral("Message|")), qPrintable(transcript[0]));
    QVERIFY2(transcript[0].endsWith(QStringLiteral("|File not found: ") + UserGuide::File()),
             qPrintable(transcript[0]));
}

void TestHelpKey::contextIsTheFocusedWindows()
{
    // A dialog over the bar has its own topic, or none: the bar's does not show through.
    Program p;
    QWidget dialog(p.bar.get(), Qt::Dialog);
    auto* button = new QPushButton(&dialog);
    QCOMPARE(HelpKey::ContextOf(button), 0);
    QCOMPARE(HelpKey::ContextOf(p.bar->findChild<QToolButton*>()), 1046);
}

void TestHelpKey::guideOverAModalWindowCanBeUsed()
{
    Program p;
    QDialog modal;
    auto* button = new QPushButton(&modal);
    QWidget* viewerWindow = nullptr;
    QTimer::singleShot(0, &modal, [&] {
        QTest::keyClick(button, Qt::Key_F1);
        if (p.Viewer())
            viewerWindow = p.Viewer()->window();
        modal.reject();
    });
    modal.exec();
    QVERIFY(viewerWindow);
    QCOMPARE(viewerWindow->windowModality(), Qt::ApplicationModal);
    // Without a modal window below, it is an ordinary window again.
    QTest::keyClick(p.bar->findChild<QToolButton*>(), Qt::Key_F1);
    QCOMPARE(viewerWindow->windowModality(), Qt::NonModal);
}

QTEST_MAIN(TestHelpKey)
#include "tst_HelpKey.moc"

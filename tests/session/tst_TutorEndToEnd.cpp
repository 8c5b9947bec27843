#include "app/Program.h"
#include "common/Services.h"
#include "course/Course.h"
#include "course/Database.h"
#include "course/DatabaseAccess.h"
#include "course/Platform.h"
#include "course/Task.h"
#include "session/Session.h"
#include "tutor/Tutor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <csignal>
#include <unistd.h>

namespace {

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Plain(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

// Answers the guide's modal windows as a student would, by what they say: records each text and
// presses the button whose caption the first matching rule names.
class GuideAnswerer : public QObject
{
public:
    GuideAnswerer()
    {
        connect(&m_timer, &QTimer::timeout, this, &GuideAnswerer::Check);
        m_timer.start(20);
    }
    // Texts containing fragment are answered with caption.
    void Rule(const QString& fragment, const QString& caption)
    {
        m_rules.append({fragment, caption});
    }
    QStringList Seen() const { return m_seen; }

private:
    void Check()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_answered)
            return;
        const QLabel* message = modal->findChild<QLabel*>(QStringLiteral("Message"));
        if (!message)
            return;
        const QString text = message->text();
        for (const auto& [fragment, caption] : m_rules) {
            if (!text.contains(fragment))
                continue;
            for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
                if (button->isVisible() && Plain(button->text()) == caption) {
                    m_answered = modal;
                    m_seen.append(text.section(QLatin1Char('\n'), 0, 0) + QStringLiteral(" -> ") +
                                  caption);
                    QMetaObject::invokeMethod(button, &QAbstractButton::click,
                                              Qt::QueuedConnection);
                    return;
                }
            }
        }
    }

    QTimer m_timer;
    QList<QPair<QString, QString>> m_rules;
    QStringList m_seen;
    QPointer<QWidget> m_answered;
};

QWidget* VisibleWindow(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible())
            return window;
    }
    return nullptr;
}

// What is on the screen, for a failure's message.
QString Screen()
{
    QStringList shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            shown.append(window->objectName() + QLatin1Char('/') + window->windowTitle());
    }
    if (QWidget* modal = QApplication::activeModalWidget())
        shown.append(QStringLiteral("modal: ") + modal->objectName());
    if (const auto* label = QApplication::activeModalWidget()
                                ? QApplication::activeModalWidget()->findChild<QLabel*>()
                                : nullptr)
        shown.append(label->text());
    return shown.join(QStringLiteral("; "));
}

void Click(QWidget* window, const QString& name)
{
    auto* button = window->findChild<QAbstractButton*>(name);
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

// The real program on the sample course, as the guest, on an X server: a whole task through
// the tutor, with FeatherPad as the lab.
class TestTutorEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void guestWorksTheFirstTask();

private:
    void AnswerQuestion(const QString& window, const QString& answer, const QString& response);
    Task* CurrentTask() const;

    QTemporaryDir m_dir;
    QList<qint64> m_started;
};

void TestTutorEndToEnd::initTestCase()
{
    if (qgetenv("QT_QPA_PLATFORM") != "xcb" || qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display (run under scripts/x11-session)");
    const QString course = QStringLiteral(SAMPLE_COURSE);
    const QByteArray registry =
        QStringLiteral("REGEDIT4\n\n"
                       "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\LINUXTXT]\n"
                       "\"Name\"=\"Text Files on the Linux Desktop\"\n"
                       "\"CoursePath\"=\"%1\"\n\"LabPath\"=\"%1/LabFiles\"\n"
                       "\"AnswerPath\"=\"%1/Answers\"\n\"MultiUser\"=\"False\"\n"
                       "\"Backdrop\"=\"False\"\n\"DefaultStudentPath\"=\"%2\"\n\n"
                       "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\Tutor 1.0]\n"
                       "\"DemoMode\"=\"True\"\n\"WavePath\"=\"%3\"\n")
            .arg(course, m_dir.filePath(QStringLiteral("students")), QStringLiteral(WAVE_DIR))
            .toUtf8();
    const QString registryPath = m_dir.filePath(QStringLiteral("registry.reg"));
    QFile file(registryPath);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(registry) == registry.size());
    file.close();
    qputenv("KORILO_REGISTRY", registryPath.toUtf8());
    qputenv("KORILO_LOG_DIR", m_dir.filePath(QStringLiteral("log")).toUtf8());
}

void TestTutorEndToEnd::cleanupTestCase()
{
    for (const qint64 pid : std::exchange(m_started, {})) {
        const pid_t group = getpgid(pid_t(pid));
        if (group > 1)
            kill(-group, SIGKILL);
    }
}

Task* TestTutorEndToEnd::CurrentTask() const
{
    const Session& session = appSession();
    return session.CurrentTutor ? session.CurrentTutor->CurrentTask() : nullptr;
}

void TestTutorEndToEnd::AnswerQuestion(const QString& window, const QString& answer,
                                       const QString& response)
{
    QWidget* question = nullptr;
    QTRY_VERIFY2_WITH_TIMEOUT((question = VisibleWindow(window)) != nullptr,
                              qPrintable(window + QStringLiteral(" not shown: ") + Screen()),
                              20000);
    if (!answer.isEmpty())
        Click(question, answer);
    Click(question, response);
    // A post-test shows whether the answer was right until the student goes on.
    auto* goOn = question->findChild<QAbstractButton*>(QStringLiteral("Done"));
    if (question->isVisible() && goOn && goOn->isVisible())
        QTest::mouseClick(goOn, Qt::LeftButton);
}

void TestTutorEndToEnd::guestWorksTheFirstTask()
{
    GuideAnswerer guide;
    guide.Rule(QStringLiteral("Beginning pretest"), QStringLiteral("OK"));
    guide.Rule(QStringLiteral("Would you like to skip this task"), QStringLiteral("No"));
    guide.Rule(QStringLiteral("continue with the next task"), QStringLiteral("Yes"));
    guide.Rule(QStringLiteral("tutorial"), QStringLiteral("No"));
    // The lab's checks find the shopping list still misspelt; the student goes on anyway.
    guide.Rule(QStringLiteral("found something still to do"),
               QStringLiteral("Mark As Done Anyway"));
    guide.Rule(QString(), QStringLiteral("OK"));

    Program program;
    QVERIFY(program.Load(QStringLiteral("LINUXTXT")));
    AppBar& bar = program.Bar();
    QTRY_VERIFY(bar.isVisible());
    const QString studentDir = m_dir.filePath(QStringLiteral("students/Guest"));
    QVERIFY(QFile::exists(studentDir + QStringLiteral("/Journal.mdb")));

    QTest::mouseClick(bar.findChild<QToolButton*>(QStringLiteral("ToolButton1")), Qt::LeftButton);
    QVERIFY(bar.TutorMode());
    // The pretest: the first answer right and sure, the second right but unsure: no test-out.
    AnswerQuestion(QStringLiteral("DBTrueFalse"), QStringLiteral("Answer0"), QStringLiteral("OK0"));
    AnswerQuestion(QStringLiteral("DBMultiChoice"), QStringLiteral("Answer2"),
                   QStringLiteral("OK1"));

    // The lab: FeatherPad on the guest's copy of the task's file.
    QTRY_VERIFY_WITH_TIMEOUT(CurrentTask() && appSession().CurrentTutor->Mode == Tutor::Lab, 30000);
    Platform& featherPad = *CurrentTask()->Platforms.At(1);
    m_started.append(featherPad.TaskProcess());
    QVERIFY(featherPad.hMain != 0);
    QTRY_VERIFY_WITH_TIMEOUT(
        appWindows().WindowTitle(featherPad.hMain).contains(QStringLiteral("shopping-list")),
        10000);
    const QString copy = studentDir + QStringLiteral("/Task001/shopping-list.txt");
    const QByteArray original = Contents(copy);
    QVERIFY(!original.isEmpty());
    const QString typed = QStringLiteral("Apples 6\n");
    QVERIFY(SendPlatformKeys(featherPad.TaskProcess(), featherPad.hMain, featherPad.Name,
                             QStringLiteral("{V1}"), true, {typed}));
    const qint64 labProcess = featherPad.TaskProcess();
    const WindowId labWindow = featherPad.hMain;

    // "Mark As Done" saves and closes the lab, its checks run, then the post-test begins.
    QTest::mouseClick(bar.findChild<QToolButton*>(QStringLiteral("ToolButton2")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(Contents(copy), typed.toUtf8() + original, 20000);
    // FeatherPad now and then lets a quit pass while it is busy saving: ask again.
    for (int attempt = 1; attempt < 3 && appWindows().WindowExists(labWindow); ++attempt) {
        QTest::qWaitFor([&] { return !appWindows().WindowExists(labWindow); }, 3000);
        if (appWindows().WindowExists(labWindow))
            SendPlatformKeys(labProcess, labWindow, featherPad.Name, featherPad.QuitKeys, true);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!appWindows().WindowExists(labWindow), 5000);
    AnswerQuestion(QStringLiteral("DBTrueFalse"), QStringLiteral("Answer0"), QStringLiteral("OK0"));
    AnswerQuestion(QStringLiteral("DBMultiChoice"), QStringLiteral("Answer2"),
                   QStringLiteral("OK0"));

    // The progress report of the task; closing it leads on to the next task.
    QWidget* report = nullptr;
    QTRY_VERIFY2_WITH_TIMEOUT((report = VisibleWindow(QStringLiteral("DBGraphCorrect"))) != nullptr,
                              qPrintable(Screen()), 20000);
    Click(report, QStringLiteral("OK"));

    // The next task begins with its pretest; the student stops there.
    QTRY_VERIFY_WITH_TIMEOUT(VisibleWindow(QStringLiteral("DBShortAnswer")) != nullptr, 30000);
    QTest::mouseClick(bar.findChild<QToolButton*>(QStringLiteral("ToolButton4")), Qt::LeftButton);
    QVERIFY(!appGlobals().TutorRunning);
    QVERIFY(!bar.TutorMode());
    QTRY_VERIFY(!VisibleWindow(QStringLiteral("DBShortAnswer")));

    const QStringList seen = guide.Seen();
    QVERIFY2(seen.filter(QStringLiteral("Beginning pretest")).size() == 2,
             qPrintable(seen.join(QLatin1Char('\n'))));
    QVERIFY2(seen.filter(QStringLiteral("continue with the next task")).size() == 1,
             qPrintable(seen.join(QLatin1Char('\n'))));
    QVERIFY2(seen.contains(QStringLiteral("The checks of the lab \"Correct a shopping list\" found "
                                          "something still to do: -> Mark As Done Anyway")),
             qPrintable(seen.join(QLatin1Char('\n'))));

    // The journal: the task done, both tests answered.
    Course& course = *appSession().CurrentCourse;
    std::unique_ptr<RecordSet> rows;
    QVERIFY(OpenRecords(*course.DB,
                        Sql("SELECT Done, Correct, Sure, PreCorrect, PreSure FROM "
                            "Task WHERE ID = 1"),
                        rows));
    QVERIFY(GetBoolField(*rows, QStringLiteral("Done")));
    std::unique_ptr<RecordSet> runs;
    QVERIFY(OpenRecords(*course.DB,
                        Sql("SELECT COUNT(*) AS N, SUM(Passed) AS P FROM LabCheckRun WHERE "
                            "TaskID = 1"),
                        runs));
    // The sample's three checks of task 1, each failed.
    QCOMPARE(GetLongField(*runs, QStringLiteral("N")), 3);
    QCOMPARE(GetLongField(*runs, QStringLiteral("P")), 0);
    QCOMPARE(GetLongField(*rows, QStringLiteral("Correct")), 2);
    QCOMPARE(GetLongField(*rows, QStringLiteral("Sure")), 2);
    QCOMPARE(GetLongField(*rows, QStringLiteral("PreCorrect")), 2);
    QCOMPARE(GetLongField(*rows, QStringLiteral("PreSure")), 1);
    QVERIFY(
        OpenRecords(*course.DB, Sql("SELECT COUNT(*) AS N FROM Answers WHERE TaskID = 1"), rows));
    QCOMPARE(GetLongField(*rows, QStringLiteral("N")), 2);
    rows.reset();
    bar.close();
    QVERIFY2(!QFile::exists(m_dir.filePath(QStringLiteral("log/KoErrors.txt"))),
             Contents(m_dir.filePath(QStringLiteral("log/KoErrors.txt"))).constData());
}

QTEST_MAIN(TestTutorEndToEnd)
#include "tst_TutorEndToEnd.moc"

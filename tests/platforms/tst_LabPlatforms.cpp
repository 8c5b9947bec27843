#include "ScriptedDialogs.h"
#include "common/Globals.h"
#include "common/Services.h"
#include "common/SystemClock.h"
#include "course/Course.h"
#include "course/DatabaseAccess.h"
#include "course/Datafile.h"
#include "course/Platform.h"
#include "course/RecordSet.h"
#include "course/Sql.h"
#include "course/Task.h"
#include "platforms/X11WindowSystem.h"
#include "session/Session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <unistd.h>

namespace {

bool ProcessAlive(qint64 pid)
{
    return pid > 0 && kill(pid_t(pid), 0) == 0;
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Labs in real programs on an X server: the sample course's FeatherPad (Qt) and Mousepad (GTK)
// started on the student's copy of a task's file, typed into, saved and quit by their key
// strings; a solution and a lab instance side by side; the lab application's modal dialog. Runs
// with and without a window manager, and on a Wayland session's XWayland, where the programs must
// be told to open on X.
class TestLabPlatforms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void labWorksOnTheStudentsCopy_data();
    void labWorksOnTheStudentsCopy();
    void labAndSolutionEachHaveTheirOwnWindow();
    void modalDialogHoldsTheKeysBack();
    void minimiseAndRestore();

private:
    Task& FirstTask();
    QString StudentTaskDir(int task = 1) const
    {
        return m_student.filePath(QStringLiteral("Task%1").arg(task, 3, 10, QLatin1Char('0')));
    }
    void Track(const Platform& platform);

    std::unique_ptr<X11WindowSystem> m_x11;
    Globals m_globals;
    ScriptedDialogs m_dialogs;
    SystemClock m_clock;
    std::unique_ptr<Services> m_services;
    QTemporaryDir m_student;
    QList<qint64> m_started;
};

void TestLabPlatforms::initTestCase()
{
    m_x11 = X11WindowSystem::Open();
    if (!m_x11)
        QSKIP("no X11 display");
    qInfo("window manager: %s; Wayland session: %s", m_x11->WindowManagerRunning() ? "yes" : "none",
          qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "no" : "yes");
}

void TestLabPlatforms::init()
{
    m_globals = Globals();
    m_globals.ProgramTitle = QStringLiteral("Korilo Workshop");
    m_globals.ErrorLogPath = m_student.filePath(QStringLiteral("KoErrors.txt"));
    m_globals.RegistryPath = m_student.filePath(QStringLiteral("registry.reg"));
    m_globals.CoursePath = QStringLiteral(SAMPLE_COURSE);
    m_globals.StudentPath = m_student.path();
    m_services = std::make_unique<Services>(m_globals, m_dialogs, m_clock);
    m_services->SetWindowSystem(*m_x11);
    const QString journal = m_student.filePath(QStringLiteral("Journal.mdb"));
    QFile::remove(journal);
    QVERIFY(QFile::copy(QStringLiteral(SAMPLE_COURSE "/Course.mdb"), journal));
    QFile::setPermissions(journal, QFile::ReadOwner | QFile::WriteOwner);
    auto course = std::make_unique<Course>();
    QVERIFY(course->Init(m_student.path(), QString()));
    appSession().CurrentCourse = std::move(course);
    m_dialogs.TakeTranscript();
    m_dialogs.TakeProgressLog();
}

void TestLabPlatforms::cleanup()
{
    // A lab program runs in a process group of its own, with the bus started for it.
    for (const qint64 pid : std::exchange(m_started, {})) {
        const pid_t group = getpgid(pid_t(pid));
        if (group > 1)
            kill(-group, SIGKILL);
    }
    if (m_services)
        appSession().CurrentCourse.reset();
    m_services.reset();
    for (const int task : {1, 2})
        QDir(StudentTaskDir(task)).removeRecursively();
    QVERIFY2(!QFile::exists(m_globals.ErrorLogPath), Contents(m_globals.ErrorLogPath).constData());
    QFile::remove(m_globals.ErrorLogPath);
    QVERIFY(m_dialogs.TakeTranscript().isEmpty());
}

Task& FirstTaskOf(Course& course)
{
    return *static_cast<Task*>(course.GetObject(ObjectType::Task, 1));
}

Task& TestLabPlatforms::FirstTask()
{
    return FirstTaskOf(*appSession().CurrentCourse);
}

void TestLabPlatforms::Track(const Platform& platform)
{
    for (const qint64 pid : {platform.TaskProcess(), platform.AnswerProcess()}) {
        if (pid != 0)
            m_started.append(pid);
    }
}

void TestLabPlatforms::labWorksOnTheStudentsCopy_data()
{
    QTest::addColumn<int>("taskID");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("file");
    QTest::newRow("FeatherPad (Qt)")
        << 1 << QStringLiteral("FeatherPad") << QStringLiteral("shopping-list.txt");
    QTest::newRow("Mousepad (GTK)")
        << 2 << QStringLiteral("Mousepad") << QStringLiteral("letter.txt");
}

void TestLabPlatforms::labWorksOnTheStudentsCopy()
{
    QFETCH(int, taskID);
    QFETCH(QString, platform);
    QFETCH(QString, file);
    Task& task = *static_cast<Task*>(
        appSession().CurrentCourse->GetObject(ObjectType::Task, qint32(taskID)));
    QVERIFY(task.ShowLab());
    Platform& editor = *task.Platforms.At(1);
    Track(editor);
    QCOMPARE(editor.Name, platform);
    QVERIFY(editor.hMain != 0);
    QCOMPARE(editor.InUse, qint16(-1));
    // The program names the file once it has read it; keys typed before may be ignored.
    QTRY_VERIFY(m_x11->WindowTitle(editor.hMain).contains(file));
    const QString copy = StudentTaskDir(taskID) + QLatin1Char('/') + file;
    const QString courseFile = QStringLiteral(SAMPLE_COURSE "/LabFiles/") +
                               QStringLiteral("Task%1/").arg(taskID, 3, 10, QLatin1Char('0')) +
                               file;
    const QByteArray original = Contents(copy);
    QVERIFY(!original.isEmpty());
    QCOMPARE(original, Contents(courseFile));

    // Letters the keyboard map lacks are typed too.
    const QString typed = QStringLiteral("Bread 2, Gr\u00fc\u00dfe \u00c9t\u00e9 \u20ac\n");
    QVERIFY(SendPlatformKeys(editor.TaskProcess(), editor.hMain, editor.Name,
                             QStringLiteral("{V1}"), true, {typed}));
    editor.Save();
    QTRY_COMPARE(Contents(copy), typed.toUtf8() + original);
    // The course's own file is untouched.
    QCOMPARE(Contents(courseFile), original);

    const qint64 process = editor.TaskProcess();
    const WindowId window = editor.hMain;
    editor.ShutDown();
    QCOMPARE(editor.InUse, qint16(0));
    // The quit keys end the program and the private bus it ran under.
    QTRY_VERIFY_WITH_TIMEOUT(!m_x11->WindowExists(window), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!ProcessAlive(process), 10000);
}

void TestLabPlatforms::labAndSolutionEachHaveTheirOwnWindow()
{
    Task& task = FirstTask();
    QVERIFY(task.ShowLab());
    Platform& featherPad = *task.Platforms.At(1);
    Track(featherPad);
    QVERIFY(task.ShowAnswer());
    Track(featherPad);
    QVERIFY(featherPad.hMain != 0);
    QVERIFY(featherPad.hAnswerMain != 0);
    QVERIFY(featherPad.hMain != featherPad.hAnswerMain);
    QVERIFY(featherPad.TaskProcess() != featherPad.AnswerProcess());
    // Each window names its file once the program has read it.
    QTRY_VERIFY(m_x11->WindowTitle(featherPad.hMain).contains(QStringLiteral("shopping-list.txt")));
    QTRY_VERIFY(
        m_x11->WindowTitle(featherPad.hAnswerMain).contains(QStringLiteral("shopping-list.txt")));
    const WindowId lab = featherPad.hMain;
    const WindowId solution = featherPad.hAnswerMain;
    const qint64 labProcess = featherPad.TaskProcess();
    const qint64 solutionProcess = featherPad.AnswerProcess();
    featherPad.ShutDown();
    // FeatherPad now and then ignores a quit that comes while it is busy; ask again, as the
    // course self-test does.
    for (const auto& [window, process] :
         {std::pair{lab, labProcess}, {solution, solutionProcess}}) {
        for (int attempt = 1; attempt < 3 && m_x11->WindowExists(window); ++attempt) {
            QTest::qWaitFor([&] { return !m_x11->WindowExists(window); }, 3000);
            if (m_x11->WindowExists(window))
                SendPlatformKeys(process, window, featherPad.Name, featherPad.QuitKeys, true);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!m_x11->WindowExists(window), 4000);
    }
}

void TestLabPlatforms::modalDialogHoldsTheKeysBack()
{
    Course& course = *appSession().CurrentCourse;
    std::unique_ptr<RecordSet> row;
    QVERIFY(OpenRecords(
        *course.DB,
        Sql(QStringLiteral("SELECT 9 AS ID, 'Lab' AS Name, ? AS File, ? AS DefPath, "
                           "'KoriloLab' AS ClassMain, '' AS AppTitle, 0 AS IsMDI, '' AS OpenKeys, "
                           "'' AS CloseKeys, '^s' AS SaveKeys, '' AS QuitKeys, '' AS Special"),
            {QFileInfo(QStringLiteral(LABAPP_PATH)).fileName(),
             QFileInfo(QStringLiteral(LABAPP_PATH)).absolutePath()}),
        row));
    Platform lab;
    QVERIFY(lab.Init(*row));
    const ObjectCollection<Datafile> none;
    QVERIFY(lab.Launch(none, 1, StudentTaskDir(), true));
    Track(lab);
    QVERIFY(lab.hMain != 0);
    QVERIFY(SendPlatformKeys(lab.TaskProcess(), lab.hMain, lab.Name, QStringLiteral("{F2}"), true));
    QTRY_VERIFY(!m_x11->WindowEnabled(lab.hMain));
    m_dialogs.Answer(MsgBox::Cancel);
    QVERIFY(!SendPlatformKeys(lab.TaskProcess(), lab.hMain, lab.Name, QStringLiteral("^s"), true));
    QCOMPARE(m_dialogs.TakeTranscript(),
             QStringList(QStringLiteral("Question|Korilo Workshop|Lab is currently unable to "
                                        "respond to commands.  Please close any dialog boxes "
                                        "that are up.|5")));
    // Without quit keys the window is asked to close, which waits for the dialog the same way;
    // still open, the student is asked to close the program, and Cancel ends it.
    m_dialogs.Answer(MsgBox::Cancel);
    m_dialogs.Answer(MsgBox::Cancel);
    const WindowId window = lab.hMain;
    const qint64 process = lab.TaskProcess();
    lab.ShutDown();
    const QStringList transcript = m_dialogs.TakeTranscript();
    QCOMPARE(transcript.size(), 2);
    QVERIFY(transcript.last().startsWith(
        QStringLiteral("Question|Korilo Workshop|Lab did not close when asked.")));
    QTRY_VERIFY_WITH_TIMEOUT(!m_x11->WindowExists(window), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!ProcessAlive(process), 10000);
}

void TestLabPlatforms::minimiseAndRestore()
{
    Task& task = FirstTask();
    QVERIFY(task.ShowLab());
    Platform& featherPad = *task.Platforms.At(1);
    Track(featherPad);
    const WindowId window = featherPad.hMain;
    QTRY_VERIFY(m_x11->WindowTitle(window).contains(QStringLiteral("shopping-list")));
    // A program that has just started may still ask the window manager to bring its window
    // forward, which would undo the minimising; the student's lab is minimised well after that.
    QVERIFY(m_x11->ActivateWindow(window));
    QVERIFY(m_x11->WaitUntilProcessed(window));
    featherPad.Minimize();
    QTRY_VERIFY(m_x11->WindowMinimized(window));
    featherPad.Unminimize();
    QTRY_VERIFY(!m_x11->WindowMinimized(window));
    featherPad.ShutDown();
    QTRY_VERIFY_WITH_TIMEOUT(!m_x11->WindowExists(window), 10000);
}

QTEST_GUILESS_MAIN(TestLabPlatforms)
#include "tst_LabPlatforms.moc"

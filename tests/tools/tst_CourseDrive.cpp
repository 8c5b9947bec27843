#include "CourseSourceFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace CourseSourceFixture;

namespace {

const QString Tool = QStringLiteral(KORILO_COURSE_TOOL);
const QString SampleCourse = QStringLiteral(KORILO_SAMPLE_COURSE);
const QString FirstTask = QStringLiteral("Task001 \"Correct a shopping list\" / FeatherPad: ");

void CopyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(file, target))
            qFatal("cannot copy %s", qPrintable(file));
    }
}

// Processes whose command line names a path below dir: what a drive would leave running.
QStringList ProcessesNaming(const QString& dir)
{
    QStringList found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        QFile cmdline(QStringLiteral("/proc/") + entry + QStringLiteral("/cmdline"));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromLocal8Bit(cmdline.readAll().replace('\0', ' '));
        if (text.contains(dir))
            found.append(entry + QLatin1Char(' ') + text);
    }
    return found;
}

// Why a case that drives the sample's FeatherPad (and, for the whole sample, Mousepad) cannot run
// here; "" when it can.
const char* MissingForDrive(bool needsDisplay, bool mousepadToo = false)
{
    if (QStandardPaths::findExecutable(QStringLiteral("featherpad")).isEmpty())
        return "FeatherPad is not installed";
    if (mousepadToo && QStandardPaths::findExecutable(QStringLiteral("mousepad")).isEmpty())
        return "Mousepad is not installed";
    if (needsDisplay && qEnvironmentVariableIsEmpty("DISPLAY"))
        return "no X11 display";
    if (!needsDisplay && QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
        return "xvfb-run is not installed";
    return "";
}

} // namespace

// korilo-course check --drive, run as the author runs it: it checks the course, then starts every
// lab's platform as a student's lab does, saves with its save keys and quits with its quit keys,
// one line per task and platform. Every case also proves that the run leaves no program running
// and no scratch directory behind.
class TestCourseDrive : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sampleCoursePasses();
    void eachStepIsReported_data();
    void eachStepIsReported();
    void checksThatDoNotHoldAreReported_data();
    void checksThatDoNotHoldAreReported();
    void brokenCourseIsNotDriven();
    void withoutDisplayItRunsUnderXvfb();
    void withoutDisplayOrXvfbItSaysSo();
    void commandLineMistakesShowTheUsage_data();
    void commandLineMistakesShowTheUsage();

private:
    // A copy of the sample course whose first task alone has a lab, changed by statements.
    QString ChangedSample(const QStringList& statements) const;
    Result Drive(const QStringList& arguments, const QProcessEnvironment& environment) const;
    Result Drive(const QStringList& arguments) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_tmp; // the tool's TMPDIR: its scratch directory goes there
};

void TestCourseDrive::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_tmp = m_dir->filePath(QStringLiteral("tmp"));
    QDir().mkpath(m_tmp);
}

void TestCourseDrive::cleanup()
{
    // Killed processes take a moment to go, and xvfb-run does not wait for its server.
    QTRY_COMPARE_WITH_TIMEOUT(ProcessesNaming(m_dir->path()), QStringList(), 5000);
    QCOMPARE(QDir(m_tmp).entryList({QStringLiteral("korilo-drive-*")}, QDir::AllEntries),
             QStringList());
}

QString TestCourseDrive::ChangedSample(const QStringList& statements) const
{
    const QString course = m_dir->filePath(QStringLiteral("course"));
    CopyTree(SampleCourse, course);
    const QString database = course + QStringLiteral("/Course.mdb");
    Execute(database, QStringLiteral("DELETE FROM TaskPlatform WHERE TaskID <> 1"));
    for (const QString& statement : statements)
        Execute(database, statement);
    return course;
}

Result TestCourseDrive::Drive(const QStringList& arguments,
                              const QProcessEnvironment& environment) const
{
    QProcess tool;
    QProcessEnvironment changed = environment;
    changed.insert(QStringLiteral("TMPDIR"), m_tmp);
    tool.setProcessEnvironment(changed);
    tool.start(Tool, QStringList{QStringLiteral("check"), QStringLiteral("--drive")} + arguments);
    Result run;
    run.status = -1;
    if (!tool.waitForFinished(240000))
        return run;
    run.status = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    run.out = QString::fromLocal8Bit(tool.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(tool.readAllStandardError());
    return run;
}

Result TestCourseDrive::Drive(const QStringList& arguments) const
{
    return Drive(arguments, QProcessEnvironment::systemEnvironment());
}

void TestCourseDrive::sampleCoursePasses()
{
    if (const char* missing = MissingForDrive(true, true); *missing)
        QSKIP(missing);
    const Result run = Drive({SampleCourse});
    QVERIFY2(run.status == 0, qPrintable(run.out + run.err));
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Per task its lab, its solution and its checks.
    QCOMPARE(lines.size(), 27);
    QVERIFY(lines[0].endsWith(QLatin1String(
        "OK, course LINUXTXT \"Text Files on the Linux Desktop\": 2 goals, 4 skills, 8 tasks, "
        "15 questions")));
    QVERIFY(lines[1].startsWith(QLatin1String("driving the labs on display ")));
    const QRegularExpression passed(
        QStringLiteral("^Task00(\\d) \"[^\"]+\" / (FeatherPad|Mousepad): window found in "
                       "\\d+\\.\\d\\d s, saved, closed$"));
    const QRegularExpression solution(
        QStringLiteral("^Task00(\\d) \"[^\"]+\" / (FeatherPad|Mousepad) \\(solution\\): "
                       "window found in \\d+\\.\\d\\d s, closed$"));
    const QRegularExpression checked(
        QStringLiteral("^Task00(\\d) \"[^\"]+\" / checks: the untouched lab fails ([1-9]) of "
                       "(\\d), the answer files pass (\\d) of (\\d)$"));
    // A Qt editor and a GTK one, driven alike.
    const QList<int> inMousepad = {2, 5, 6};
    for (int task = 1; task <= 8; ++task) {
        const int first = 3 * task - 1;
        for (const QRegularExpression* pattern : {&passed, &solution}) {
            const QRegularExpressionMatch match =
                pattern->match(lines[first + (pattern == &solution)]);
            QVERIFY2(match.hasMatch(), qPrintable(lines[first + (pattern == &solution)]));
            QCOMPARE(match.captured(1).toInt(), task);
            QCOMPARE(match.captured(2), inMousepad.contains(task) ? QStringLiteral("Mousepad")
                                                                  : QStringLiteral("FeatherPad"));
        }
        const QRegularExpressionMatch checks = checked.match(lines[first + 2]);
        QVERIFY2(checks.hasMatch(), qPrintable(lines[first + 2]));
        QCOMPARE(checks.captured(1).toInt(), task);
        // Every check of the task passes against the answer files.
        QCOMPARE(checks.captured(4), checks.captured(3));
        QCOMPARE(checks.captured(5), checks.captured(3));
    }
    QCOMPARE(lines[26], QStringLiteral("drive: 8 tasks, 16 platform runs, 0 failed"));
}

void TestCourseDrive::eachStepIsReported_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("report"); // a pattern for the task's line and what follows it

    const QString timedOut = QStringLiteral(
        "\n    question \\(No\\): Timed out launching FeatherPad\\.  Continue waiting\\?\n    "
        "notice: FeatherPad was started, but its window could not be found\\.  In FeatherPad, "
        "open shopping-list\\.txt in \\S+/Task001\\.  Save your work in \\S+/Task001\\.  "
        "FeatherPad is closed when the lab ends\\.\n");
    const QStringList quick{QStringLiteral("--timeout"), QStringLiteral("1")};
    const QString checksPass = QStringLiteral(
        "Task001 \"Correct a shopping list\" / checks: the untouched lab fails 3 of 3, the "
        "answer files pass 3 of 3\n");
    QTest::newRow("wrong window class")
        << QStringList{QStringLiteral("UPDATE Platform SET ClassMain = 'wrongclass'")} << quick << 1
        << QStringLiteral("FAILED: window not found \\(class wrongclass\\)") + timedOut;
    QTest::newRow("wrong title, no class")
        << QStringList{QStringLiteral("UPDATE Platform SET ClassMain = '', AppTitle = 'Gedit'")}
        << quick << 1 << QStringLiteral("FAILED: window not found \\(title Gedit\\)") + timedOut;
    QTest::newRow("program missing")
        << QStringList{QStringLiteral("UPDATE Platform SET File = 'featherpad-gone'")} << quick << 1
        << QStringLiteral(
               "FAILED: program not found: /usr/bin/featherpad-gone\n    locate "
               "\\(Cancel\\): FeatherPad: featherpad-gone in /usr/bin\n    notice: "
               "Launch featherpad-gone and open shopping-list\\.txt in \\S+/Task001\\.\n");
    QTest::newRow("save keys are Save As")
        << QStringList{QStringLiteral("UPDATE Platform SET SaveKeys = '^+s'")} << QStringList() << 1
        << QStringLiteral("window found in \\d+\\.\\d\\d s, FAILED: save keys opened a dialog\n");
    QTest::newRow("quit keys do not quit")
        << QStringList{QStringLiteral("UPDATE Platform SET QuitKeys = '{F12}'")} << QStringList()
        << 1
        << QStringLiteral("window found in \\d+\\.\\d\\d s, saved, FAILED: window still open "
                          "after the quit keys\n    question \\(Cancel\\): FeatherPad did not "
                          "close when asked\\.  Please close FeatherPad yourself \\(answer its "
                          "questions, if it asks any\\), then choose Retry\\.  Cancel ends "
                          "FeatherPad at once, and anything not saved in it is lost\\.\n");
    const QString solutionAndChecks =
        QStringLiteral(
            "Task001 \"Correct a shopping list\" / FeatherPad \\(solution\\): window found in "
            "\\d+\\.\\d\\d s, closed\n") +
        checksPass;
    QTest::newRow("no save keys")
        << QStringList{QStringLiteral("UPDATE Platform SET SaveKeys = ''")} << QStringList() << 0
        << QStringLiteral("window found in \\d+\\.\\d\\d s, no save keys, closed\n") +
               solutionAndChecks;
    QTest::newRow("native Wayland platform: not driven")
        << QStringList{QStringLiteral("UPDATE Platform SET Special = 'Wayland'")} << QStringList()
        << 0
        << QStringLiteral("not driven: it keeps the native Wayland session, where its window "
                          "cannot be found, saved or closed\n"
                          "Task001 \"Correct a shopping list\" / FeatherPad \\(solution\\): not "
                          "driven: it keeps the native Wayland session, where its window cannot "
                          "be found, saved or closed\n") +
               checksPass;
    QTest::newRow("no quit keys: closed as by its close button")
        << QStringList{QStringLiteral("UPDATE Platform SET QuitKeys = ''")} << QStringList() << 0
        << QStringLiteral("window found in \\d+\\.\\d\\d s, saved, closed\n") + solutionAndChecks;
}

void TestCourseDrive::eachStepIsReported()
{
    QFETCH(QStringList, statements);
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QString, report);
    if (const char* missing = MissingForDrive(true); *missing)
        QSKIP(missing);
    const QString course = ChangedSample(statements);
    QElapsedTimer timer;
    timer.start();
    const Result run = Drive(options + QStringList{course});
    QVERIFY2(run.status == status, qPrintable(run.out + run.err));
    // The lab's own wait for a window is 45 s; a run that took that long ignored --timeout.
    if (!options.isEmpty())
        QVERIFY(timer.elapsed() < 30000);
    const QRegularExpression expected(QRegularExpression::escape(FirstTask) + report +
                                      QStringLiteral("Task002 \"Save a copy under a new name\": "
                                                     "no platforms in its lab\n"));
    QVERIFY2(expected.match(run.out).hasMatch(), qPrintable(run.out));
    // A lab that passed is followed by its solution's run.
    QVERIFY2(run.out.endsWith(status == 0
                                  ? QStringLiteral("drive: 8 tasks, 2 platform runs, 0 failed\n")
                                  : QStringLiteral("drive: 8 tasks, 1 platform run, 1 failed\n")),
             qPrintable(run.out));
}

void TestCourseDrive::checksThatDoNotHoldAreReported_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("answer"); // the course's Answers/Task001/shopping-list.txt
    QTest::addColumn<QString>("report");

    QTest::newRow("an answer file that fails its own check")
        << QStringList()
        << QStringLiteral("Shopping list\n\nmlik\nbread\neggs\ntomatoes\nbutter\napples\ncoffee\n")
        << QStringLiteral("FAILED: check 1 (shopping-list.txt does not contain text matching "
                          "\"\\b(mlik|bred|tomatos)\\b\") fails against the answer files: "
                          "shopping-list.txt contains \"mlik\" in line 3");
    QTest::newRow("checks that catch nothing")
        << QStringList{QStringLiteral("DELETE FROM LabCheck WHERE TaskID = 1 AND Number > 1"),
                       QStringLiteral("UPDATE LabCheck SET Text = 'regex:chocolate' WHERE TaskID "
                                      "= 1")}
        << QString()
        << QStringLiteral("FAILED: the checks catch nothing: all 1 pass on the untouched lab "
                          "files");
}

void TestCourseDrive::checksThatDoNotHoldAreReported()
{
    QFETCH(QStringList, statements);
    QFETCH(QString, answer);
    QFETCH(QString, report);
    if (const char* missing = MissingForDrive(true); *missing)
        QSKIP(missing);
    const QString course = ChangedSample(statements);
    if (!answer.isEmpty())
        WriteFile(course + QStringLiteral("/Answers/Task001/shopping-list.txt"), answer);
    const Result run = Drive({course});
    QVERIFY2(run.status == 1, qPrintable(run.out + run.err));
    const QString line = QStringLiteral("Task001 \"Correct a shopping list\" / checks: ") + report;
    QVERIFY2(run.out.split(QLatin1Char('\n')).contains(line), qPrintable(run.out));
    QVERIFY(run.out.endsWith(QStringLiteral("drive: 8 tasks, 2 platform runs, 1 failed\n")));
}

void TestCourseDrive::brokenCourseIsNotDriven()
{
    const QString course = ChangedSample({});
    QVERIFY(QFile::remove(course + QStringLiteral("/LabFiles/About.hlp")));
    const Result run = Drive({course});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(QStringLiteral("the help file \"LabFiles/About.hlp\" is missing")),
             qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
}

void TestCourseDrive::withoutDisplayItRunsUnderXvfb()
{
    if (const char* missing = MissingForDrive(false); *missing)
        QSKIP(missing);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    const Result run = Drive({ChangedSample({})}, environment);
    QVERIFY2(run.status == 0, qPrintable(run.out + run.err));
    QVERIFY(run.out.contains(QStringLiteral("\ndriving the labs on display :")));
    QVERIFY(run.out.contains(FirstTask + QStringLiteral("window found in ")));
    // The first task's lab and its solution.
    QVERIFY(run.out.endsWith(QStringLiteral("drive: 8 tasks, 2 platform runs, 0 failed\n")));
}

void TestCourseDrive::withoutDisplayOrXvfbItSaysSo()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.insert(QStringLiteral("PATH"), m_dir->filePath(QStringLiteral("no-programs")));
    const Result run = Drive({ChangedSample({})}, environment);
    QCOMPARE(run.status, 1);
    QVERIFY(run.out.contains(QStringLiteral(": OK, course LINUXTXT")));
    QCOMPARE(run.err, QStringLiteral("korilo-course check --drive: no X display to drive the labs "
                                     "on: DISPLAY is not set and xvfb-run is not installed "
                                     "(Debian package xvfb)\n"));
}

void TestCourseDrive::commandLineMistakesShowTheUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    const QString check = QStringLiteral("check");
    const QString drive = QStringLiteral("--drive");
    const QString timeout = QStringLiteral("--timeout");
    const QString dir = QStringLiteral("course");
    QTest::newRow("no course") << QStringList{check, drive};
    QTest::newRow("two courses") << QStringList{check, drive, dir, dir};
    QTest::newRow("timeout without drive") << QStringList{check, timeout, QStringLiteral("5"), dir};
    QTest::newRow("timeout of 0") << QStringList{check, drive, timeout, QStringLiteral("0"), dir};
    QTest::newRow("timeout not a number")
        << QStringList{check, drive, timeout, QStringLiteral("soon"), dir};
    QTest::newRow("timeout without a value") << QStringList{check, drive, dir, timeout};
    QTest::newRow("unknown option") << QStringList{check, drive, QStringLiteral("--fast"), dir};
}

void TestCourseDrive::commandLineMistakesShowTheUsage()
{
    QFETCH(QStringList, arguments);
    const Result result = CourseSourceFixture::Run(arguments);
    QCOMPARE(result.status, 2);
    QVERIFY(result.out.isEmpty());
    QVERIFY(result.err.contains(
        QStringLiteral("korilo-course check --drive [--timeout <seconds>] <course dir>")));
}

QTEST_GUILESS_MAIN(TestCourseDrive)
#include "tst_CourseDrive.moc"

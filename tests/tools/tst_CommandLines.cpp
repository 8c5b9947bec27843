// Every program of ours answers --help and --version and refuses an unknown option with a usage
// line and status 2, without a display.
#include <QProcess>
#include <QTest>
#include <algorithm>

namespace {

struct Program
{
    const char* name;
    const char* path;
};

const Program Programs[] = {
    {"korilon", KORILON_PATH},
    {"rollbook", ROLLBOOK_PATH},
    {"korilo-course", COURSE_TOOL_PATH},
    {"ZoRevodu", LEGEND_PATH},
    {"KoBkgnd", BACKDROP_PATH},
    {"Tutorial", TUTORIAL_PATH},
    {"korilo-screenshots", SCREENSHOTS_PATH},
    {"korilo-labapp", LABAPP_PATH},
};

struct Outcome
{
    int status = -1;
    QString out;
    QString err;
};

Outcome RunWithoutDisplay(const QString& path, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(path, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// Whether a line of text begins with expected: usage lines go on with each program's arguments.
bool HasLineStarting(const QString& text, const QString& expected)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    return std::any_of(lines.begin(), lines.end(),
                       [&](const QString& line) { return line.startsWith(expected); });
}

} // namespace

class tst_CommandLines : public QObject
{
    Q_OBJECT

private slots:
    void commandLine_data();
    void commandLine();
};

void tst_CommandLines::commandLine_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("outLines");
    QTest::addColumn<QStringList>("errLines");

    for (const Program& program : Programs) {
        const QString name = QString::fromLatin1(program.name);
        const QString path = QString::fromLocal8Bit(program.path);
        const QString usage = QStringLiteral("Usage: ") + name + QStringLiteral(" [options]");
        QTest::addRow("%s --help", program.name)
            << path << QStringList{QStringLiteral("--help")} << 0
            << QStringList{usage, QStringLiteral("  -v, --version"), QStringLiteral("Files:")}
            << QStringList{};
        QTest::addRow("%s -h", program.name) << path << QStringList{QStringLiteral("-h")} << 0
                                             << QStringList{usage} << QStringList{};
        QTest::addRow("%s --version", program.name)
            << path << QStringList{QStringLiteral("--version")} << 0
            << QStringList{name + QStringLiteral(" " KORILO_VERSION)} << QStringList{};
        QTest::addRow("%s --bogus", program.name)
            << path << QStringList{QStringLiteral("--bogus")} << 2 << QStringList{}
            << QStringList{name + QStringLiteral(": Unknown option 'bogus'."), usage};
    }
    // What each program reads from its environment is in its help.
    QTest::addRow("korilon names its environment")
        << QStringLiteral(KORILON_PATH) << QStringList{QStringLiteral("--help")} << 0
        << QStringList{QStringLiteral("Environment:"),
                       QStringLiteral("  KORILO_REGISTRY  the registry file (machine-wide "
                                      "settings, registered courses)"),
                       QStringLiteral("  KORILO_LOG_DIR   the directory of the error log "
                                      "KoErrors.txt")}
        << QStringList{};
    QTest::addRow("rollbook names its environment")
        << QStringLiteral(ROLLBOOK_PATH) << QStringList{QStringLiteral("--help")} << 0
        << QStringList{QStringLiteral("Environment:"),
                       QStringLiteral("  KORILO_REGISTRY  the registry file korilon keeps its "
                                      "courses and students in")}
        << QStringList{};
    // Arguments a program cannot use are refused like unknown options.
    QTest::addRow("rollbook takes no argument")
        << QStringLiteral(ROLLBOOK_PATH) << QStringList{QStringLiteral("LINUXTXT")} << 2
        << QStringList{}
        << QStringList{QStringLiteral("rollbook: no arguments expected"),
                       QStringLiteral("Usage: rollbook [options]")};
    QTest::addRow("ZoRevodu takes no argument")
        << QStringLiteral(LEGEND_PATH) << QStringList{QStringLiteral("1")} << 2 << QStringList{}
        << QStringList{QStringLiteral("ZoRevodu: no arguments expected")};
    QTest::addRow("Tutorial wants a known number")
        << QStringLiteral(TUTORIAL_PATH) << QStringList{QStringLiteral("4999")} << 2
        << QStringList{}
        << QStringList{QStringLiteral("Tutorial: one tutorial number expected"),
                       QStringLiteral("Usage: Tutorial NUMBER"),
                       QStringLiteral("  5003  Using the Roadmap")};
    QTest::addRow("korilo-screenshots wants two directories")
        << QStringLiteral(SCREENSHOTS_PATH) << QStringList{QStringLiteral("out")} << 2
        << QStringList{}
        << QStringList{QStringLiteral("korilo-screenshots: two arguments expected")};
    QTest::addRow("korilo-course wants a command")
        << QStringLiteral(COURSE_TOOL_PATH) << QStringList{} << 2 << QStringList{}
        << QStringList{QStringLiteral("korilo-course: a command is needed")};
    // A command's own options belong to the command, not to the program.
    QTest::addRow("korilo-course passes build's options on")
        << QStringLiteral(COURSE_TOOL_PATH)
        << QStringList{QStringLiteral("build"), QStringLiteral("/no/such/course.yaml"),
                       QStringLiteral("-o"), QStringLiteral("/no/such/dir")}
        << 1 << QStringList{}
        << QStringList{QStringLiteral("/no/such/course.yaml: 1 error; Course.mdb not written")};
    QTest::addRow("korilo-course register refuses an unknown option")
        << QStringLiteral(COURSE_TOOL_PATH)
        << QStringList{QStringLiteral("register"), QStringLiteral("--bogus"), QStringLiteral("dir")}
        << 2 << QStringList{}
        << QStringList{QStringLiteral("korilo-course register: Unknown option 'bogus'.")};
    QTest::addRow("korilo-course unregister wants one course")
        << QStringLiteral(COURSE_TOOL_PATH) << QStringList{QStringLiteral("unregister")} << 2
        << QStringList{}
        << QStringList{QStringLiteral("korilo-course unregister: one course expected"),
                       QStringLiteral("Usage: korilo-course unregister [options] COURSE")};
}

void tst_CommandLines::commandLine()
{
    QFETCH(QString, path);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QStringList, outLines);
    QFETCH(QStringList, errLines);

    const Outcome outcome = RunWithoutDisplay(path, arguments);
    QCOMPARE(outcome.status, status);
    for (const QString& line : outLines)
        QVERIFY2(HasLineStarting(outcome.out, line),
                 qPrintable(line + QStringLiteral(" not in:\n") + outcome.out));
    for (const QString& line : errLines)
        QVERIFY2(HasLineStarting(outcome.err, line),
                 qPrintable(line + QStringLiteral(" not in:\n") + outcome.err));
    // Help and version are the answer, not a complaint; a refusal prints nothing on stdout.
    if (status == 0)
        QVERIFY2(outcome.err.isEmpty(), qPrintable(outcome.err));
    if (status == 2)
        QVERIFY2(outcome.out.isEmpty(), qPrintable(outcome.out));
}

QTEST_GUILESS_MAIN(tst_CommandLines)
#include "tst_CommandLines.moc"

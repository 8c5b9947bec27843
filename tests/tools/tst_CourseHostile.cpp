#include "CourseSourceFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace CourseSourceFixture;

namespace {

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

Result BuildInto(const QString& sourceDir, const QString& output)
{
    return Run({QStringLiteral("build"), sourceDir + QStringLiteral("/course.yaml"),
                QStringLiteral("-o"), output});
}

// The first line of the error output without the directory of the test.
QString FirstError(const Result& result, const QString& dir)
{
    QString text = result.err.section(QLatin1Char('\n'), 0, 0);
    return text.replace(dir + QLatin1Char('/'), QString());
}

QString Link(const QString& target, const QString& link)
{
    return QFile::link(target, link) ? QString() : QStringLiteral("cannot link ") + link;
}

} // namespace

// korilo-course against hostile sources and outputs: links, overlapping directories, failures
// half-way, files that never end, alias bombs, huge prerequisite chains, course IDs that cannot
// be registry keys and text that is not UTF-8. Each gives a clear error and changes nothing, or
// builds exactly what it should.
class TestCourseHostile : public QObject
{
    Q_OBJECT

private slots:
    void linkInTheOutputIsRefusedAndItsTargetKept();
    void outputOverlappingTheSourceIsRefused_data();
    void outputOverlappingTheSourceIsRefused();
    void failedBuildLeavesThePreviousCourseWhole();
    void linksInTheSourceAreReported_data();
    void linksInTheSourceAreReported();
    void linkToAFileInsideTheSourceIsCopiedAsAFile();
    void sourceThatIsNotARegularFileIsRefused_data();
    void sourceThatIsNotARegularFileIsRefused();
    void aliasBombIsRefused();
    void longPrerequisiteChainBuilds();
    void courseIdMustBeARegistryKeyName_data();
    void courseIdMustBeARegistryKeyName();
    void checkerRefusesWhatTheProgramCannotOpen_data();
    void checkerRefusesWhatTheProgramCannotOpen();
    void badTextIsAnErrorWithItsPosition_data();
    void badTextIsAnErrorWithItsPosition();
    void generatorWritesOnlyWhatBuilds();
};

void TestCourseHostile::linkInTheOutputIsRefusedAndItsTargetKept()
{
    QTemporaryDir source;
    QTemporaryDir output;
    Write(source.path());
    QCOMPARE(BuildInto(source.path(), output.path()).status, 0);
    // The output's LabFiles made a link to the source's own: replacing it must not empty it.
    QVERIFY(QDir(output.filePath(QStringLiteral("LabFiles"))).removeRecursively());
    QCOMPARE(Link(source.filePath(QStringLiteral("LabFiles")),
                  output.filePath(QStringLiteral("LabFiles"))),
             QString());
    const Result result = BuildInto(source.path(), output.path());
    QCOMPARE(result.status, 1);
    QCOMPARE(result.err,
             QStringLiteral("korilo-course build: %1/LabFiles is a symbolic link; the build "
                            "replaces it and must not touch what it points to; remove the link "
                            "or build into another directory\n")
                 .arg(output.path()));
    QCOMPARE(ReadText(source.filePath(QStringLiteral("LabFiles/Task001/data.txt"))),
             QStringLiteral("lab"));
    QVERIFY(QFileInfo(output.filePath(QStringLiteral("LabFiles"))).isSymLink());
}

void TestCourseHostile::outputOverlappingTheSourceIsRefused_data()
{
    QTest::addColumn<QString>("sourceName"); // below the temporary directory
    QTest::addColumn<QString>("outputName");
    QTest::newRow("source named LabFiles built into its parent")
        << QStringLiteral("LabFiles") << QString();
    QTest::newRow("output inside the source")
        << QStringLiteral("course") << QStringLiteral("course/built");
    QTest::newRow("output inside the source's LabFiles")
        << QStringLiteral("course") << QStringLiteral("course/LabFiles");
}

void TestCourseHostile::outputOverlappingTheSourceIsRefused()
{
    QFETCH(QString, sourceName);
    QFETCH(QString, outputName);
    QTemporaryDir dir;
    const QString source = dir.filePath(sourceName);
    const QString output = outputName.isEmpty() ? dir.path() : dir.filePath(outputName);
    Write(source);
    const Result result = BuildInto(source, output);
    QCOMPARE(result.status, 1);
    QCOMPARE(result.err,
             QStringLiteral("korilo-course build: the output directory %1 overlaps the course "
                            "source %2 (one holds the other), so the build could replace the "
                            "source's own files; build into a directory outside the source\n")
                 .arg(QDir::cleanPath(output), source));
    for (const char* file :
         {"course.yaml", "Answers/Answers.txt", "LabFiles/Task001/data.txt", "LabFiles/About.hlp"})
        QVERIFY2(QFile::exists(source + QLatin1Char('/') + QLatin1String(file)), file);
    QVERIFY(!QFile::exists(output + QStringLiteral("/Course.mdb")));
}

void TestCourseHostile::failedBuildLeavesThePreviousCourseWhole()
{
    // A copy fails half-way: a file whose path fits below the source but not below the output.
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("s"));
    const QString output = dir.filePath(QString(250, QLatin1Char('o')));
    Write(source);
    QCOMPARE(BuildInto(source, output).status, 0);
    const auto before = Tables(output + QStringLiteral("/Course.mdb"));
    WriteFile(source + QStringLiteral("/LabFiles/Task001/data.txt"), QStringLiteral("new lab"));
    WriteFile(source + QStringLiteral("/Answers/Task001/data.txt"), QStringLiteral("new answer"));
    QString deep = source + QStringLiteral("/Answers");
    while (deep.size() < 4096 - 260)
        deep += QLatin1Char('/') + QString(200, QLatin1Char('d'));
    WriteFile(deep + QStringLiteral("/f.txt"), QStringLiteral("deep"));
    const Result result = BuildInto(source, output);
    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.startsWith(QStringLiteral("korilo-course build: cannot ")),
             qPrintable(result.err));
    QCOMPARE(ReadText(output + QStringLiteral("/LabFiles/Task001/data.txt")),
             QStringLiteral("lab"));
    QCOMPARE(ReadText(output + QStringLiteral("/Answers/Task001/data.txt")),
             QStringLiteral("answer"));
    QCOMPARE(Tables(output + QStringLiteral("/Course.mdb")), before);
    QCOMPARE(QDir(output).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("Answers"), QStringLiteral("Course.mdb"),
                          QStringLiteral("LabFiles")}));
    // Once the copy can succeed, the new course replaces the old one whole.
    QVERIFY(QDir(source + QStringLiteral("/Answers/") + QString(200, QLatin1Char('d')))
                .removeRecursively());
    QCOMPARE(BuildInto(source, output).status, 0);
    QCOMPARE(ReadText(output + QStringLiteral("/LabFiles/Task001/data.txt")),
             QStringLiteral("new lab"));
    QCOMPARE(ReadText(output + QStringLiteral("/Answers/Task001/data.txt")),
             QStringLiteral("new answer"));
}

void TestCourseHostile::linksInTheSourceAreReported_data()
{
    QTest::addColumn<QString>("link");   // below the source
    QTest::addColumn<QString>("target"); // absolute, or below the source when relative
    QTest::addColumn<QString>("message");
    QTest::newRow("file outside the source")
        << QStringLiteral("LabFiles/Task001/data.txt") << QStringLiteral("/etc/hostname")
        << QStringLiteral("LabFiles/Task001/data.txt: a symbolic link to \"/etc/hostname\", "
                          "outside the course source; put the file itself into the course");
    QTest::newRow("task directory")
        << QStringLiteral("LabFiles/Task002") << QStringLiteral("Shared")
        << QStringLiteral("LabFiles/Task002: a symbolic link to the directory \"%1/Shared\", "
                          "which the build does not follow; put the directory itself there");
    QTest::newRow("link to nothing")
        << QStringLiteral("Answers/extra.txt") << QStringLiteral("gone.txt")
        << QStringLiteral("Answers/extra.txt: a symbolic link to \"%1/gone.txt\", which does not "
                          "exist; remove the link or put its target back");
    QTest::newRow("the whole Answers")
        << QStringLiteral("Answers") << QStringLiteral("/tmp")
        << QStringLiteral("Answers: a symbolic link to \"/tmp\", outside the course source; put "
                          "the file itself into the course");
}

void TestCourseHostile::linksInTheSourceAreReported()
{
    QFETCH(QString, link);
    QFETCH(QString, target);
    QFETCH(QString, message);
    QTemporaryDir source;
    QTemporaryDir output;
    Write(source.path());
    WriteFile(source.filePath(QStringLiteral("Shared/x.txt")), QStringLiteral("x"));
    const QString linkPath = source.filePath(link);
    QFile::remove(linkPath);
    QDir(linkPath).removeRecursively();
    const QString absolute = target.startsWith(QLatin1Char('/')) ? target : source.filePath(target);
    QCOMPARE(Link(absolute, linkPath), QString());
    const Result result = BuildInto(source.path(), output.path());
    QCOMPARE(result.status, 1);
    const QString course = source.filePath(QStringLiteral("course.yaml"));
    QVERIFY2(result.err.split(QLatin1Char('\n'))
                 .contains(course + QStringLiteral(": error: ") + message.arg(source.path())),
             qPrintable(result.err));
    QVERIFY(QDir(output.path()).isEmpty());
}

void TestCourseHostile::linkToAFileInsideTheSourceIsCopiedAsAFile()
{
    QTemporaryDir source;
    QTemporaryDir output;
    Write(source.path());
    const QString data = source.filePath(QStringLiteral("Answers/Task001/data.txt"));
    QVERIFY(QFile::remove(data));
    QCOMPARE(Link(source.filePath(QStringLiteral("LabFiles/Task001/data.txt")), data), QString());
    const Result result = BuildInto(source.path(), output.path());
    QVERIFY2(result.status == 0, qPrintable(result.err));
    const QFileInfo copy(output.filePath(QStringLiteral("Answers/Task001/data.txt")));
    QVERIFY(copy.isFile() && !copy.isSymLink());
    QCOMPARE(ReadText(copy.filePath()), QStringLiteral("lab"));
}

void TestCourseHostile::sourceThatIsNotARegularFileIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("device") << QStringLiteral("device");
    QTest::newRow("FIFO") << QStringLiteral("fifo");
    QTest::newRow("directory") << QStringLiteral("directory");
}

void TestCourseHostile::sourceThatIsNotARegularFileIsRefused()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QString source = dir.filePath(QStringLiteral("course.yaml"));
    if (kind == QLatin1String("device"))
        source = QStringLiteral("/dev/zero");
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(source).constData(), 0600), 0);
    else
        QVERIFY(QDir().mkpath(source));
    const Result result = Run({QStringLiteral("build"), source, QStringLiteral("-o"), dir.path()});
    QCOMPARE(result.status, 1);
    QCOMPARE(result.err, QStringLiteral("%1: error: cannot read the course source: %1 is not a "
                                        "regular file; name a file\n%1: 1 error; Course.mdb not "
                                        "written\n")
                             .arg(source));
}

void TestCourseHostile::aliasBombIsRefused()
{
    QTemporaryDir dir;
    // Each level repeats the one below forty times: 40^4 questions from five lines.
    const auto repeat = [](const char* alias) {
        return QStringList(39, QLatin1String(alias)).join(QStringLiteral(", "));
    };
    const QString source =
        QStringLiteral("course:\n  course_id: BOMB\n  name: Bomb\n  goals: [&g {name: G, "
                       "skills: [&s {name: S, tasks: [&t {name: T, questions: [&q {type: "
                       "multiple_choice, question: Q, answer: 1, choices: [a, b, c, d, e, f, g, "
                       "h, i, j]}, %1]}, %2]}, %3]}, %4]\n")
            .arg(repeat("*q"), repeat("*t"), repeat("*s"), repeat("*g"));
    Write(dir.path(), source);
    const Result result =
        Run({QStringLiteral("build"), dir.filePath(QStringLiteral("course.yaml"))});
    QCOMPARE(result.status, 1);
    const QString first = FirstError(result, dir.path());
    QVERIFY2(first.startsWith(QStringLiteral("course.yaml:")), qPrintable(first));
    QVERIFY2(first.endsWith(QStringLiteral(": error: this alias makes the source stand for more "
                                           "than 2000000 YAML nodes, more than any course holds; "
                                           "write the repeated part out instead of aliasing it")),
             qPrintable(first));
}

void TestCourseHostile::longPrerequisiteChainBuilds()
{
    constexpr int Skills = 60000;
    // Two goals: a goal holds at most 32767 skills.
    QString source = QStringLiteral("course:\n  course_id: CHAIN\n  name: Chain\n  goals:\n");
    source.reserve(Skills * 60);
    for (int skill = 1; skill <= Skills; ++skill) {
        if (skill % (Skills / 2) == 1)
            source += QStringLiteral("    - name: G%1\n      skills:\n").arg(skill);
        // Each skill needs the next: the search goes 60,000 skills deep from the first.
        source += QStringLiteral("        - name: S%1\n").arg(skill);
        if (skill < Skills)
            source += QStringLiteral("          prerequisites: [%1]\n").arg(skill + 1);
    }
    QTemporaryDir dir;
    Write(dir.path(), source);
    const Result result =
        Run({QStringLiteral("build"), dir.filePath(QStringLiteral("course.yaml"))});
    QVERIFY2(result.status == 0, qPrintable(result.err.left(2000)));
    QCOMPARE(Select(dir.filePath(QStringLiteral("Course.mdb")),
                    QStringLiteral("SELECT count(*) FROM PreSkills")),
             QStringList{QString::number(Skills - 1)});
}

void TestCourseHostile::courseIdMustBeARegistryKeyName_data()
{
    QTest::addColumn<QString>("yaml");
    QTest::addColumn<QString>("problem");
    const QString registryKey = QStringLiteral("; a course ID names a registry key, ");
    QTest::newRow("empty") << QStringLiteral("\"\"")
                           << QStringLiteral("is empty; every course needs an ID such as "
                                             "\"LINUXTXT\"");
    QTest::newRow("null") << QStringLiteral("~")
                          << QStringLiteral("is empty; every course needs an ID such as "
                                            "\"LINUXTXT\"");
    QTest::newRow("line break")
        << QStringLiteral("\"AB\\nCD\"")
        << QStringLiteral("holds a control character (such as a line break) at its character 3") +
               registryKey + QStringLiteral("which cannot hold one");
    QTest::newRow("tab") << QStringLiteral("\"A\\tB\"")
                         << QStringLiteral("holds a control character (such as a line break) at "
                                           "its character 2") +
                                registryKey + QStringLiteral("which cannot hold one");
    QTest::newRow("backslash") << QStringLiteral("'X\\Y'")
                               << QStringLiteral("\"X\\Y\" holds a backslash at its character 2") +
                                      registryKey +
                                      QStringLiteral("and a backslash would separate two keys");
    QTest::newRow("settings key")
        << QStringLiteral("Tutor 1.0")
        << QStringLiteral("\"Tutor 1.0\" is the name of the registry key that holds the "
                          "program's own settings; choose another ID");
    QTest::newRow("roster key")
        << QStringLiteral("STUDENTS")
        << QStringLiteral("\"STUDENTS\" is the name of the registry key that holds the "
                          "program's own student rosters; choose another ID");
    QTest::newRow("trailing space")
        << QStringLiteral("\"TEST \"")
        << QStringLiteral("\"TEST \" starts or ends with a space, which a registry key name "
                          "loses; remove the space");
}

void TestCourseHostile::courseIdMustBeARegistryKeyName()
{
    QFETCH(QString, yaml);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    QString source = SourceText();
    source.replace(QStringLiteral("course_id: TEST"), QStringLiteral("course_id: ") + yaml);
    Write(dir.path(), source);
    const Result result =
        Run({QStringLiteral("build"), dir.filePath(QStringLiteral("course.yaml"))});
    QCOMPARE(result.status, 1);
    QCOMPARE(FirstError(result, dir.path()),
             QStringLiteral("course.yaml:11:14: error: Course 1 \"Test course\": CourseID ") +
                 problem);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Course.mdb"))));
}

void TestCourseHostile::checkerRefusesWhatTheProgramCannotOpen_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("message");
    QTest::newRow("NULL course ID")
        << QStringLiteral("UPDATE Course SET CourseID = NULL")
        << QStringLiteral("error: Course 1 \"Test course\": CourseID is empty; every course "
                          "needs an ID such as \"LINUXTXT\"");
    QTest::newRow("empty course ID")
        << QStringLiteral("UPDATE Course SET CourseID = ''")
        << QStringLiteral("error: Course 1 \"Test course\": CourseID is empty; every course "
                          "needs an ID such as \"LINUXTXT\"");
    QTest::newRow("line break in the course ID")
        << QStringLiteral("UPDATE Course SET CourseID = 'A' || char(10) || 'B'")
        << QStringLiteral("error: Course 1 \"Test course\": CourseID holds a control character "
                          "(such as a line break) at its character 2; a course ID names a "
                          "registry key, which cannot hold one");
    QTest::newRow("missing index")
        << QStringLiteral("DROP INDEX Goal_ParentID")
        << QStringLiteral("error: Course.mdb is not a complete course database: it lacks the "
                          "index Goal_ParentID; rebuild it with korilo-course build");
    QTest::newRow("index over other columns")
        << QStringLiteral("DROP INDEX Task_IDIndex; CREATE UNIQUE INDEX Task_IDIndex ON Task "
                          "(Number)")
        << QStringLiteral("error: Course.mdb is not a complete course database: it lacks the "
                          "index Task_IDIndex; rebuild it with korilo-course build");
    QTest::newRow("NUL in a text")
        << QStringLiteral("UPDATE Goal SET Name = 'G' || char(0) || 'x' WHERE ID = 2")
        << QStringLiteral("error: Goal 2 \"G\u0000x\": Name holds a NUL character at its "
                          "character 2, which ends the text for the program; remove it");
}

void TestCourseHostile::checkerRefusesWhatTheProgramCannotOpen()
{
    QFETCH(QString, statement);
    QFETCH(QString, message);
    QTemporaryDir dir;
    Write(dir.path());
    QCOMPARE(Run({QStringLiteral("build"), dir.filePath(QStringLiteral("course.yaml"))}).status, 0);
    for (const QString& part : statement.split(QStringLiteral("; ")))
        Execute(dir.filePath(QStringLiteral("Course.mdb")), part);
    const Result result = Run({QStringLiteral("check"), dir.path()});
    QCOMPARE(result.status, 1);
    QCOMPARE(FirstError(result, dir.path()), message);
}

void TestCourseHostile::badTextIsAnErrorWithItsPosition_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("message");
    QTest::newRow("Latin-1 byte")
        << QByteArray("name: G2") << QByteArray("name: G\xfc")
        << QStringLiteral("course.yaml:33:14: error: the byte 0xFC, which is not UTF-8; save the "
                          "source as UTF-8 text without it");
    QTest::newRow("NUL byte")
        << QByteArray("name: T4")
        << QByteArray("name: T\0"
                      "4",
                      9)
        << QStringLiteral("course.yaml:37:22: error: a NUL character; save the source as UTF-8 "
                          "text without it");
    QTest::newRow("cut sequence after a character")
        << QByteArray("name: S3") << QByteArray("name: \xc3\xbc\xe2\x82")
        << QStringLiteral("course.yaml:35:18: error: the byte 0xE2, which is not UTF-8; save the "
                          "source as UTF-8 text without it");
    QTest::newRow("escaped NUL")
        << QByteArray("question: Is this a test?") << QByteArray("question: \"Is\\0 this?\"")
        << QStringLiteral("course.yaml:26:29: error: the text holds a NUL character at its "
                          "character 3; remove it");
}

void TestCourseHostile::badTextIsAnErrorWithItsPosition()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, message);
    QTemporaryDir dir;
    Write(dir.path());
    QByteArray source = SourceText().toUtf8();
    QVERIFY(source.contains(from));
    source.replace(from, to);
    WriteBytes(dir.filePath(QStringLiteral("course.yaml")), source);
    const Result result =
        Run({QStringLiteral("build"), dir.filePath(QStringLiteral("course.yaml"))});
    QCOMPARE(result.status, 1);
    QCOMPARE(FirstError(result, dir.path()), message);
}

void TestCourseHostile::generatorWritesOnlyWhatBuilds()
{
    QTemporaryDir dir;
    const Result refused = Run({QStringLiteral("generate"), dir.path(),
                                QStringLiteral("--questions"), QStringLiteral("1000")});
    QCOMPARE(refused.status, 1);
    QCOMPARE(refused.err,
             QStringLiteral("korilo-course generate: impossible sizes: 1000 tasks with 1000 "
                            "questions each make 1000000 questions, more than the 32767 a course "
                            "holds; give at most 32 questions per task or fewer tasks\n"));
    QVERIFY(QDir(dir.path()).isEmpty());
    // At the limit the course builds.
    const Result generated =
        Run({QStringLiteral("generate"), dir.path(), QStringLiteral("--goals"), QStringLiteral("1"),
             QStringLiteral("--skills"), QStringLiteral("1"), QStringLiteral("--tasks"),
             QStringLiteral("32"), QStringLiteral("--questions"), QStringLiteral("1000")});
    QCOMPARE(generated.status, 0);
    const Result built =
        Run({QStringLiteral("build"), dir.filePath(QStringLiteral("course.yaml"))});
    QVERIFY2(built.status == 0, qPrintable(built.err.left(2000)));
    QVERIFY(built.out.endsWith(QStringLiteral("1 goals, 1 skills, 32 tasks, 32000 questions\n")));
}

QTEST_GUILESS_MAIN(TestCourseHostile)
#include "tst_CourseHostile.moc"

#include "CourseSourceFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace CourseSourceFixture;

namespace {

// Messages name the source by the path given on the command line; tests compare without the
// temporary directory.
QStringList Lines(const QString& text, const QTemporaryDir& dir)
{
    QString shortened = text;
    shortened.replace(dir.path() + QLatin1Char('/'), QString());
    return shortened.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

const QString Cycle = QStringLiteral(
    "course.yaml:31:27: error: prerequisites form a cycle: Skill 1 \"S1\" -> Skill 2 \"S2\" -> "
    "Skill 1 \"S1\" (each needs the next first); remove one of these prerequisites");

} // namespace

// The checks of korilo-course: each broken source or database gives a message that names the
// place (file:line:column, or the row), lists every error, and ends with status 1.
class TestCourseCheck : public QObject
{
    Q_OBJECT

private slots:
    void brokenSourceIsRefused_data();
    void brokenSourceIsRefused();
    void everyErrorIsListed();
    void brokenDatabaseIsReported_data();
    void brokenDatabaseIsReported();
    void hostileDatabaseGivesAClearMessage_data();
    void hostileDatabaseGivesAClearMessage();
    void goodCourseChecksClean();
    void linksOnTheCoursesSideAreReported_data();
    void linksOnTheCoursesSideAreReported();
    void wellFormedKeyStringsPass();
    void commandLineMistakesShowTheUsage_data();
    void commandLineMistakesShowTheUsage();
};

void TestCourseCheck::brokenSourceIsRefused_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("removeFile");
    QTest::addColumn<QString>("message");

    const QString longName(101, QLatin1Char('x'));
    QTest::newRow("missing lab data file")
        << QString() << QString() << QStringLiteral("LabFiles/Task001/data.txt")
        << QStringLiteral("course.yaml:22:29: error: Task 1 \"T1\", Datafile 1 \"data.txt\": the "
                          "lab data file \"LabFiles/Task001/data.txt\" is missing; put it there "
                          "or correct the name");
    QTest::newRow("missing help file")
        << QString() << QString() << QStringLiteral("LabFiles/About.hlp")
        << QStringLiteral("course.yaml:11:3: error: Course 1 \"Test course\": the help file "
                          "\"LabFiles/About.hlp\" is missing; every course needs one");
    QTest::newRow(".. in a task file")
        << QStringLiteral("task_file: Task001/Lab.htm") << QStringLiteral("task_file: ../Lab.htm")
        << QString()
        << QStringLiteral("course.yaml:20:26: error: Task 1 \"T1\": TaskFile \"../Lab.htm\" "
                          "contains \"..\" and could leave LabFiles; remove the \"..\"");
    QTest::newRow("absolute cleanup pattern")
        << QStringLiteral("\"*.bak\"") << QStringLiteral("\"/tmp/*.bak\"") << QString()
        << QStringLiteral("course.yaml:9:5: error: Cleanup 1 \"/tmp/*.bak\": FileSpec "
                          "\"/tmp/*.bak\" is an absolute path; write it relative to the lab "
                          "directory");
    QTest::newRow("task ID 1024")
        << QStringLiteral("            - name: T4")
        << QStringLiteral("            - id: 1024\n              name: T4") << QString()
        << QStringLiteral("course.yaml:37:19: error: Task 1024 \"T4\": the ID must be below 1024 "
                          "(lab files are keyed by data file ID × 1024 + task ID); give it a "
                          "smaller ID");
    QTest::newRow("prerequisite cycle")
        << QStringLiteral("        - name: S1\n")
        << QStringLiteral("        - name: S1\n          prerequisites: [S2]\n") << QString()
        << Cycle;
    QTest::newRow("unknown prerequisite name")
        << QStringLiteral("[S1]") << QStringLiteral("[S9]") << QString()
        << QStringLiteral("course.yaml:30:27: error: no skill is named \"S9\"; write the name of "
                          "a skill of this course, or its ID");
    QTest::newRow("unknown prerequisite ID")
        << QStringLiteral("[S1]") << QStringLiteral("[99]") << QString()
        << QStringLiteral("course.yaml:30:27: error: PreSkills 1: Skill 99 does not exist; name "
                          "an existing Skill");
    QTest::newRow("duplicate ID")
        << QStringLiteral("    - name: G") << QStringLiteral("    - id: 5\n      name: G")
        << QString()
        << QStringLiteral("course.yaml:34:11: error: Goal 5 \"G2\": ID 5 is already used by "
                          "Goal 5 \"G1\"; IDs must be unique within a table, give one of them "
                          "another ID");
    QTest::newRow("YAML syntax error")
        << QStringLiteral("  version: \"2\"") << QStringLiteral("  version: [\"2\"") << QString()
        << QStringLiteral("course.yaml:14:3: error: YAML syntax error: end of sequence flow not "
                          "found");
    QTest::newRow("unknown key")
        << QStringLiteral("  version:") << QStringLiteral("  versoin:") << QString()
        << QStringLiteral("course.yaml:13:3: error: unknown key \"versoin\" in the course; the "
                          "keys are: id, course_id, name, version, context_id, workbooks, goals");
    QTest::newRow("wrong type")
        << QStringLiteral("Is this a test?\n                  answer: true")
        << QStringLiteral("Is this a test?\n                  answer: maybe") << QString()
        << QStringLiteral("course.yaml:27:27: error: \"answer\" of a question must be true or "
                          "false");
    QTest::newRow("missing required key")
        << QStringLiteral("  name: Test course\n") << QString() << QString()
        << QStringLiteral("course.yaml:11:3: error: the course lacks the required key \"name\"");
    QTest::newRow("choice out of range")
        << QStringLiteral("true_false\n                  question: Is this a test?\n"
                          "                  answer: true")
        << QStringLiteral("multiple_choice\n                  question: Is this a test?\n"
                          "                  answer: 3\n                  choices: [a, b]")
        << QString()
        << QStringLiteral("course.yaml:27:27: error: Question 1: the answer must be the position "
                          "of a choice, from 1 to 2");
    const QString platformFile = QStringLiteral("    file: featherpad\n");
    QTest::newRow("malformed save keys")
        << platformFile << platformFile + QStringLiteral("    save_keys: \"^s,^(s\"\n") << QString()
        << QStringLiteral("course.yaml:5:16: error: Platform 1 \"Editor\": SaveKeys: Malformed key "
                          "string \"^(s\" at position 2: unbalanced parentheses");
    QTest::newRow("malformed quit keys")
        << platformFile << platformFile + QStringLiteral("    quit_keys: \"%{F4\"\n") << QString()
        << QStringLiteral("course.yaml:5:16: error: Platform 1 \"Editor\": QuitKeys: Malformed key "
                          "string \"%{F4\" at position 2: unbalanced braces");
    QTest::newRow("malformed open keys")
        << platformFile << platformFile + QStringLiteral("    open_keys: \"^o+\"\n") << QString()
        << QStringLiteral("course.yaml:5:16: error: Platform 1 \"Editor\": OpenKeys: Malformed key "
                          "string \"^o+\" at position 3: a modifier with nothing after it");
    QTest::newRow("text too long")
        << QStringLiteral("name: T4") << QStringLiteral("name: ") + longName << QString()
        << QStringLiteral("course.yaml:37:21: error: Task 4 \"%1\": Name has 101 characters; the "
                          "column holds at most 100, shorten it")
               .arg(longName);
}

void TestCourseCheck::brokenSourceIsRefused()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, removeFile);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QString source = SourceText();
    if (!from.isEmpty()) {
        QVERIFY(source.contains(from));
        source.replace(from, to);
    }
    Write(dir.path(), source);
    if (!removeFile.isEmpty())
        QVERIFY(QFile::remove(dir.filePath(removeFile)));
    const Result result =
        Run({QStringLiteral("build"), dir.filePath(QStringLiteral("course.yaml"))});
    QCOMPARE(result.status, 1);
    QVERIFY(result.out.isEmpty());
    const QStringList lines = Lines(result.err, dir);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.first(), message);
    QCOMPARE(lines.last(), QStringLiteral("course.yaml: 1 error; Course.mdb not written"));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Course.mdb"))));
}

void TestCourseCheck::everyErrorIsListed()
{
    QTemporaryDir dir;
    QString source = SourceText();
    source.replace(QStringLiteral("task_file: Task001/Lab.htm"), QStringLiteral("task_file: /x"));
    source.replace(QStringLiteral("[S1]"), QStringLiteral("[S9]"));
    source.replace(QStringLiteral("\"*.bak\""), QStringLiteral("\"../*.bak\""));
    Write(dir.path(), source);
    const Result result =
        Run({QStringLiteral("build"), dir.filePath(QStringLiteral("course.yaml"))});
    QCOMPARE(result.status, 1);
    const QStringList lines = Lines(result.err, dir);
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines[0].startsWith(QStringLiteral("course.yaml:30:27: error: no skill")));
    QVERIFY(lines[1].startsWith(QStringLiteral("course.yaml:20:26: error: Task 1")));
    QVERIFY(lines[2].startsWith(QStringLiteral("course.yaml:9:5: error: Cleanup 1")));
    QCOMPARE(lines[3], QStringLiteral("course.yaml: 3 errors; Course.mdb not written"));
}

void TestCourseCheck::brokenDatabaseIsReported_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("removeFile");
    QTest::addColumn<QString>("message");

    QTest::newRow("NumChildren mismatch")
        << QStringLiteral("UPDATE Goal SET NumChildren = 5 WHERE ID = 1") << QString()
        << QStringLiteral("error: Goal 1 \"G1\": NumChildren is 5 but should be 2 (counted from "
                          "the rows below it); set it to 2 or rebuild the course");
    QTest::newRow("orphan task")
        << QStringLiteral("UPDATE Task SET ParentID = 77 WHERE ID = 4") << QString()
        << QStringLiteral("error: Task 4 \"T4\": ParentID 77 names no row of Skill; make it the "
                          "ID of an existing Skill");
    QTest::newRow("shared lab directory")
        << QStringLiteral("UPDATE Task SET Number = 1 WHERE ID = 2") << QString()
        << QStringLiteral("error: Task 2 \"T2\": Number 1 is also the Number of Task 1 \"T1\", "
                          "so both would use the lab directory Task001; number tasks through "
                          "the whole course");
    QTest::newRow("journal row")
        << QStringLiteral("UPDATE Student SET Inited = -1") << QString()
        << QStringLiteral("error: Student row: Inited must be false in a course database, or "
                          "every journal copied from it is refused; set it to 0");
    QTest::newRow("unknown question type")
        << QStringLiteral("UPDATE Question SET Type = 7") << QString()
        << QStringLiteral("error: Question 1: Type 7 is unknown; use 1 (true/false), 2 (multiple "
                          "choice) or 3 (short answer)");
    QTest::newRow("missing answers document")
        << QString() << QStringLiteral("Answers/Answers.txt")
        << QStringLiteral("error: Course 1 \"Test course\": the answers document "
                          "\"Answers/Answers.txt\" is missing; every course needs one");
    QTest::newRow("missing answer data file")
        << QString() << QStringLiteral("Answers/Task001/data.txt")
        << QStringLiteral("error: Task 1 \"T1\", Datafile 1 \"data.txt\": the answer data file "
                          "\"Answers/Task001/data.txt\" is missing; put it there or correct the "
                          "name");
    QTest::newRow("malformed close keys")
        << QStringLiteral("UPDATE Platform SET CloseKeys = '^w,{FOO}'") << QString()
        << QStringLiteral("error: Platform 1 \"Editor\": CloseKeys: Malformed key string "
                          "\"{FOO}\" at position 2: unknown key name FOO");
    QTest::newRow("key string too long")
        << QStringLiteral("UPDATE Platform SET SaveKeys = '%1'").arg(QString(160, u'a'))
        << QString()
        << QStringLiteral("error: Platform 1 \"Editor\": SaveKeys has 160 characters; the "
                          "column holds at most 100, shorten it");
    QTest::newRow("key string sends too many strokes")
        << QStringLiteral("UPDATE Platform SET SaveKeys = '%1'")
               .arg(QStringList(11, QStringLiteral("{a 1000}")).join(u','))
        << QString()
        << QStringLiteral("error: Platform 1 \"Editor\": SaveKeys would send 11000 key strokes; "
                          "the program refuses more than 10000, send fewer");
    QTest::newRow("path leaving the course")
        << QStringLiteral("UPDATE Datafile SET File = 'a/../../b.txt'") << QString()
        << QStringLiteral("error: Datafile 1 \"data.txt\": File \"a/../../b.txt\" contains \"..\" "
                          "and could leave the task's directories; remove the \"..\"");
}

void TestCourseCheck::brokenDatabaseIsReported()
{
    QFETCH(QString, statement);
    QFETCH(QString, removeFile);
    QFETCH(QString, message);
    QTemporaryDir dir;
    Write(dir.path());
    QCOMPARE(Run({QStringLiteral("build"), dir.filePath(QStringLiteral("course.yaml"))}).status, 0);
    if (!statement.isEmpty())
        Execute(dir.filePath(QStringLiteral("Course.mdb")), statement);
    if (!removeFile.isEmpty())
        QVERIFY(QFile::remove(dir.filePath(removeFile)));
    const Result result = Run({QStringLiteral("check"), dir.path()});
    QCOMPARE(result.status, 1);
    QVERIFY(result.out.isEmpty());
    const QStringList lines = Lines(result.err, dir);
    QVERIFY2(lines.contains(message), qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY(lines.last().startsWith(QStringLiteral("Course.mdb: ")));
    QVERIFY(lines.last().endsWith(lines.size() == 2 ? QStringLiteral(": 1 error")
                                                    : QStringLiteral(" errors")));
}

void TestCourseCheck::hostileDatabaseGivesAClearMessage_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");

    const QString notSqlite = QStringLiteral(
        "error: Course.mdb is not a course database: the file is not an SQLite database");
    const QString noTable = QStringLiteral(
        "error: Course.mdb is not a complete course database: it lacks the table Choice; "
        "rebuild it with korilo-course build");
    const QString noColumn = QStringLiteral(
        "error: Course.mdb: cannot read table Cleanup (no such column: FileSpec); it is not a "
        "complete course database, rebuild it with korilo-course build");
    const QString noFile = QStringLiteral("error: Course.mdb: no such file");
    for (const QString& command : {QStringLiteral("check"), QStringLiteral("dump")}) {
        const QByteArray c = command.toLatin1();
        QTest::newRow(c + " text file") << command << QStringLiteral("text") << notSqlite;
        QTest::newRow(c + " missing table") << command << QStringLiteral("table") << noTable;
        QTest::newRow(c + " missing column") << command << QStringLiteral("column") << noColumn;
        QTest::newRow(c + " no database") << command << QStringLiteral("none") << noFile;
    }
}

void TestCourseCheck::hostileDatabaseGivesAClearMessage()
{
    QFETCH(QString, command);
    QFETCH(QString, damage);
    QFETCH(QString, message);
    QTemporaryDir dir;
    Write(dir.path());
    const QString db = dir.filePath(QStringLiteral("Course.mdb"));
    QCOMPARE(Run({QStringLiteral("build"), dir.filePath(QStringLiteral("course.yaml"))}).status, 0);
    if (damage == QLatin1String("text")) {
        QFile::remove(db);
        WriteFile(db, QStringLiteral("This is not a database, just some text.\n").repeated(200));
    } else if (damage == QLatin1String("table")) {
        Execute(db, QStringLiteral("DROP TABLE Choice"));
    } else if (damage == QLatin1String("column")) {
        Execute(db, QStringLiteral("ALTER TABLE Cleanup DROP COLUMN FileSpec"));
    } else {
        QFile::remove(db);
    }
    const Result result = Run({command, command == QLatin1String("dump") ? db : dir.path()});
    QCOMPARE(result.status, 1);
    QVERIFY(result.out.isEmpty());
    QCOMPARE(Lines(result.err, dir).first(), message);
}

void TestCourseCheck::goodCourseChecksClean()
{
    QTemporaryDir dir;
    Write(dir.path());
    QCOMPARE(Run({QStringLiteral("build"), dir.filePath(QStringLiteral("course.yaml"))}).status, 0);
    const Result result = Run({QStringLiteral("check"), dir.path()});
    QCOMPARE(result.status, 0);
    QVERIFY(result.err.isEmpty());
    QCOMPARE(Lines(result.out, dir),
             QStringList{QStringLiteral("Course.mdb: OK, course TEST \"Test course\": 2 goals, 3 "
                                        "skills, 4 tasks, 1 questions")});
}

void TestCourseCheck::linksOnTheCoursesSideAreReported_data()
{
    QTest::addColumn<QString>("entry"); // replaced by a link to a copy outside the course
    QTest::newRow("lab data file") << QStringLiteral("LabFiles/Task001/data.txt");
    QTest::newRow("task directory") << QStringLiteral("LabFiles/Task001");
    QTest::newRow("answer directory") << QStringLiteral("Answers/Task001");
}

// The program refuses links in a course, so the check names each one.
void TestCourseCheck::linksOnTheCoursesSideAreReported()
{
    QFETCH(QString, entry);
    QTemporaryDir dir;
    QTemporaryDir outside;
    Write(dir.path());
    QCOMPARE(Run({QStringLiteral("build"), dir.filePath(QStringLiteral("course.yaml"))}).status, 0);
    const QString moved = outside.filePath(QStringLiteral("moved"));
    QVERIFY(QDir().rename(dir.filePath(entry), moved));
    QVERIFY(QFile::link(moved, dir.filePath(entry)));
    const Result result = Run({QStringLiteral("check"), dir.path()});
    QCOMPARE(result.status, 1);
    const QStringList lines = Lines(result.err, dir);
    QCOMPARE(lines.first(), QStringLiteral("error: \"%1\" is a symbolic link, which the program "
                                           "refuses; put the file or directory itself there")
                                .arg(entry));
    QCOMPARE(lines.size(), 2);
}

void TestCourseCheck::wellFormedKeyStringsPass()
{
    QTemporaryDir dir;
    QString source = SourceText();
    source.replace(QStringLiteral("    file: featherpad\n"),
                   QStringLiteral("    file: featherpad\n"
                                  "    open_keys: \"^o\"\n"
                                  "    close_keys: \"^w,,{ESC}\"\n"
                                  "    save_keys: \"^s,{ENTER},%(fs),{TAB 3}\"\n"
                                  "    quit_keys: \"%{F4},{} 2},{{}{(},~\"\n"));
    Write(dir.path(), source);
    const Result result =
        Run({QStringLiteral("build"), dir.filePath(QStringLiteral("course.yaml"))});
    QVERIFY2(result.err.isEmpty(), qPrintable(result.err));
    QCOMPARE(result.status, 0);
    QCOMPARE(Run({QStringLiteral("check"), dir.path()}).status, 0);
}

void TestCourseCheck::commandLineMistakesShowTheUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("nothing") << QStringList();
    QTest::newRow("unknown command") << QStringList{QStringLiteral("compile"), QStringLiteral("x")};
    QTest::newRow("build without source") << QStringList{QStringLiteral("build")};
    QTest::newRow("bad option") << QStringList{QStringLiteral("build"), QStringLiteral("a.yaml"),
                                               QStringLiteral("-x"), QStringLiteral("d")};
    QTest::newRow("generate with a bad size")
        << QStringList{QStringLiteral("generate"), QStringLiteral("d"), QStringLiteral("--tasks"),
                       QStringLiteral("many")};
}

void TestCourseCheck::commandLineMistakesShowTheUsage()
{
    QFETCH(QStringList, arguments);
    const Result result = Run(arguments);
    QCOMPARE(result.status, 2);
    QVERIFY(result.out.isEmpty());
    QVERIFY(
        result.err.contains(QStringLiteral("usage: korilo-course build <course.yaml> [-o <dir>]")));
}

QTEST_GUILESS_MAIN(TestCourseCheck)
#include "tst_CourseCheck.moc"

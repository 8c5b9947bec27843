#include "CourseSourceFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace CourseSourceFixture;
using namespace Qt::Literals::StringLiterals;

namespace {

QStringList Lines(const QString& text, const QTemporaryDir& dir)
{
    QString shortened = text;
    shortened.replace(dir.path() + QLatin1Char('/'), QString());
    return shortened.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The fixture's task T1 with the given checks (a YAML flow list), on line 28 of the source.
QString WithChecks(const QString& checks)
{
    QString source = SourceText();
    const QString before = u"            - name: T2\n"_s;
    source.replace(before, u"              checks: "_s + checks + u"\n"_s + before);
    return source;
}

void WriteProgram(const QString& path, bool executable)
{
    WriteFile(path, u"#!/bin/sh\necho fine\n"_s);
    QFile file(path);
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

} // namespace

// The checks key of a task in course.yaml: every kind compiles into the LabCheck table and dumps
// back as written; each mistake is refused with its place and what to change; a course built
// before checks existed still checks clean. And check warns of a platform program that is not
// there, which no lab could start.
class TestCourseLabChecks : public QObject
{
    Q_OBJECT

private slots:
    void everyKindBuildsAndDumpsBack();
    void brokenCheckIsRefused_data();
    void brokenCheckIsRefused();
    void unknownKindInADatabaseIsReported();
    void courseWithoutTheCheckTableIsValid();
    void platformProgramThatIsNotThereIsReported_data();
    void platformProgramThatIsNotThereIsReported();
};

void TestCourseLabChecks::everyKindBuildsAndDumpsBack()
{
    QTemporaryDir dir;
    const QString checks = uR"([{same_as_answer: data.txt, ignore_line_endings: false},
                       {contains: "regex:^l.b$", file: data.txt, hint: "Write lab."},
                       {lacks: answer, file: data.txt}, {exists: copy.txt}, {missing: old.txt},
                       {command: [Checks/ok.sh, data.txt, "two words"], timeout: 3}])"_s;
    Write(dir.path(), WithChecks(checks));
    WriteProgram(dir.filePath(u"LabFiles/Checks/ok.sh"_s), true);
    const Result built = Run({u"build"_s, dir.filePath(u"course.yaml"_s)});
    QVERIFY2(built.status == 0, qPrintable(built.err));
    const QString database = dir.filePath(u"Course.mdb"_s);
    QCOMPARE(
        Select(database, u"SELECT ID, TaskID, Number, Kind, File, Text, Hint, "
                         "IgnoreLineEndings, IgnoreTrailingSpaces, TimeLimit FROM LabCheck "
                         "ORDER BY ID"_s),
        (QStringList{u"1|1|1|same_as_answer|data.txt|||0|-1|10"_s,
                     u"2|1|2|contains|data.txt|regex:^l.b$|Write lab.|-1|-1|10"_s,
                     u"3|1|3|lacks|data.txt|answer||-1|-1|10"_s,
                     u"4|1|4|exists|copy.txt|||-1|-1|10"_s, u"5|1|5|missing|old.txt|||-1|-1|10"_s,
                     u"6|1|6|command|Checks/ok.sh|[\"data.txt\",\"two words\"]||-1|-1|3"_s}));
    QCOMPARE(Run({u"check"_s, dir.path()}).status, 0);
    const Result dumped = Run({u"dump"_s, database});
    QCOMPARE(dumped.status, 0);
    QVERIFY2(
        dumped.out.contains(
            u"              checks:\n"
            "                - {id: 1, same_as_answer: \"data.txt\", ignore_line_endings: false}\n"
            "                - {id: 2, contains: \"regex:^l.b$\", file: \"data.txt\", hint: "
            "\"Write lab.\"}\n"
            "                - {id: 3, lacks: \"answer\", file: \"data.txt\"}\n"
            "                - {id: 4, exists: \"copy.txt\"}\n"
            "                - {id: 5, missing: \"old.txt\"}\n"
            "                - {id: 6, command: [\"Checks/ok.sh\", \"data.txt\", \"two words\"], "
            "timeout: 3}\n"_s),
        qPrintable(dumped.out));
    // The dump builds the same table again.
    QTemporaryDir again;
    Write(again.path(), dumped.out);
    WriteProgram(again.filePath(u"LabFiles/Checks/ok.sh"_s), true);
    QCOMPARE(Run({u"build"_s, again.filePath(u"course.yaml"_s)}).status, 0);
    QCOMPARE(Select(again.filePath(u"Course.mdb"_s), u"SELECT * FROM LabCheck ORDER BY ID"_s),
             Select(database, u"SELECT * FROM LabCheck ORDER BY ID"_s));
}

void TestCourseLabChecks::brokenCheckIsRefused_data()
{
    QTest::addColumn<QString>("checks");
    QTest::addColumn<QString>("message");

    const QString at = u"course.yaml:28:"_s;
    const QString kinds = u"same_as_answer, contains, lacks, exists, missing, command"_s;
    QTest::newRow("two kinds") << u"[{contains: x, exists: y, file: data.txt}]"_s
                               << at + u"24: error: a check needs exactly one of the keys "_s +
                                      kinds + u"; it has contains, exists"_s;
    QTest::newRow("no kind") << u"[{file: data.txt}]"_s
                             << at + u"24: error: a check needs exactly one of the keys "_s +
                                    kinds + u"; it has none"_s;
    QTest::newRow("contains without a file")
        << u"[{contains: lab}]"_s << at + u"24: error: a check lacks the required key \"file\""_s;
    QTest::newRow("a file that is no data file of the task")
        << u"[{contains: lab, file: other.txt}]"_s
        << at + u"46: error: Task 1 \"T1\", check 1: \"other.txt\" is no data file of the task; "
                "check one of the task's datafiles"_s;
    QTest::newRow("an expression that does not compile")
        << u"[{contains: \"regex:(lab\", file: data.txt}]"_s
        << at + u"35: error: Task 1 \"T1\", check 1: the regular expression \"(lab\" does not "
                "compile: missing closing parenthesis (at its character 5)"_s;
    QTest::newRow("nothing to look for")
        << u"[{lacks: \"\", file: data.txt}]"_s
        << at + u"32: error: Task 1 \"T1\", check 1: the text to look for is empty"_s;
    QTest::newRow("a path out of the task directory")
        << u"[{exists: ../other/data.txt}]"_s
        << at + u"33: error: Task 1 \"T1\", check 1: the file \"../other/data.txt\" contains "
                "\"..\" and could leave the task directory; remove the \"..\""_s;
    QTest::newRow("an absolute path") << u"[{missing: /etc/passwd}]"_s
                                      << at + u"34: error: Task 1 \"T1\", check 1: the file "
                                              "\"/etc/passwd\" is an absolute path; write it "
                                              "relative to the task directory"_s;
    QTest::newRow("a missing program")
        << u"[{command: [Checks/none.sh, data.txt]}]"_s
        << at + u"34: error: Task 1 \"T1\", check 1: the program \"LabFiles/Checks/none.sh\" is "
                "missing; put it there or correct the name"_s;
    QTest::newRow("a program that cannot run")
        << u"[{command: [Checks/plain.sh]}]"_s
        << at + u"34: error: Task 1 \"T1\", check 1: the program \"LabFiles/Checks/plain.sh\" is "
                "not executable; chmod +x it"_s;
    QTest::newRow("a program outside LabFiles")
        << u"[{command: [../../bin/sh]}]"_s
        << at + u"34: error: Task 1 \"T1\", check 1: the program \"../../bin/sh\" contains "
                "\"..\" and could leave LabFiles; remove the \"..\""_s;
    QTest::newRow("a command that is no list")
        << u"[{command: Checks/ok.sh}]"_s
        << at + u"34: error: \"command\" of a check must be a list of the program (below "
                "LabFiles) and its arguments, such as [Checks/check-title, letter.odt]"_s;
    QTest::newRow("a time limit of 0")
        << u"[{command: [Checks/ok.sh], timeout: 0}]"_s
        << at + u"59: error: \"timeout\" of a check must be a whole number from 1 to 600"_s;
    QTest::newRow("a time limit on a file check")
        << u"[{exists: data.txt, timeout: 5}]"_s
        << at + u"52: error: the key \"timeout\" does not belong to a check of kind exists"_s;
    QTest::newRow("a line ending option on a contains check")
        << u"[{contains: lab, file: data.txt, ignore_line_endings: false}]"_s
        << at + u"77: error: the key \"ignore_line_endings\" does not belong to a check of kind "
                "contains"_s;
    QTest::newRow("a same_as_answer check without an answer file")
        << u"[{same_as_answer: data.txt}]"_s
        // One line less: the datafile entry's answer: true is gone.
        << u"course.yaml:27:41: error: Task 1 \"T1\", check 1: \"data.txt\" has no answer file; "
           u"give the "
           "task's datafile entry answer: true and put the file in Answers/Task001/"_s;
}

void TestCourseLabChecks::brokenCheckIsRefused()
{
    QFETCH(QString, checks);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QString source = WithChecks(checks);
    if (QString::fromLatin1(QTest::currentDataTag()).contains(u"without an answer file"_s))
        source.replace(u"                  answer: true\n              questions"_s,
                       u"              questions"_s);
    Write(dir.path(), source);
    WriteProgram(dir.filePath(u"LabFiles/Checks/ok.sh"_s), true);
    WriteProgram(dir.filePath(u"LabFiles/Checks/plain.sh"_s), false);
    const Result result = Run({u"build"_s, dir.filePath(u"course.yaml"_s)});
    QCOMPARE(result.status, 1);
    const QStringList lines = Lines(result.err, dir);
    QVERIFY2(lines.size() == 2, qPrintable(result.err));
    QCOMPARE(lines.first(), message);
    QCOMPARE(lines.last(), u"course.yaml: 1 error; Course.mdb not written"_s);
}

void TestCourseLabChecks::unknownKindInADatabaseIsReported()
{
    QTemporaryDir dir;
    Write(dir.path(), WithChecks(u"[{exists: data.txt}]"_s));
    QCOMPARE(Run({u"build"_s, dir.filePath(u"course.yaml"_s)}).status, 0);
    Execute(dir.filePath(u"Course.mdb"_s), u"UPDATE LabCheck SET Kind = 'resembles'"_s);
    const Result result = Run({u"check"_s, dir.path()});
    QCOMPARE(result.status, 1);
    QCOMPARE(Lines(result.err, dir),
             (QStringList{u"error: Task 1 \"T1\", check 1: Kind \"resembles\" is unknown; use "
                          "same_as_answer, contains, lacks, exists, missing or command"_s,
                          u"Course.mdb: 1 error"_s}));
}

void TestCourseLabChecks::courseWithoutTheCheckTableIsValid()
{
    QTemporaryDir dir;
    Write(dir.path());
    QCOMPARE(Run({u"build"_s, dir.filePath(u"course.yaml"_s)}).status, 0);
    const QString database = dir.filePath(u"Course.mdb"_s);
    Execute(database, u"DROP TABLE LabCheck"_s);
    Execute(database, u"DROP TABLE LabCheckRun"_s);
    const Result checked = Run({u"check"_s, dir.path()});
    QVERIFY2(checked.status == 0, qPrintable(checked.err));
    const Result dumped = Run({u"dump"_s, database});
    QCOMPARE(dumped.status, 0);
    QVERIFY(!dumped.out.contains(u"checks:"_s));
}

void TestCourseLabChecks::platformProgramThatIsNotThereIsReported_data()
{
    QTest::addColumn<QString>("platform"); // the platform's keys after its name; BIN: a directory
    QTest::addColumn<QString>("warning");  // "" for none; messages name BIN relative to the course

    const QString head = u"warning: platform \"Editor\": its program "_s;
    QTest::newRow("installed") << u"file: tool\n    def_path: BIN"_s << QString();
    QTest::newRow("not in its directory")
        << u"file: gone\n    def_path: BIN"_s
        << head + u"BIN/gone does not exist or cannot be run on this machine, so its labs cannot "
                  "start here"_s;
    QTest::newRow("not executable")
        << u"file: plain\n    def_path: BIN"_s
        << head + u"BIN/plain does not exist or cannot be run on this machine, so its labs "
                  "cannot start here"_s;
    QTest::newRow("not in PATH")
        << u"file: korilo-no-such-program"_s
        << head + u"korilo-no-such-program is not in PATH on this machine, so its labs cannot "
                  "start here"_s;
    QTest::newRow("in the task's lab directory")
        << u"file: lab.sh\n    special: TaskDir"_s
        << head + u"LabFiles/Task001/lab.sh (special TaskDir) does not exist or cannot be run, so "
                  "the labs of Task 1 \"T1\" cannot start"_s;
}

void TestCourseLabChecks::platformProgramThatIsNotThereIsReported()
{
    QFETCH(QString, platform);
    QFETCH(QString, warning);
    QTemporaryDir dir;
    const QString bin = dir.filePath(u"bin"_s);
    WriteProgram(bin + u"/tool"_s, true);
    WriteProgram(bin + u"/plain"_s, false);
    QString source = SourceText();
    source.replace(u"    file: featherpad\n"_s,
                   u"    "_s + QString(platform).replace(u"BIN"_s, bin) + u"\n"_s);
    source.replace(u"              task_file: Task001/Lab.htm\n"_s,
                   u"              task_file: Task001/Lab.htm\n"
                   "              platforms: [{platform: Editor}]\n"_s);
    Write(dir.path(), source);
    QCOMPARE(Run({u"build"_s, dir.filePath(u"course.yaml"_s)}).status, 0);
    const Result checked = Run({u"check"_s, dir.path()});
    QCOMPARE(checked.status, 0);
    QStringList lines = Lines(checked.out, dir);
    QVERIFY(lines.takeFirst().startsWith(u"Course.mdb: OK"_s));
    QCOMPARE(lines, warning.isEmpty() ? QStringList()
                                      : QStringList{QString(warning).replace(u"BIN"_s, u"bin"_s)});
}

QTEST_GUILESS_MAIN(TestCourseLabChecks)
#include "tst_CourseLabChecks.moc"

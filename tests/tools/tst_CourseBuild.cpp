#include "CourseSourceFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace CourseSourceFixture;

namespace {

QString Db(const QTemporaryDir& dir)
{
    return dir.filePath(QStringLiteral("Course.mdb"));
}

Result BuildIn(const QTemporaryDir& dir)
{
    return Run({QStringLiteral("build"), dir.filePath(QStringLiteral("course.yaml"))});
}

} // namespace

// Compiling course sources: the numbers and counts the database stores, stable IDs, yes/no
// values, the Student row, the output directory, and the dump that builds the same database.
class TestCourseBuild : public QObject
{
    Q_OBJECT

private slots:
    void treeIsNumberedAndCounted();
    void explicitIdsStayAndOthersTakeTheLowestFree();
    void rebuildingGivesTheSameDatabase();
    void yesNoColumnsHoldMinusOneAndZero();
    void studentRowHoldsTheDefaults();
    void outputDirectoryIsACompleteCourse();
    void failedBuildLeavesThePreviousDatabase();
    void dumpBuildsTheSameSampleCourse();
    void dumpKeepsAwkwardTexts();
    void generatedCourseBuildsAndChecks();
    void generatorIsDeterministic();
};

void TestCourseBuild::treeIsNumberedAndCounted()
{
    QTemporaryDir dir;
    Write(dir.path());
    const Result result = BuildIn(dir);
    QVERIFY2(result.status == 0, qPrintable(result.err));
    QCOMPARE(result.out,
             QStringLiteral("built %1: 2 goals, 3 skills, 4 tasks, 1 questions\n").arg(Db(dir)));
    QCOMPARE(Select(Db(dir), QStringLiteral("SELECT ID, NumChildren, NumTasks, Questions, "
                                            "Workbooks FROM Course")),
             QStringList{QStringLiteral("1|2|4|1|0")});
    QCOMPARE(Select(Db(dir), QStringLiteral("SELECT ID, ParentID, Number, Name, NumChildren, "
                                            "NumTasks, Questions FROM Goal ORDER BY ID")),
             (QStringList{QStringLiteral("1|1|1|G1|2|3|1"), QStringLiteral("2|1|2|G2|1|1|0")}));
    QCOMPARE(Select(Db(dir), QStringLiteral("SELECT ID, ParentID, Number, NumChildren, "
                                            "NumTasks, Questions FROM Skill ORDER BY ID")),
             (QStringList{QStringLiteral("1|1|1|2|2|1"), QStringLiteral("2|1|2|1|1|0"),
                          QStringLiteral("3|2|1|1|1|0")}));
    // Tasks are numbered through the course: the number names the lab directory.
    QCOMPARE(Select(Db(dir), QStringLiteral("SELECT ID, ParentID, Number, Questions, TaskFile "
                                            "FROM Task ORDER BY ID")),
             (QStringList{QStringLiteral("1|1|1|1|Task001/Lab.htm"), QStringLiteral("2|1|2|0|"),
                          QStringLiteral("3|2|3|0|"), QStringLiteral("4|3|4|0|")}));
    QCOMPARE(Select(Db(dir), QStringLiteral("SELECT TaskID, Number, Type, AnswerInt FROM "
                                            "Question")),
             QStringList{QStringLiteral("1|1|1|1")});
    QCOMPARE(Select(Db(dir), QStringLiteral("SELECT SkillID, PreSkillID FROM PreSkills")),
             QStringList{QStringLiteral("2|1")});
}

void TestCourseBuild::explicitIdsStayAndOthersTakeTheLowestFree()
{
    QTemporaryDir dir;
    QString source = SourceText();
    source.replace(QStringLiteral("    - name: G1\n"),
                   QStringLiteral("    - id: 2\n      name: G1\n"));
    source.replace(QStringLiteral("        - name: S2\n"),
                   QStringLiteral("        - id: 1\n          name: S2\n"));
    source.replace(QStringLiteral("            - name: T2\n"),
                   QStringLiteral("            - id: 900\n              name: T2\n"));
    Write(dir.path(), source);
    const Result result = BuildIn(dir);
    QVERIFY2(result.status == 0, qPrintable(result.err));
    QCOMPARE(Select(Db(dir), QStringLiteral("SELECT Name, ID FROM Goal ORDER BY Number")),
             (QStringList{QStringLiteral("G1|2"), QStringLiteral("G2|1")}));
    QCOMPARE(Select(Db(dir), QStringLiteral("SELECT Name, ID, ParentID FROM Skill ORDER BY ID")),
             (QStringList{QStringLiteral("S2|1|2"), QStringLiteral("S1|2|2"),
                          QStringLiteral("S3|3|1")}));
    QCOMPARE(Select(Db(dir), QStringLiteral("SELECT Name, ID, Number FROM Task ORDER BY Number")),
             (QStringList{QStringLiteral("T1|1|1"), QStringLiteral("T2|900|2"),
                          QStringLiteral("T3|2|3"), QStringLiteral("T4|3|4")}));
    // The prerequisite named S1 follows S1 to its new ID.
    QCOMPARE(Select(Db(dir), QStringLiteral("SELECT SkillID, PreSkillID FROM PreSkills")),
             QStringList{QStringLiteral("1|2")});
}

void TestCourseBuild::rebuildingGivesTheSameDatabase()
{
    QTemporaryDir dir;
    Write(dir.path());
    QCOMPARE(BuildIn(dir).status, 0);
    const auto first = Tables(Db(dir));
    QCOMPARE(BuildIn(dir).status, 0);
    QCOMPARE(Tables(Db(dir)), first);
    QVERIFY(first.contains(QStringLiteral("SchemaVersion")));
}

void TestCourseBuild::yesNoColumnsHoldMinusOneAndZero()
{
    QTemporaryDir dir;
    QString source = SourceText();
    source.replace(QStringLiteral("    file: featherpad\n"),
                   QStringLiteral("    file: featherpad\n    is_mdi: yes\n"));
    source.replace(QStringLiteral("  goals:\n"),
                   QStringLiteral("  workbooks:\n    - {name: Guide, file: Task001/Lab.htm}\n"
                                  "  goals:\n"));
    source.replace(QStringLiteral("            - name: T2\n"),
                   QStringLiteral("            - name: T2\n              platforms: [{platform: "
                                  "1, lab: false, answer: true}]\n"));
    Write(dir.path(), source);
    const Result result = BuildIn(dir);
    QVERIFY2(result.status == 0, qPrintable(result.err));
    QCOMPARE(Select(Db(dir), QStringLiteral("SELECT IsMDI FROM Platform")),
             QStringList{QStringLiteral("-1")});
    QCOMPARE(Select(Db(dir), QStringLiteral("SELECT TaskID, ForLab, ForAnswer FROM TaskDatafile")),
             QStringList{QStringLiteral("1|-1|-1")});
    QCOMPARE(Select(Db(dir), QStringLiteral("SELECT TaskID, ForLab, ForAnswer FROM TaskPlatform")),
             QStringList{QStringLiteral("2|0|-1")});
    QCOMPARE(Select(Db(dir), QStringLiteral("SELECT Workbooks FROM Course")),
             QStringList{QStringLiteral("-1")});
    QCOMPARE(Select(Db(dir), QStringLiteral("SELECT Workbooks FROM Goal")),
             (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
    QCOMPARE(Select(Db(dir), QStringLiteral("SELECT ParentType, ParentID FROM Workbook")),
             QStringList{QStringLiteral("1|1")});
}

void TestCourseBuild::studentRowHoldsTheDefaults()
{
    QTemporaryDir dir;
    QString source = SourceText();
    source.prepend(QStringLiteral("student:\n  pretest: false\n  cleanup_labs: true\n"
                                  "  passing_score: 70\n  offered_help: \"-1,0,0,0\"\n"));
    Write(dir.path(), source);
    const Result result = BuildIn(dir);
    QVERIFY2(result.status == 0, qPrintable(result.err));
    QCOMPARE(
        Select(Db(dir), QStringLiteral("SELECT ID, StudentID, Name, Password, Inited, ShowAnswer, "
                                       "PreTest, Labs, PostTest, Results, AutoSave, CleanupLabs, "
                                       "AutoLaunch, VerboseMsgs, UseBackdrop, PassingScore, "
                                       "SyllabusID, OfferedHelp, AppBar FROM Student")),
        QStringList{QStringLiteral("1||||0|-1|0|-1|-1|-1|-1|-1|-1|-1|0|70|0|-1,0,0,0|")});
}

void TestCourseBuild::outputDirectoryIsACompleteCourse()
{
    QTemporaryDir source;
    QTemporaryDir output;
    Write(source.path());
    // A stale file of an earlier build does not survive.
    WriteFile(output.filePath(QStringLiteral("LabFiles/Old.txt")), QStringLiteral("old"));
    const Result result =
        Run({QStringLiteral("build"), source.filePath(QStringLiteral("course.yaml")),
             QStringLiteral("-o"), output.path()});
    QVERIFY2(result.status == 0, qPrintable(result.err));
    QVERIFY(QFile::exists(output.filePath(QStringLiteral("LabFiles/Task001/data.txt"))));
    QVERIFY(QFile::exists(output.filePath(QStringLiteral("Answers/Answers.txt"))));
    QVERIFY(!QFile::exists(output.filePath(QStringLiteral("LabFiles/Old.txt"))));
    QCOMPARE(QDir(output.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("Answers"), QStringLiteral("Course.mdb"),
                          QStringLiteral("LabFiles")}));
    QCOMPARE(Run({QStringLiteral("check"), output.path()}).status, 0);
}

void TestCourseBuild::failedBuildLeavesThePreviousDatabase()
{
    QTemporaryDir dir;
    Write(dir.path());
    QCOMPARE(BuildIn(dir).status, 0);
    const auto before = Tables(Db(dir));
    QString broken = SourceText();
    broken.replace(QStringLiteral("name: T4"), QStringLiteral("name: T4\n              "
                                                              "task_file: /etc/passwd"));
    WriteFile(dir.filePath(QStringLiteral("course.yaml")), broken);
    const Result result = BuildIn(dir);
    QCOMPARE(result.status, 1);
    QVERIFY(result.err.endsWith(QStringLiteral("1 error; Course.mdb not written\n")));
    QCOMPARE(Tables(Db(dir)), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("Course.mdb"), QStringLiteral("course.yaml")}));
}

void TestCourseBuild::dumpBuildsTheSameSampleCourse()
{
    QTemporaryDir first;
    QTemporaryDir second;
    const QString sample = QStringLiteral(KORILO_SAMPLE_SOURCE "/course.yaml");
    QCOMPARE(Run({QStringLiteral("build"), sample, QStringLiteral("-o"), first.path()}).status, 0);
    const Result dump = Run({QStringLiteral("dump"), Db(first)});
    QVERIFY2(dump.status == 0, qPrintable(dump.err));
    QVERIFY(dump.err.isEmpty());
    // The dump beside the sample's files, so the same checks find the same files.
    QDir().rename(first.filePath(QStringLiteral("Course.mdb")),
                  first.filePath(QStringLiteral("Original.mdb")));
    WriteFile(first.filePath(QStringLiteral("dumped.yaml")), dump.out);
    const Result rebuilt =
        Run({QStringLiteral("build"), first.filePath(QStringLiteral("dumped.yaml")),
             QStringLiteral("-o"), second.path()});
    QVERIFY2(rebuilt.status == 0, qPrintable(rebuilt.err));
    const auto original = Tables(first.filePath(QStringLiteral("Original.mdb")));
    const auto again = Tables(Db(second));
    QCOMPARE(again.keys(), original.keys());
    for (const QString& table : original.keys())
        QVERIFY2(again.value(table) == original.value(table), qPrintable(table));
    QCOMPARE(original.value(QStringLiteral("Task")).size(), 8);
}

void TestCourseBuild::dumpKeepsAwkwardTexts()
{
    QTemporaryDir dir;
    QString source = SourceText();
    source.replace(QStringLiteral("question: Is this a test?"),
                   QStringLiteral("question: \"null\"\n                  name: \"~\"\n"
                                  "                  annotation: \"yes: #1\\n\\\"Zweite\\\" "
                                  "Zeile – ü\"\n                  init_answer: \"  \""));
    Write(dir.path(), source);
    QCOMPARE(BuildIn(dir).status, 0);
    const QString select = QStringLiteral("SELECT Question, Name, Annotation, InitAnswer FROM "
                                          "Question");
    const QStringList before = Select(Db(dir), select);
    QCOMPARE(before, QStringList{QStringLiteral("null|~|yes: #1\n\"Zweite\" Zeile – ü|  ")});
    const Result dump = Run({QStringLiteral("dump"), Db(dir)});
    QCOMPARE(dump.status, 0);
    WriteFile(dir.filePath(QStringLiteral("course.yaml")), dump.out);
    QCOMPARE(BuildIn(dir).status, 0);
    QCOMPARE(Select(Db(dir), select), before);
}

void TestCourseBuild::generatedCourseBuildsAndChecks()
{
    QTemporaryDir dir;
    const Result generated =
        Run({QStringLiteral("generate"), dir.path(), QStringLiteral("--goals"), QStringLiteral("3"),
             QStringLiteral("--skills"), QStringLiteral("7"), QStringLiteral("--tasks"),
             QStringLiteral("20"), QStringLiteral("--questions"), QStringLiteral("4")});
    QVERIFY2(generated.status == 0, qPrintable(generated.err));
    const Result built = BuildIn(dir);
    QVERIFY2(built.status == 0, qPrintable(built.err));
    QVERIFY(built.out.endsWith(QStringLiteral("3 goals, 7 skills, 20 tasks, 80 questions\n")));
    QCOMPARE(Run({QStringLiteral("check"), dir.path()}).status, 0);
    QCOMPARE(Select(Db(dir), QStringLiteral("SELECT count(*) FROM PreSkills")),
             QStringList{QStringLiteral("6")});
}

void TestCourseBuild::generatorIsDeterministic()
{
    QTemporaryDir first;
    QTemporaryDir second;
    for (const QTemporaryDir* dir : {&first, &second})
        QCOMPARE(Run({QStringLiteral("generate"), dir->path(), QStringLiteral("--tasks"),
                      QStringLiteral("300")})
                     .status,
                 0);
    QFile a(first.filePath(QStringLiteral("course.yaml")));
    QFile b(second.filePath(QStringLiteral("course.yaml")));
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(a.readAll(), b.readAll());
    QCOMPARE(Run({QStringLiteral("generate"), first.path(), QStringLiteral("--tasks"),
                  QStringLiteral("1024")})
                 .status,
             1);
}

QTEST_GUILESS_MAIN(TestCourseBuild)
#include "tst_CourseBuild.moc"

#include "CourseFixture.h"
#include "TestServices.h"
#include "course/Course.h"
#include "course/DatabaseAccess.h"
#include "course/Datafile.h"
#include "course/Labfile.h"
#include "course/Platform.h"
#include "course/Task.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <sys/stat.h>
#include <tuple>

namespace {

using Fixture = CourseFixture;

// Task 1001 (Task001) has a second lab datafile, 6 "data.txt", and there is a second platform.
const QStringList LabRows = {
    QStringLiteral("INSERT INTO Datafile (ID, PlatformID, File, Name) VALUES (6, 1, 'data.txt', "
                   "'Data')"),
    QStringLiteral("INSERT INTO TaskDatafile (TaskID, DatafileID, ForLab, ForAnswer) VALUES "
                   "(1001, 6, -1, 0)"),
    QStringLiteral("INSERT INTO Platform (ID, Name, File, DefPath, ClassMain) VALUES (2, "
                   "'Viewer', 'viewer', '/usr/bin', 'viewer')"),
};

Task* TaskOf(Course& course, qint32 id)
{
    return static_cast<Task*>(course.GetObject(ObjectType::Task, id));
}

QVariant Column(const Fixture& fixture, const char* table, qint32 id, const char* column)
{
    std::unique_ptr<Database> database;
    if (!OpenDatabase(fixture.journal, database, true))
        return {};
    std::unique_ptr<RecordSet> row;
    if (!OpenRecords(*database,
                     Sql(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table) +
                             QStringLiteral(" WHERE ID = ?"),
                         {id}),
                     row) ||
        row->IsEOF())
        return {};
    QVariant value;
    row->Value(QString::fromLatin1(column), value);
    return value;
}

int AnswerRows(const Fixture& fixture, const QString& table)
{
    std::unique_ptr<Database> database;
    std::unique_ptr<RecordSet> rows;
    if (!OpenDatabase(fixture.journal, database, true) ||
        !OpenRecords(*database, Sql(QStringLiteral("SELECT COUNT(*) AS N FROM ") + table), rows))
        return -1;
    return GetLongField(*rows, QStringLiteral("N"));
}

QStringList LogTexts(const TestServices& t)
{
    QStringList texts;
    for (const QString& line : t.LogLines())
        texts.append(line.section(QStringLiteral("] "), 1));
    return texts;
}

// Every file below a directory, relative and sorted; links show as "name -> target".
// Both data files of task 1001 in the course ("course") and changed by the student ("student");
// gives the student's task directory.
QString ChangedCopiesOfTask001(const Fixture& fixture)
{
    const QString labs = fixture.courseDir + QStringLiteral("/LabFiles/Task001/");
    const QString copies = fixture.studentDir + QStringLiteral("/Task001/");
    for (const char* name : {"notes.txt", "data.txt"}) {
        Fixture::WriteFile(labs + QString::fromLatin1(name), "course");
        Fixture::WriteFile(copies + QString::fromLatin1(name), "student");
    }
    return copies;
}

QStringList Tree(const QString& root)
{
    QStringList files;
    QList<QString> queue{QString()};
    while (!queue.isEmpty()) {
        const QString relative = queue.takeFirst();
        const QDir dir(relative.isEmpty() ? root : root + u'/' + relative);
        for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                        QDir::System | QDir::NoDotAndDotDot)) {
            const QString name =
                relative.isEmpty() ? entry.fileName() : relative + u'/' + entry.fileName();
            if (entry.isSymLink())
                files.append(name + QStringLiteral(" -> ") + entry.symLinkTarget());
            else if (entry.isDir())
                queue.append(name);
            else
                files.append(name);
        }
    }
    files.sort();
    return files;
}

ino_t Inode(const QString& path)
{
    struct stat info
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Gives every task its answers and marks 1000, 1001 and 1010 done (1001 skipped), so every
// level has counts, scores and done flags to reset.
void Work(Course& course)
{
    for (qint32 task : {1000, 1001, 1002, 1010}) {
        const int first = task * 10;
        QVERIFY(course.RecordAnswer(task, first, 1, QString(), true, true, true, false));
        QVERIFY(course.RecordAnswer(task, first + 1, 1, QString(), false, true, true, false));
        QVERIFY(course.RecordAnswer(task, first + 2, 1, QString(), false, false, false, false));
    }
    QVERIFY(course.TaskDone(*TaskOf(course, 1000), false));
    QVERIFY(course.TaskDone(*TaskOf(course, 1010), false));
    QVERIFY(course.TaskDone(*TaskOf(course, 1001), true));
}

} // namespace

// Resetting course items (done marks, answers, lab files), the course's labfiles and their keys,
// the platforms' in-use marks, and the student's lab directories: copied in without replacing the
// student's work, cleaned by pattern, never through a symbolic link.
class TestCourseReset : public QObject
{
    Q_OBJECT

private slots:
    void labfileKeys_data();
    void labfileKeys();
    void labfileKeyOutOfRange_data();
    void labfileKeyOutOfRange();
    void duplicateLabfileIsRefused();
    void freeCourseDropsTheLabfiles();
    void removeAnswersOfAGoal();
    void markAsNotDone();
    void restoreLabFilesOfATask_data();
    void restoreLabFilesOfATask();
    void markedLabfilesAreRestoredWhateverTheList();
    void restoreWithoutACopyMakesNone();
    void copyingTwiceKeepsTheStudentsFiles();
    void copyWithoutCourseDirectoryMakesAnEmptyOne();
    void copyLeavesLinksAlone();
    void linkedTaskDirectoryIsRefused();
    void copyNeverWritesThroughTheStudentsLinks();
    void noStudentDirectoryIsRefused();
    void cleanupMatchesInEveryLevel();
    void cleanupPatterns_data();
    void cleanupPatterns();
    void cleanupLeavesLinksAlone();
    void resetPlatformsClearsInUse();
    void closePlatforms_data();
    void closePlatforms();
};

void TestCourseReset::labfileKeys_data()
{
    QTest::addColumn<QList<int>>("datafiles");
    QTest::addColumn<int>("task");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("datafiles 1 and 2 of task 5")
        << QList<int>{1, 2} << 5 << QStringList{QStringLiteral("1029"), QStringLiteral("2053")};
    QTest::newRow("datafile 3 of task 17")
        << QList<int>{3} << 17 << QStringList{QStringLiteral("3089")};
    QTest::newRow("largest pair") << QList<int>{(1 << 21) - 1} << 1023
                                  << QStringList{QStringLiteral("2147483647")};
}

void TestCourseReset::labfileKeys()
{
    QFETCH(QList<int>, datafiles);
    QFETCH(int, task);
    QFETCH(QStringList, keys);
    TestServices t;
    Fixture fixture(t);
    auto course = fixture.Open(t);
    QVERIFY(course);
    Task owner(course.get());
    owner.ID = task;
    owner.ToDo = 1;
    std::vector<std::unique_ptr<Datafile>> files;
    for (int n = 0; n < datafiles.size(); ++n) {
        files.push_back(std::make_unique<Datafile>());
        files.back()->ID = datafiles[n];
        files.back()->File = QStringLiteral("file%1.txt").arg(n);
        Labfile* labfile = nullptr;
        QVERIFY(course->AddLabfile(*files.back(), owner, labfile));
        QCOMPARE(QString::number(labfile->ID), keys[n]);
        QCOMPARE(labfile->Name(), files.back()->File);
        QCOMPARE(labfile->ToDo, qint16(1));
        QCOMPARE(labfile->ObjType(), 5);
        QVERIFY(!labfile->HasParent() && !labfile->HasChildren());
        Labfile* found = nullptr;
        QVERIFY(course->GetLabfile(owner, *files.back(), found));
        QCOMPARE(found, labfile);
    }
    for (int n = 0; n < keys.size(); ++n)
        QCOMPARE(course->Labfiles.KeyAt(n + 1), keys[n]);
    QCOMPARE(t.LogLines(), QStringList());
}

void TestCourseReset::labfileKeyOutOfRange_data()
{
    QTest::addColumn<int>("datafile");
    QTest::addColumn<int>("task");
    QTest::newRow("datafile id 2^21") << (1 << 21) << 5;
    QTest::newRow("task id 1024") << 1 << 1024;
    QTest::newRow("negative datafile id") << -1 << 5;
}

void TestCourseReset::labfileKeyOutOfRange()
{
    QFETCH(int, datafile);
    QFETCH(int, task);
    TestServices t;
    Fixture fixture(t);
    auto course = fixture.Open(t);
    QVERIFY(course);
    Task owner(course.get());
    owner.ID = task;
    Datafile file;
    file.ID = datafile;
    Labfile* labfile = nullptr;
    QVERIFY(!course->AddLabfile(file, owner, labfile));
    QVERIFY(!labfile);
    QVERIFY(!course->GetLabfile(owner, file, labfile));
    QVERIFY(course->Labfiles.IsEmpty());
    const QString report = QStringLiteral("DEBUG MESSAGE - No lab file key for datafile id %1 and "
                                          "task id %2")
                               .arg(datafile)
                               .arg(task);
    QCOMPARE(LogTexts(t), QStringList({report, report}));
}

void TestCourseReset::duplicateLabfileIsRefused()
{
    TestServices t;
    Fixture fixture(t);
    auto course = fixture.Open(t);
    QVERIFY(course);
    Task* task = TaskOf(*course, 1001);
    Datafile& notes = *course->Datafiles.Item(QStringLiteral("5"));
    Labfile* first = nullptr;
    Labfile* second = nullptr;
    QVERIFY(course->AddLabfile(notes, *task, first));
    QVERIFY(!course->AddLabfile(notes, *task, second));
    QVERIFY(!second);
    QCOMPARE(course->Labfiles.Count(), 1);
    QCOMPARE(course->Labfiles.Item(QStringLiteral("6121")), first);
    QCOMPARE(LogTexts(t), QStringList{QStringLiteral("DEBUG ERROR - Error 3022: Can't have "
                                                     "duplicate key; index changes were "
                                                     "unsuccessful. (Labfile id 6121)")});
}

void TestCourseReset::freeCourseDropsTheLabfiles()
{
    TestServices t;
    Fixture fixture(t);
    auto course = fixture.Open(t);
    QVERIFY(course);
    Labfile* labfile = nullptr;
    QVERIFY(course->AddLabfile(*course->Datafiles.Item(QStringLiteral("5")), *TaskOf(*course, 1001),
                               labfile));
    course->FreeCourse();
    QVERIFY(course->Labfiles.IsEmpty());
}

void TestCourseReset::removeAnswersOfAGoal()
{
    TestServices t;
    Fixture fixture(t);
    Course* course = fixture.OpenForStudent(t);
    QVERIFY(course);
    Work(*course);
    const QString doneDate = Column(fixture, "Task", 1000, "DoneDate").toString();
    QVERIFY(course->Reset({course->GetObject(ObjectType::Goal, 10)}, course->Labfiles, false, true,
                          false));
    QCOMPARE(AnswerRows(fixture, QStringLiteral("Answers")), 0);
    QCOMPARE(AnswerRows(fixture, QStringLiteral("PreAnswers")), 0);
    const QList<QPair<const char*, int>> rows = {{"Task", 1000}, {"Task", 1001}, {"Task", 1010},
                                                 {"Skill", 100}, {"Skill", 101}, {"Goal", 10},
                                                 {"Course", 1}};
    for (const auto& [table, id] : rows) {
        for (const char* column : {"Answered", "Correct", "Sure", "Skipped", "PreAnswered",
                                   "PreCorrect", "PreSure", "PreSkipped", "Score"})
            QCOMPARE(Column(fixture, table, id, column).toInt(), 0);
    }
    QCOMPARE(course->GetObject(ObjectType::Course, 1)->Score, qint16(0));
    // Done flags stay as they were: the tasks 1000, 1001 and 1010 and skill 101 are done.
    const std::tuple<const char*, int, int> doneFlags[] = {
        {"Task", 1000, -1}, {"Task", 1001, -1}, {"Task", 1002, 0}, {"Task", 1010, -1},
        {"Skill", 100, 0},  {"Skill", 101, -1}, {"Goal", 10, 0}};
    for (const auto& [table, id, done] : doneFlags)
        QCOMPARE(Column(fixture, table, id, "Done").toInt(), done);
    QVERIFY(TaskOf(*course, 1001)->Done());
    QCOMPARE(Column(fixture, "Task", 1001, "TaskSkipped").toInt(), -1);
    QCOMPARE(Column(fixture, "Task", 1000, "DoneDate").toString(), doneDate);
}

void TestCourseReset::markAsNotDone()
{
    TestServices t;
    Fixture fixture(t);
    Course* course = fixture.OpenForStudent(t);
    QVERIFY(course);
    Work(*course);
    const QString doneDate = Column(fixture, "Task", 1000, "DoneDate").toString();
    QVERIFY(!doneDate.isEmpty());
    QVERIFY(course->Reset({course->GetObject(ObjectType::Skill, 100)}, course->Labfiles, true,
                          false, false));
    for (qint32 id : {1000, 1001, 1002}) {
        QCOMPARE(Column(fixture, "Task", id, "Done").toInt(), 0);
        QCOMPARE(Column(fixture, "Task", id, "TaskSkipped").toInt(), 0);
        QVERIFY(!TaskOf(*course, id)->Done());
    }
    QCOMPARE(TaskOf(*course, 1001)->Skipped, qint16(0));
    QCOMPARE(Column(fixture, "Task", 1000, "DoneDate").toString(), doneDate);
    QCOMPARE(AnswerRows(fixture, QStringLiteral("Answers")), 8);
    QCOMPARE(AnswerRows(fixture, QStringLiteral("PreAnswers")), 4);
    QCOMPARE(Column(fixture, "Task", 1000, "Answered").toInt(), 2);
    // The parents are recomputed: only task 1010 below the goal is still done.
    QCOMPARE(Column(fixture, "Skill", 100, "TasksDone").toInt(), 0);
    QCOMPARE(Column(fixture, "Goal", 10, "TasksDone").toInt(), 1);
    QCOMPARE(Column(fixture, "Course", 1, "TasksDone").toInt(), 1);
    QCOMPARE(Column(fixture, "Skill", 101, "Done").toInt(), -1);
}

void TestCourseReset::restoreLabFilesOfATask_data()
{
    QTest::addColumn<int>("notesMark"); // -1: notes.txt has no labfile
    QTest::addColumn<bool>("notesRestored");
    QTest::newRow("registered, not marked") << 0 << false;
    QTest::newRow("registered, marked") << 1 << true;
    QTest::newRow("not registered") << -1 << true;
}

void TestCourseReset::restoreLabFilesOfATask()
{
    QFETCH(int, notesMark);
    QFETCH(bool, notesRestored);
    TestServices t;
    Fixture fixture(t, LabRows);
    const QString copies = ChangedCopiesOfTask001(fixture);
    Course* course = fixture.OpenForStudent(t);
    QVERIFY(course);
    Task* task = TaskOf(*course, 1001);
    Labfile* notes = nullptr;
    if (notesMark >= 0) {
        QVERIFY(course->AddLabfile(*course->Datafiles.Item(QStringLiteral("5")), *task, notes));
        notes->ToDo = qint16(notesMark);
    }
    QVERIFY(course->Reset({task}, course->Labfiles, false, false, true));
    QCOMPARE(Fixture::ReadFile(copies + QStringLiteral("notes.txt")),
             notesRestored ? QByteArray("course") : QByteArray("student"));
    QCOMPARE(Fixture::ReadFile(copies + QStringLiteral("data.txt")), QByteArray("course"));
    if (notes)
        QCOMPARE(notes->ToDo, qint16(0));
    QCOMPARE(t.dialogs.TakeTranscript(), QStringList());
}

void TestCourseReset::markedLabfilesAreRestoredWhateverTheList()
{
    TestServices t;
    Fixture fixture(t, LabRows);
    const QString copies = ChangedCopiesOfTask001(fixture);
    Course* course = fixture.OpenForStudent(t);
    QVERIFY(course);
    Task* task = TaskOf(*course, 1001);
    Labfile* notes = nullptr;
    Labfile* data = nullptr;
    QVERIFY(course->AddLabfile(*course->Datafiles.Item(QStringLiteral("5")), *task, notes));
    QVERIFY(course->AddLabfile(*course->Datafiles.Item(QStringLiteral("6")), *task, data));
    notes->ToDo = 1;
    QVERIFY(course->Reset({}, course->Labfiles, false, false, false));
    QCOMPARE(Fixture::ReadFile(copies + QStringLiteral("notes.txt")), QByteArray("course"));
    QCOMPARE(Fixture::ReadFile(copies + QStringLiteral("data.txt")), QByteArray("student"));
}

void TestCourseReset::restoreWithoutACopyMakesNone()
{
    TestServices t;
    Fixture fixture(t);
    Fixture::WriteFile(fixture.courseDir + QStringLiteral("/LabFiles/Task001/notes.txt"), "course");
    Course* course = fixture.OpenForStudent(t);
    QVERIFY(course);
    QVERIFY(
        course->RestoreFile(*TaskOf(*course, 1001), *course->Datafiles.Item(QStringLiteral("5"))));
    QVERIFY(!QFile::exists(fixture.studentDir + QStringLiteral("/Task001/notes.txt")));
    QCOMPARE(t.dialogs.TakeTranscript(), QStringList());
}

void TestCourseReset::copyingTwiceKeepsTheStudentsFiles()
{
    TestServices t;
    Fixture fixture(t);
    const QString labs = fixture.courseDir + QStringLiteral("/LabFiles/Task001/");
    const QStringList files = {QStringLiteral(".hidden"),   QStringLiteral("dir./inner.txt"),
                               QStringLiteral("notes."),    QStringLiteral("notes.txt"),
                               QStringLiteral("sub/a.txt"), QStringLiteral("sub/deep/b.txt")};
    for (const QString& file : files)
        Fixture::WriteFile(labs + file, file.toUtf8());
    QDir().mkpath(labs + QStringLiteral("empty"));
    Course* course = fixture.OpenForStudent(t);
    QVERIFY(course);
    const QString copies = fixture.studentDir + QStringLiteral("/Task001");
    QVERIFY(course->CopyTaskFiles(1001));
    QCOMPARE(Tree(copies), files);
    QVERIFY(QFileInfo(copies + QStringLiteral("/empty")).isDir());
    for (const QString& file : files)
        QCOMPARE(Fixture::ReadFile(copies + u'/' + file), file.toUtf8());

    Fixture::WriteFile(copies + QStringLiteral("/sub/a.txt"), "student's work");
    QHash<QString, ino_t> inodes;
    for (const QString& file : files)
        inodes[file] = Inode(copies + u'/' + file);
    QVERIFY(course->CopyTaskFiles(1001));
    QCOMPARE(Tree(copies), files);
    for (const QString& file : files)
        QCOMPARE(Inode(copies + u'/' + file), inodes[file]);
    QCOMPARE(Fixture::ReadFile(copies + QStringLiteral("/sub/a.txt")),
             QByteArray("student's work"));
    QCOMPARE(t.LogLines(), QStringList());
}

void TestCourseReset::copyWithoutCourseDirectoryMakesAnEmptyOne()
{
    TestServices t;
    Fixture fixture(t);
    Course* course = fixture.OpenForStudent(t);
    QVERIFY(course);
    QVERIFY(course->CopyTaskFiles(1000));
    QVERIFY(QFileInfo(fixture.studentDir + QStringLiteral("/Task003")).isDir());
    QCOMPARE(Tree(fixture.studentDir + QStringLiteral("/Task003")), QStringList());
}

void TestCourseReset::copyLeavesLinksAlone()
{
    TestServices t;
    Fixture fixture(t);
    const QString outside = t.Dir() + QStringLiteral("/outside");
    Fixture::WriteFile(outside + QStringLiteral("/secret.txt"), "secret");
    const QString labs = fixture.courseDir + QStringLiteral("/LabFiles/Task001/");
    Fixture::WriteFile(labs + QStringLiteral("notes.txt"), "course");
    QVERIFY(QFile::link(outside, labs + QStringLiteral("linked")));
    QVERIFY(QFile::link(outside + QStringLiteral("/secret.txt"), labs + QStringLiteral("s.txt")));
    Course* course = fixture.OpenForStudent(t);
    QVERIFY(course);
    QVERIFY(course->CopyTaskFiles(1001));
    QCOMPARE(Tree(fixture.studentDir + QStringLiteral("/Task001")),
             QStringList{QStringLiteral("notes.txt")});
    const QString report =
        QStringLiteral("DEBUG MESSAGE - A symbolic link in a lab directory was left alone: ");
    QCOMPARE(LogTexts(t), QStringList({report + labs + QStringLiteral("linked"),
                                       report + labs + QStringLiteral("s.txt")}));
}

// A task directory of the course that is a link would bring in all that lies below its target.
void TestCourseReset::linkedTaskDirectoryIsRefused()
{
    TestServices t;
    Fixture fixture(t);
    const QString outside = t.Dir() + QStringLiteral("/outside");
    Fixture::WriteFile(outside + QStringLiteral("/secret.txt"), "secret");
    const QString labs = fixture.courseDir + QStringLiteral("/LabFiles/Task001");
    QVERIFY(QFile::link(outside, labs));
    Course* course = fixture.OpenForStudent(t);
    QVERIFY(course);
    QVERIFY(!course->CopyTaskFiles(1001));
    QVERIFY(!QFileInfo::exists(fixture.studentDir + QStringLiteral("/Task001")));
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList{QStringLiteral("Message|Korilo Workshop|The course holds a link to "
                                        "another place, which the program does not follow: ") +
                         labs +
                         QStringLiteral("\r\nPlease ask the course author to correct the "
                                        "course.")});
}

void TestCourseReset::copyNeverWritesThroughTheStudentsLinks()
{
    TestServices t;
    Fixture fixture(t);
    const QString outside = t.Dir() + QStringLiteral("/outside");
    QDir().mkpath(outside);
    const QString labs = fixture.courseDir + QStringLiteral("/LabFiles/");
    Fixture::WriteFile(labs + QStringLiteral("Task001/sub/a.txt"), "course");
    Fixture::WriteFile(labs + QStringLiteral("Task001/b.txt"), "course");
    Fixture::WriteFile(labs + QStringLiteral("Task002/c.txt"), "course");
    // Task001's subdirectory and all of Task002 lead out of the student's directory.
    QDir().mkpath(fixture.studentDir + QStringLiteral("/Task001"));
    QVERIFY(QFile::link(outside, fixture.studentDir + QStringLiteral("/Task001/sub")));
    QVERIFY(QFile::link(outside, fixture.studentDir + QStringLiteral("/Task002")));
    Course* course = fixture.OpenForStudent(t);
    QVERIFY(course);
    QVERIFY(course->CopyTaskFiles(1001));
    QVERIFY(!course->CopyTaskFiles(1002));
    QCOMPARE(Tree(outside), QStringList());
    QCOMPARE(Fixture::ReadFile(fixture.studentDir + QStringLiteral("/Task001/b.txt")),
             QByteArray("course"));
    const QString report =
        QStringLiteral("DEBUG MESSAGE - A symbolic link in a lab directory was left alone: ");
    QCOMPARE(LogTexts(t), QStringList({report + fixture.studentDir + QStringLiteral("/Task001/sub"),
                                       report + fixture.studentDir + QStringLiteral("/Task002")}));
}

void TestCourseReset::noStudentDirectoryIsRefused()
{
    TestServices t;
    Fixture fixture(t);
    Fixture::WriteFile(fixture.courseDir + QStringLiteral("/LabFiles/Task001/notes.txt"), "course");
    Course* course = fixture.OpenForStudent(t);
    QVERIFY(course);
    t.globals.StudentPath.clear();
    QVERIFY(!course->CopyTaskFiles(1001));
    QVERIFY(!course->CleanupTaskFiles(1001));
    QCOMPARE(course->Datafiles.Item(QStringLiteral("5"))->Labfile(1001), QString());
    QVERIFY(!course->Datafiles.Item(QStringLiteral("5"))->GetFile(1001));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/Task001")));
    QCOMPARE(LogTexts(t).size(), 4);
    QCOMPARE(LogTexts(t).first(),
             QStringLiteral("DEBUG MESSAGE - No student directory for the lab files of task id "
                            "1001"));
    // An unknown task has no directory either.
    t.globals.StudentPath = fixture.studentDir;
    QVERIFY(!course->CopyTaskFiles(4242));
    QCOMPARE(LogTexts(t).last(), QStringLiteral("DEBUG MESSAGE - Unable to locate object."));
}

void TestCourseReset::cleanupMatchesInEveryLevel()
{
    TestServices t;
    Fixture fixture(t); // patterns *.bak and *~
    const QString student = fixture.studentDir + u'/';
    const QStringList kept = {QStringLiteral("Task001/bak"),
                              QStringLiteral("Task001/keep.txt"),
                              QStringLiteral("Task001/notes."),
                              QStringLiteral("Task001/sub/a.bak.txt"),
                              QStringLiteral("Task001/x.bak/inner.txt"),
                              QStringLiteral("Task002/old.bak"),
                              QStringLiteral("other.bak")};
    const QStringList removed = {QStringLiteral("Task001/a.bak"), QStringLiteral("Task001/B.BAK"),
                                 QStringLiteral("Task001/.hidden.bak"),
                                 QStringLiteral("Task001/edit.txt~"),
                                 QStringLiteral("Task001/sub/deep/c.Bak")};
    for (const QString& file : kept + removed)
        Fixture::WriteFile(student + file, "x");
    Course* course = fixture.OpenForStudent(t);
    QVERIFY(course);
    QVERIFY(course->CleanupTaskFiles(1001));
    for (const QString& file : kept)
        QVERIFY2(QFile::exists(student + file), qPrintable(file));
    for (const QString& file : removed)
        QVERIFY2(!QFile::exists(student + file), qPrintable(file));
    QVERIFY(QFile::exists(fixture.journal));
    QCOMPARE(t.LogLines(), QStringList());
}

void TestCourseReset::cleanupPatterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("file"); // below Task001
    QTest::addColumn<bool>("removed");
    QTest::newRow("upper-case pattern") << "*.BAK"
                                        << "a.bak" << true;
    QTest::newRow("upper-case name") << "*.tmp"
                                     << "sub/A.TMP" << true;
    QTest::newRow("exact name") << "scratch.txt"
                                << "scratch.txt" << true;
    QTest::newRow("question mark") << "v?.txt"
                                   << "v1.txt" << true;
    QTest::newRow("other extension") << "*.bak"
                                     << "a.bak1" << false;
    QTest::newRow("pattern with a directory") << "sub/*.bak"
                                              << "sub/a.bak" << false;
    QTest::newRow("pattern climbing out") << "../*.bak"
                                          << "a.bak" << false;
    QTest::newRow("absolute pattern") << "/tmp/*.bak"
                                      << "a.bak" << false;
}

void TestCourseReset::cleanupPatterns()
{
    QFETCH(QString, pattern);
    QFETCH(QString, file);
    QFETCH(bool, removed);
    TestServices t;
    Fixture fixture(t);
    const QString path = fixture.studentDir + QStringLiteral("/Task001/") + file;
    Fixture::WriteFile(path, "x");
    Fixture::WriteFile(fixture.studentDir + QStringLiteral("/a.bak"), "x");
    Course* course = fixture.OpenForStudent(t);
    QVERIFY(course);
    course->CleanupFiles = {pattern};
    QVERIFY(course->CleanupTaskFiles(1001));
    QCOMPARE(!QFile::exists(path), removed);
    QVERIFY(QFile::exists(fixture.studentDir + QStringLiteral("/a.bak")));
}

void TestCourseReset::cleanupLeavesLinksAlone()
{
    TestServices t;
    Fixture fixture(t);
    const QString outside = t.Dir() + QStringLiteral("/outside");
    Fixture::WriteFile(outside + QStringLiteral("/x.bak"), "outside");
    const QString task = fixture.studentDir + QStringLiteral("/Task001/");
    Fixture::WriteFile(task + QStringLiteral("a.bak"), "x");
    QVERIFY(QFile::link(outside, task + QStringLiteral("linked")));
    QVERIFY(QFile::link(outside + QStringLiteral("/x.bak"), task + QStringLiteral("y.bak")));
    QVERIFY(QFile::link(outside, fixture.studentDir + QStringLiteral("/Task002")));
    Course* course = fixture.OpenForStudent(t);
    QVERIFY(course);
    QVERIFY(course->CleanupTaskFiles(1001));
    QVERIFY(!course->CleanupTaskFiles(1002));
    QCOMPARE(Tree(outside), QStringList{QStringLiteral("x.bak")});
    QCOMPARE(Tree(task),
             QStringList({QStringLiteral("linked -> ") + outside,
                          QStringLiteral("y.bak -> ") + outside + QStringLiteral("/x.bak")}));
}

void TestCourseReset::resetPlatformsClearsInUse()
{
    TestServices t;
    Fixture fixture(t, LabRows);
    auto course = fixture.Open(t);
    QVERIFY(course);
    for (Platform* platform : course->Platforms)
        platform->InUse = -1;
    for (Datafile* datafile : course->Datafiles)
        datafile->InUse = -1;
    course->ResetPlatforms();
    for (Platform* platform : course->Platforms)
        QCOMPARE(platform->InUse, qint16(0));
    for (Datafile* datafile : course->Datafiles)
        QCOMPARE(datafile->InUse, qint16(0));
    QCOMPARE(course->Platforms.Count(), 2);
    QCOMPARE(course->Datafiles.Count(), 2);
}

void TestCourseReset::closePlatforms_data()
{
    QTest::addColumn<int>("close");
    QTest::addColumn<int>("editorAfter"); // the editor (1) was in use, the viewer (2) not
    QTest::newRow("1 shuts down all") << 1 << 0;
    QTest::newRow("2 keeps those in use") << 2 << -1;
    QTest::newRow("0 closes nothing") << 0 << -1;
    QTest::newRow("3 closes nothing") << 3 << -1;
}

void TestCourseReset::closePlatforms()
{
    QFETCH(int, close);
    TestServices t;
    Fixture fixture(t, LabRows);
    auto course = fixture.Open(t);
    QVERIFY(course);
    Platform* editor = course->Platforms.Item(QStringLiteral("1"));
    Platform* viewer = course->Platforms.Item(QStringLiteral("2"));
    editor->InUse = -1;
    course->ClosePlatforms(close);
    QTEST(int(editor->InUse), "editorAfter");
    QCOMPARE(viewer->InUse, qint16(0));
    QCOMPARE(t.dialogs.TakeTranscript(), QStringList());
}

QTEST_GUILESS_MAIN(TestCourseReset)
#include "tst_CourseReset.moc"

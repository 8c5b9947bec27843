#include "ClassExport.h"
#include "ClassFixture.h"
#include "ClassProgress.h"
#include "ClassProgressReport.h"
#include "ClassProgressWindow.h"
#include "ExportChooser.h"
#include "FileDialogExportChooser.h"
#include "JournalReader.h"
#include "RecordingUser.h"
#include "RegistrySnapshot.h"
#include "WholeTexts.h"
#include "XapiStatementCheck.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

const QByteArray expectedCsv =
    "Student ID,Name,Journal,Tasks Done,Tasks Skipped,Tasks,Pretest Answered,Pretest Correct,"
    "Pretest Sure,Post-test Answered,Post-test Correct,Post-test Sure,Score,Last Task Done,Labs "
    "Checked,Labs Passed\r\n"
    "ann,Ann Lee,Read,2,0,4,1,1,1,3,2,2,66,2026-12-16 09:45:00,0,0\r\n"
    "bob,\"Ray, Bob\",Read,1,1,4,1,0,0,0,0,0,0,2026-12-16 10:10:00,0,0\r\n"
    "cy,\"Cy \"\"C\"\" Oh\",Read,0,0,4,0,0,0,0,0,0,0,,0,0\r\n"
    "dan,'=Dan Roe,Not found,,,,,,,,,,,,,\r\n"
    "eve,Eve Ng,Cannot be read,,,,,,,,,,,,,\r\n";

QDateTime at(int hour, int minute)
{
    return QDateTime(QDate(2026, 12, 16), QTime(hour, minute));
}

QList<int> figuresOf(const ProgressCounts& counts)
{
    return {counts.tasksDone,  counts.tasksSkipped, counts.tasks,    counts.preAnswered,
            counts.preCorrect, counts.preSure,      counts.answered, counts.correct,
            counts.sure,       counts.score};
}

QByteArray fingerprint(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256) +
           QByteArray::number(QFileInfo(path).lastModified().toMSecsSinceEpoch());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hands the window the export file a user would pick.
class ScriptedChooser : public ExportChooser
{
public:
    std::optional<ExportTarget> choose(const QString& suggestedName) override
    {
        suggested.append(suggestedName);
        return next;
    }
    std::optional<ExportTarget> next;
    QStringList suggested;
};

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the rollbook executable without a display on a registry file.
Run runRollbook(const QStringList& arguments, const QString& registryPath)
{
    QProcess rollbook;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"KORILO_REGISTRY"_s, registryPath);
    environment.remove(u"QT_QPA_PLATFORM"_s);
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"WAYLAND_DISPLAY"_s);
    rollbook.setProcessEnvironment(environment);
    rollbook.start(QStringLiteral(ROLLBOOK_PROGRAM), arguments);
    Run run;
    if (!rollbook.waitForFinished(120000) || rollbook.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = rollbook.exitCode();
    run.out = rollbook.readAllStandardOutput();
    run.err = rollbook.readAllStandardError();
    return run;
}

// A connection of the student program's kind that holds the journal's write lock.
class WritingStudent
{
public:
    explicit WritingStudent(const QString& journal)
    {
        sqlite3_open_v2(journal.toUtf8().constData(), &m_connection, SQLITE_OPEN_READWRITE,
                        nullptr);
    }
    ~WritingStudent() { sqlite3_close_v2(m_connection); }
    bool run(const char* sql)
    {
        return sqlite3_exec(m_connection, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

private:
    sqlite3* m_connection = nullptr;
};

} // namespace

class ClassProgressTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void reportHasARowPerStudent_data();
    void reportHasARowPerStudent();
    void csvIsTheTableByteForByte();
    void unknownCourseGivesNoReport();
    void manyJournalsAreReadEachInItsRow();
    void studentDetailsHoldGoalsAndSkills();
    void journalsAreNeverWritten();
    void journalIsReadWhileTheStudentWrites();
    void unreadableJournalsAreReported_data();
    void unreadableJournalsAreReported();
    void xapiStatementsHaveTheRequiredFields();
    void xapiHasOneStatementPerFinishedTask();
    void xapiKeepsTextsIntact();
    void windowServesKeysAndScreenReaders();
    void windowShowsSortsAndOpensStudents();
    void windowExportsAndWarns();
    void windowShowsEveryTextWhole_data();
    void windowShowsEveryTextWhole();
    void commandLineExports_data();
    void commandLineExports();
    void commandLineXapiNamesEveryDroppedStudent();
    void xapiAccountHomePageIsASetting_data();
    void xapiAccountHomePageIsASetting();
    void typedExtensionDecidesTheFormat_data();
    void typedExtensionDecidesTheFormat();

private:
    ClassReport readReport() const;

    std::unique_ptr<ClassFixture> m_class;
    QTemporaryDir m_output;
};

void ClassProgressTest::initTestCase()
{
    m_class = std::make_unique<ClassFixture>();
    QVERIFY(m_class->ready);
    QVERIFY(m_output.isValid());
}

ClassReport ClassProgressTest::readReport() const
{
    const std::optional<ClassReport> report =
        ClassProgress::read(RegistrySnapshot::readFile(m_class->registryPath()), u"linux"_s);
    return report.value_or(ClassReport{});
}

void ClassProgressTest::reportHasARowPerStudent_data()
{
    QTest::addColumn<QString>("studentId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<JournalStatus>("status");
    QTest::addColumn<QList<int>>("figures"); // done, skipped, tasks, pre a/c/s, post a/c/s, score
    QTest::addColumn<QDateTime>("lastTaskDone");

    QTest::newRow("ann") << u"ann"_s << u"Ann Lee"_s << JournalStatus::Read
                         << QList<int>{2, 0, 4, 1, 1, 1, 3, 2, 2, 66} << at(9, 45);
    // One task done and one skipped: two apart, not "2 done".
    QTest::newRow("bob") << u"bob"_s << u"Ray, Bob"_s << JournalStatus::Read
                         << QList<int>{1, 1, 4, 1, 0, 0, 0, 0, 0, 0} << at(10, 10);
    QTest::newRow("cy") << u"cy"_s << u"Cy \"C\" Oh"_s << JournalStatus::Read
                        << QList<int>{0, 0, 4, 0, 0, 0, 0, 0, 0, 0} << QDateTime();
    QTest::newRow("dan") << u"dan"_s << u"=Dan Roe"_s << JournalStatus::Missing << QList<int>(10, 0)
                         << QDateTime();
    QTest::newRow("eve") << u"eve"_s << u"Eve Ng"_s << JournalStatus::Unreadable
                         << QList<int>(10, 0) << QDateTime();
}

void ClassProgressTest::reportHasARowPerStudent()
{
    QFETCH(QString, studentId);
    QFETCH(QString, name);
    QFETCH(JournalStatus, status);
    QFETCH(QList<int>, figures);
    QFETCH(QDateTime, lastTaskDone);

    const ClassReport report = readReport();
    QCOMPARE(report.courseId, u"LINUX"_s);
    QCOMPARE(report.courseName, u"Linux Text"_s);
    QCOMPARE(report.students.size(), 5);
    const qsizetype row =
        QStringList{u"ann"_s, u"bob"_s, u"cy"_s, u"dan"_s, u"eve"_s}.indexOf(studentId);
    const StudentProgress& student = report.students.at(row);
    QCOMPARE(student.studentId, studentId);
    QCOMPARE(student.name, name);
    QCOMPARE(student.journalPath, m_class->journal(studentId));
    QCOMPARE(student.journal.status, status);
    QCOMPARE(figuresOf(student.journal.counts), figures);
    QCOMPARE(student.journal.counts.lastTaskDone, lastTaskDone);
    QCOMPARE(student.journal.problem.isEmpty(), status == JournalStatus::Read);
}

void ClassProgressTest::csvIsTheTableByteForByte()
{
    QCOMPARE(ClassExport::csv(readReport()), expectedCsv);
}

void ClassProgressTest::unknownCourseGivesNoReport()
{
    const RegistrySnapshot registry = RegistrySnapshot::readFile(m_class->registryPath());
    QVERIFY(!ClassProgress::read(registry, u"NOPE"_s));
    // Sub-keys of the product key that are no courses.
    QVERIFY(!ClassProgress::read(registry, u"Students"_s));
    QVERIFY(!ClassProgress::read(registry, u"Tutor 1.0"_s));
}

// Enough students for several reading threads, half of them sharing one journal file.
void ClassProgressTest::manyJournalsAreReadEachInItsRow()
{
    QByteArray registry = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\BIG]\n"
                          "\"Name\"=\"Big Class\"\n";
    constexpr int students = 60;
    for (int n = 0; n < students; ++n) {
        const QString dir = m_class->studentDir(n % 2 ? u"ann"_s : u"dan"_s);
        registry += "\n[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\Students\\BIG\\s" +
                    QByteArray::number(n).rightJustified(2, '0') + "]\n\"Path\"=\"" + dir.toUtf8() +
                    "\"\n";
    }
    const QString path = m_output.filePath(u"big.reg"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(registry) == registry.size());
    file.close();

    const std::optional<ClassReport> report =
        ClassProgress::read(RegistrySnapshot::readFile(path), u"BIG"_s);
    QVERIFY(report);
    QCOMPARE(report->students.size(), students);
    for (int n = 0; n < students; ++n) {
        const JournalSummary& journal = report->students.at(n).journal;
        if (n % 2) {
            QCOMPARE(journal.status, JournalStatus::Read);
            QCOMPARE(figuresOf(journal.counts), (QList<int>{2, 0, 4, 1, 1, 1, 3, 2, 2, 66}));
        } else {
            QCOMPARE(journal.status, JournalStatus::Missing);
        }
    }
}

void ClassProgressTest::studentDetailsHoldGoalsAndSkills()
{
    const JournalDetails details = JournalReader::readDetails(m_class->journal(u"ann"_s));
    QCOMPARE(details.status, JournalStatus::Read);
    QCOMPARE(details.goals.size(), 2);
    const ProgressBranch& edit = details.goals.at(0);
    QCOMPARE(edit.name, u"Edit"_s);
    QCOMPARE(figuresOf(edit.counts), (QList<int>{2, 0, 4, 1, 1, 1, 3, 2, 2, 66}));
    QCOMPARE(edit.counts.lastTaskDone, at(9, 45));
    QCOMPARE(edit.children.size(), 2);
    QCOMPARE(edit.children.at(0).name, u"Open"_s);
    QCOMPARE(figuresOf(edit.children.at(0).counts), (QList<int>{2, 0, 3, 1, 1, 1, 3, 2, 2, 66}));
    QCOMPARE(edit.children.at(0).counts.lastTaskDone, at(9, 45));
    QCOMPARE(edit.children.at(1).name, u"Save"_s);
    QCOMPARE(figuresOf(edit.children.at(1).counts), (QList<int>{0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
    QVERIFY(!edit.children.at(1).counts.lastTaskDone.isValid());
    QCOMPARE(details.goals.at(1).name, u"Empty"_s);
    QVERIFY(details.goals.at(1).children.isEmpty());
}

// Reading leaves the journal's bytes and time alone and leaves no rollback journal behind.
void ClassProgressTest::journalsAreNeverWritten()
{
    QStringList journals;
    QList<QByteArray> before;
    for (const QString& id : {u"ann"_s, u"bob"_s, u"cy"_s, u"eve"_s}) {
        journals.append(m_class->journal(id));
        before.append(fingerprint(journals.constLast()));
    }
    const ClassReport report = readReport();
    ClassExport::xapi(report, ClassExport::readOutcomes(report));
    JournalReader::readDetails(m_class->journal(u"ann"_s));
    for (qsizetype index = 0; index < journals.size(); ++index) {
        QCOMPARE(fingerprint(journals[index]), before[index]);
        QVERIFY(!QFile::exists(journals[index] + u"-journal"_s));
    }
    QVERIFY(!QFile::exists(m_class->journal(u"dan"_s)));
}

// The student's program holds the write lock while it records: the report still reads the
// last committed figures, and the student's write goes through afterwards.
void ClassProgressTest::journalIsReadWhileTheStudentWrites()
{
    const QString journal = m_class->journal(u"cy"_s);
    WritingStudent student(journal);
    QVERIFY(student.run("BEGIN IMMEDIATE"));
    QVERIFY(student.run("UPDATE Course SET Score = 99"));

    const JournalSummary summary = JournalReader::readSummary(journal);
    QCOMPARE(summary.status, JournalStatus::Read);
    QCOMPARE(summary.counts.score, 0);
    QCOMPARE(JournalReader::readDetails(journal).status, JournalStatus::Read);

    QVERIFY(student.run("ROLLBACK"));
}

void ClassProgressTest::unreadableJournalsAreReported_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<JournalStatus>("status");
    QTest::addColumn<QString>("problem");

    QTest::newRow("no file") << u"none"_s << JournalStatus::Missing << u"no such file"_s;
    QTest::newRow("a directory") << u"directory"_s << JournalStatus::Unreadable << u"not a file"_s;
    QTest::newRow("text") << u"text"_s << JournalStatus::Unreadable << u"not a database"_s;
    QTest::newRow("empty file") << u"empty"_s << JournalStatus::Unreadable << u"no such table"_s;
    QTest::newRow("no course table")
        << u"other"_s << JournalStatus::Unreadable << u"no such table"_s;
}

void ClassProgressTest::unreadableJournalsAreReported()
{
    QFETCH(QString, kind);
    QFETCH(JournalStatus, status);
    QFETCH(QString, problem);

    const QString journal = m_output.filePath(kind + u"/Journal.mdb"_s);
    QDir().mkpath(QFileInfo(journal).absolutePath());
    if (kind == u"directory"_s) {
        QDir().mkpath(journal);
    } else if (kind == u"text"_s || kind == u"empty"_s) {
        QFile file(journal);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kind == u"text"_s ? QByteArray(4096, 'x') : QByteArray());
    } else if (kind == u"other"_s) {
        sqlite3* raw = nullptr;
        QCOMPARE(sqlite3_open(journal.toUtf8().constData(), &raw), SQLITE_OK);
        QCOMPARE(sqlite3_exec(raw, "CREATE TABLE Other (ID INTEGER)", nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(raw);
    }

    for (const auto& [read, problemText] :
         {std::pair(JournalReader::readSummary(journal).status,
                    JournalReader::readSummary(journal).problem),
          std::pair(JournalReader::readDetails(journal).status,
                    JournalReader::readDetails(journal).problem),
          std::pair(JournalReader::readOutcomes(journal).status,
                    JournalReader::readOutcomes(journal).problem)}) {
        QCOMPARE(read, status);
        QVERIFY2(problemText.contains(problem), qPrintable(problemText));
        QVERIFY(problemText.startsWith(journal));
    }
}

void ClassProgressTest::xapiStatementsHaveTheRequiredFields()
{
    const ClassReport report = readReport();
    const QByteArray file = ClassExport::xapi(report, ClassExport::readOutcomes(report));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QVERIFY(document.isArray());
    QCOMPARE(document.array().size(), 4);
    QStringList ids;
    for (const QJsonValue& statement : document.array()) {
        const QStringList problems = XapiStatementCheck::problems(statement);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u"; "_s)));
        ids.append(statement[u"id"_s].toString());
    }
    ids.removeDuplicates();
    QCOMPARE(ids.size(), 4);
}

void ClassProgressTest::xapiHasOneStatementPerFinishedTask()
{
    const ClassReport report = readReport();
    const QJsonArray statements =
        QJsonDocument::fromJson(ClassExport::xapi(report, ClassExport::readOutcomes(report)))
            .array();
    QStringList lines;
    for (const QJsonValue& statement : statements) {
        const QJsonValue result = statement[u"result"_s];
        lines.append(statement[u"actor"_s][u"account"_s][u"name"_s].toString() + u' ' +
                     statement[u"verb"_s][u"display"_s][u"en-US"_s].toString() + u' ' +
                     statement[u"object"_s][u"id"_s].toString() + u' ' +
                     QString::number(result[u"score"_s][u"raw"_s].toInt(-1)) + u' ' +
                     (result[u"completion"_s].toBool() ? u"complete"_s : u"incomplete"_s) + u' ' +
                     statement[u"timestamp"_s].toString().left(16));
    }
    const QString task = u"https://korilo.invalid/courses/LINUX/tasks/"_s;
    QCOMPARE(lines, (QStringList{
                        u"ann completed "_s + task + u"1001 100 complete 2026-12-16T09:31"_s,
                        u"ann completed "_s + task + u"1000 50 complete 2026-12-16T09:45"_s,
                        u"bob attempted "_s + task + u"1002 -1 incomplete 2026-12-16T10:00"_s,
                        u"bob completed "_s + task + u"1010 0 complete 2026-12-16T10:10"_s,
                    }));
    QCOMPARE(statements.at(0)[u"actor"_s][u"name"_s].toString(), u"Ann Lee"_s);
    QCOMPARE(statements.at(0)[u"object"_s][u"definition"_s][u"name"_s][u"en-US"_s].toString(),
             u"First"_s);
    QCOMPARE(statements.at(1)[u"result"_s][u"score"_s][u"scaled"_s].toDouble(), 0.5);
}

// Names with quotes, backslashes, line breaks and other scripts come back as they were.
void ClassProgressTest::xapiKeepsTextsIntact()
{
    const QString studentName = u"Zoë \"Z\" \\ O'Neil\n\t\u0001"_s;
    const QString taskName = u"Résumé: \"draft\" \u6587"_s;
    ClassReport report{u"C 1/ü"_s, u"Course \"One\""_s, {}};
    StudentProgress student;
    student.studentId = u"zoë"_s;
    student.name = studentName;
    report.students.append(student);
    TaskOutcome task;
    task.id = 7;
    task.name = taskName;
    task.score = 66;
    const QByteArray file =
        ClassExport::xapi(report, {JournalOutcomes{JournalStatus::Read, {}, {task}}});

    QJsonParseError error;
    const QJsonArray statements = QJsonDocument::fromJson(file, &error).array();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(statements.size(), 1);
    const QJsonValue statement = statements.first();
    QVERIFY(XapiStatementCheck::problems(statement).isEmpty());
    QCOMPARE(statement[u"actor"_s][u"name"_s].toString(), studentName);
    QCOMPARE(statement[u"actor"_s][u"account"_s][u"name"_s].toString(), u"zoë"_s);
    QCOMPARE(statement[u"object"_s][u"definition"_s][u"name"_s][u"en-US"_s].toString(), taskName);
    QCOMPARE(statement[u"object"_s][u"id"_s].toString(),
             u"https://korilo.invalid/courses/C%201%2F%C3%BC/tasks/7"_s);
    QCOMPARE(statement[u"result"_s][u"score"_s][u"scaled"_s].toDouble(), 0.66);
    QVERIFY(!statement.toObject().contains(u"timestamp"_s));
    QCOMPARE(ClassExport::xapi(report, {JournalOutcomes{JournalStatus::Read, {}, {}}}),
             QByteArray("[]\n"));
}

void ClassProgressTest::windowShowsEveryTextWhole_data()
{
    QTest::addColumn<double>("scale");
    for (int percent : {100, 125, 150})
        QTest::addRow("%d %%", percent) << percent / 100.0;
}

// At the default font and enlarged, no label or button of the window cuts its text off.
void ClassProgressTest::windowShowsEveryTextWhole()
{
    QFETCH(double, scale);
    const ScaledFont font(scale);
    ClassProgressReport report(m_class->registryPath(), u"LINUX"_s);
    QVERIFY(report.refresh());
    RecordingUser user;
    ScriptedChooser chooser;
    ClassProgressWindow window(report, user, chooser);
    window.show();
    QApplication::processEvents();
    const QStringList cut = CutTexts(window);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

void ClassProgressTest::windowServesKeysAndScreenReaders()
{
    ClassProgressReport report(m_class->registryPath(), u"LINUX"_s);
    QVERIFY(report.refresh());
    RecordingUser user;
    ScriptedChooser chooser;
    ClassProgressWindow window(report, user, chooser);
    window.show();
    QApplication::processEvents();
    const QStringList faults = AccessKeyFaults(window) + UnnamedControls(window);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void ClassProgressTest::windowShowsSortsAndOpensStudents()
{
    ClassProgressReport report(m_class->registryPath(), u"LINUX"_s);
    QVERIFY(report.refresh());
    RecordingUser user;
    ScriptedChooser chooser;
    ClassProgressWindow window(report, user, chooser);
    auto* tree = window.findChild<QTreeWidget*>(u"progressTree"_s);
    QVERIFY(tree);

    QCOMPARE(window.windowTitle(), u"Class Progress [Linux Text]"_s);
    QCOMPARE(window.findChild<QLabel*>(u"summaryLabel"_s)->text(),
             u"5 students: 3 journals read, 1 not found, 1 cannot be read"_s);
    QCOMPARE(tree->topLevelItemCount(), 5);
    const QTreeWidgetItem* ann = tree->topLevelItem(0);
    QCOMPARE(ann->text(0), u"ann"_s);
    QCOMPARE(ann->text(2), u"Read"_s);
    QCOMPARE(ann->text(3), u"2 of 4"_s);
    QCOMPARE(ann->text(4), u"0"_s);
    QCOMPARE(ann->text(11), u"66"_s);
    QCOMPARE(ann->text(12), u"2026-12-16 09:45"_s);
    // Done and skipped each in a column of their own.
    QCOMPARE(tree->headerItem()->text(3), u"Tasks Done"_s);
    QCOMPARE(tree->headerItem()->text(4), u"Tasks\nSkipped"_s);
    QCOMPARE(tree->topLevelItem(1)->text(3), u"1 of 4"_s);
    QCOMPARE(tree->topLevelItem(1)->text(4), u"1"_s);
    QCOMPARE(tree->topLevelItem(3)->text(2), u"Not found"_s);
    QVERIFY(tree->topLevelItem(3)->toolTip(2).contains(u"no such file"_s));

    // The latest task done first; students without a journal last.
    tree->sortByColumn(12, Qt::DescendingOrder);
    QStringList order;
    for (int row = 0; row < tree->topLevelItemCount(); ++row)
        order.append(tree->topLevelItem(row)->text(0));
    QCOMPARE(order, (QStringList{u"bob"_s, u"ann"_s, u"cy"_s, u"dan"_s, u"eve"_s}));
    tree->sortByColumn(1, Qt::AscendingOrder); // by name: "=Dan Roe" sorts before letters
    QCOMPARE(tree->topLevelItem(0)->text(0), u"dan"_s);

    tree->sortByColumn(0, Qt::AscendingOrder);
    QTreeWidgetItem* annRow = tree->topLevelItem(0);
    QCOMPARE(annRow->childCount(), 0);
    annRow->setExpanded(true);
    QCOMPARE(annRow->childCount(), 2);
    QCOMPARE(annRow->child(0)->text(0), u"Edit"_s);
    QCOMPARE(annRow->child(0)->text(3), u"2 of 4"_s);
    QCOMPARE(annRow->child(0)->childCount(), 2);
    QCOMPARE(annRow->child(0)->child(0)->text(0), u"Open"_s);
    QCOMPARE(annRow->child(0)->child(0)->text(12), u"2026-12-16 09:45"_s);
    QCOMPARE(annRow->child(1)->text(0), u"Empty"_s);
}

void ClassProgressTest::windowExportsAndWarns()
{
    ClassProgressReport report(m_class->registryPath(), u"LINUX"_s);
    QVERIFY(report.refresh());
    RecordingUser user;
    ScriptedChooser chooser;
    ClassProgressWindow window(report, user, chooser);
    auto* exportButton = window.findChild<QPushButton*>(u"exportButton"_s);
    QCOMPARE(exportButton->text(), u"&Export..."_s);

    const QString csv = m_output.filePath(u"class.csv"_s);
    chooser.next = ExportTarget{csv, ClassExport::Format::Csv};
    exportButton->click();
    QCOMPARE(chooser.suggested, QStringList{u"LINUX-progress"_s});
    QCOMPARE(readFile(csv), expectedCsv);

    const QString json = m_output.filePath(u"class.json"_s);
    chooser.next = ExportTarget{json, ClassExport::Format::Xapi};
    exportButton->click();
    QCOMPARE(QJsonDocument::fromJson(readFile(json)).array().size(), 4);
    // The students without statements are named.
    QCOMPARE(user.warnings.size(), 1);
    QVERIFY2(user.warnings.first().contains(u"dan (=Dan Roe): not found"_s) &&
                 user.warnings.first().contains(u"eve (Eve Ng): cannot be read"_s),
             qPrintable(user.warnings.first()));

    const QString nowhere = m_output.filePath(u"no/such/dir/class.csv"_s);
    chooser.next = ExportTarget{nowhere, ClassExport::Format::Csv};
    exportButton->click();
    QCOMPARE(user.warnings.size(), 2);
    QVERIFY(user.warnings.last().startsWith(u"The export file cannot be written:\n\n"_s + nowhere +
                                            u'\n'));
    QVERIFY(!QFile::exists(nowhere));

    chooser.next.reset(); // cancelled
    exportButton->click();
    QCOMPARE(user.warnings.size(), 2);
}

void ClassProgressTest::commandLineExports_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("errors");
    QTest::addColumn<QByteArray>("file");

    const QString out = m_output.filePath(u"command.csv"_s);
    const QString nowhere = m_output.filePath(u"missing-dir/out.csv"_s);
    const QByteArray usage =
        "usage: rollbook [--export-csv COURSEID FILE | --export-xapi [--home-page URL] "
        "COURSEID FILE]\n"
        "       rollbook [--export-items COURSEID FILE | --export-pdf COURSEID FILE]\n"
        "       rollbook --import-roster COURSEID FILE.csv\n"
        "       rollbook --give-syllabus [--current] COURSEID FILE.syl [STUDENT...]\n";
    QTest::newRow("csv") << QStringList{u"--export-csv"_s, u"linux"_s, out} << 0 << QByteArray()
                         << expectedCsv;
    QTest::newRow("unknown course")
        << QStringList{u"--export-csv"_s, u"NOPE"_s, out} << 1
        << QByteArray("rollbook: no course \"NOPE\" is registered\n") << QByteArray();
    QTest::newRow("unwritable file")
        << QStringList{u"--export-csv"_s, u"LINUX"_s, nowhere} << 1
        << (u"rollbook: cannot write "_s + nowhere + u": "_s).toUtf8() << QByteArray();
    QTest::newRow("missing file argument")
        << QStringList{u"--export-csv"_s, u"LINUX"_s} << 2 << usage << QByteArray();
    QTest::newRow("unknown option")
        << QStringList{u"--export-html"_s, u"LINUX"_s, out} << 2 << usage << QByteArray();
}

void ClassProgressTest::commandLineExports()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, errors);
    QFETCH(QByteArray, file);

    const QString target = arguments.size() == 3 ? arguments.at(2) : QString();
    QFile::remove(m_output.filePath(u"command.csv"_s));
    QProcess rollbook;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"KORILO_REGISTRY"_s, m_class->registryPath());
    // An export needs no display.
    environment.remove(u"QT_QPA_PLATFORM"_s);
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"WAYLAND_DISPLAY"_s);
    rollbook.setProcessEnvironment(environment);
    rollbook.start(QStringLiteral(ROLLBOOK_PROGRAM), arguments);
    QVERIFY(rollbook.waitForFinished(60000));
    QCOMPARE(rollbook.exitStatus(), QProcess::NormalExit);
    QCOMPARE(rollbook.exitCode(), exitCode);
    const QByteArray stderrText = rollbook.readAllStandardError();
    if (exitCode == 1 && errors.endsWith(": "))
        QVERIFY2(stderrText.startsWith(errors) && stderrText.endsWith('\n'), stderrText);
    else
        QCOMPARE(stderrText, errors);
    QVERIFY(rollbook.readAllStandardOutput().isEmpty());
    if (!file.isEmpty())
        QCOMPARE(readFile(target), file);
    else if (!target.isEmpty())
        QVERIFY(!QFile::exists(target));
}

// A student without a readable journal gets no statement: the run names each one on the
// standard error and fails, and the file holds the others all the same.
void ClassProgressTest::commandLineXapiNamesEveryDroppedStudent()
{
    const QString file = m_output.filePath(u"dropped.json"_s);
    const Run run = runRollbook({u"--export-xapi"_s, u"LINUX"_s, file}, m_class->registryPath());
    QCOMPARE(run.exitCode, 1);
    const QList<QByteArray> lines = run.err.trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).startsWith("rollbook: no statements for dan (=Dan Roe): not found, ") &&
                 lines.at(0).contains(m_class->journal(u"dan"_s).toUtf8()),
             lines.at(0));
    QVERIFY2(lines.at(1).startsWith("rollbook: no statements for eve (Eve Ng): cannot be read, "),
             lines.at(1));
    QCOMPARE(QJsonDocument::fromJson(readFile(file)).array().size(), 4);
}

void ClassProgressTest::xapiAccountHomePageIsASetting_data()
{
    QTest::addColumn<QByteArray>("registryValue"); // empty: none
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("homePage");

    QTest::newRow("default") << QByteArray() << QStringList{} << 1
                             << u"https://korilo.invalid/students"_s;
    QTest::newRow("registry value")
        << QByteArray("https://lab3.school.example/korilo") << QStringList{} << 1
        << u"https://lab3.school.example/korilo"_s;
    QTest::newRow("--home-page wins")
        << QByteArray("https://lab3.school.example/korilo")
        << QStringList{u"--home-page"_s, u"https://room7.school.example/"_s} << 1
        << u"https://room7.school.example/"_s;
    QTest::newRow("--home-page=") << QByteArray()
                                  << QStringList{u"--home-page=http://pc12.example"_s} << 1
                                  << u"http://pc12.example"_s;
    QTest::newRow("not a web address")
        << QByteArray() << QStringList{u"--home-page"_s, u"pc12"_s} << 2 << QString();
    QTest::newRow("registry value not a web address")
        << QByteArray("korilo") << QStringList{} << 1 << QString();
}

// Two machines' students of one ID stay two people once each machine has its own home page.
void ClassProgressTest::xapiAccountHomePageIsASetting()
{
    QFETCH(QByteArray, registryValue);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QString, homePage);

    QByteArray registry = readFile(m_class->registryPath());
    if (!registryValue.isEmpty())
        registry += "\n[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\Tutor 1.0]\n"
                    "\"XapiHomePage\"=\"" +
                    registryValue + "\"\n";
    const QString registryPath = m_output.filePath(u"home-page.reg"_s);
    QFile file(registryPath);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(registry) == registry.size());
    file.close();

    const QString out = m_output.filePath(u"home-page.json"_s);
    QFile::remove(out);
    const Run run = runRollbook(
        QStringList{u"--export-xapi"_s} + options + QStringList{u"LINUX"_s, out}, registryPath);
    QCOMPARE(run.exitCode, exitCode);
    if (homePage.isEmpty()) {
        QVERIFY(!QFile::exists(out));
        QVERIFY2(run.err.contains("http or https address"), run.err);
        return;
    }
    const QJsonArray statements = QJsonDocument::fromJson(readFile(out)).array();
    QCOMPARE(statements.size(), 4);
    for (const QJsonValue& statement : statements) {
        QCOMPARE(statement[u"actor"_s][u"account"_s][u"homePage"_s].toString(), homePage);
        QVERIFY(XapiStatementCheck::problems(statement).isEmpty());
    }
    // The window's export reads the same setting.
    ClassProgressReport report(registryPath, u"LINUX"_s);
    QVERIFY(report.refresh());
    if (options.isEmpty())
        QCOMPARE(report.accountHomePage(), homePage);
}

void ClassProgressTest::typedExtensionDecidesTheFormat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("filter"); // index in the dialog's file types
    QTest::addColumn<ClassExport::Format>("format");

    using F = ClassExport::Format;
    QTest::newRow("json typed, CSV filter") << u"/tmp/class.json"_s << 0 << F::Xapi;
    QTest::newRow("csv typed, xAPI filter") << u"/tmp/class.csv"_s << 1 << F::Csv;
    QTest::newRow("upper-case extension") << u"/tmp/CLASS.JSON"_s << 0 << F::Xapi;
    QTest::newRow("no extension, CSV filter") << u"/tmp/class"_s << 0 << F::Csv;
    QTest::newRow("no extension, xAPI filter") << u"/tmp/class"_s << 1 << F::Xapi;
    QTest::newRow("other extension, xAPI filter") << u"/tmp/class.txt"_s << 1 << F::Xapi;
}

void ClassProgressTest::typedExtensionDecidesTheFormat()
{
    QFETCH(QString, name);
    QFETCH(int, filter);
    QFETCH(ClassExport::Format, format);
    const ExportTarget target =
        FileDialogExportChooser::targetOf(name, FileDialogExportChooser::filters().at(filter));
    QCOMPARE(target.path, name);
    QCOMPARE(target.format, format);
}

QTEST_MAIN(ClassProgressTest)
#include "tst_classprogress.moc"

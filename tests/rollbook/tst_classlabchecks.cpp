#include "ClassExport.h"
#include "ClassFixture.h"
#include "ClassProgress.h"
#include "ClassProgressReport.h"
#include "ClassProgressWindow.h"
#include "ExportChooser.h"
#include "JournalReader.h"
#include "RecordingUser.h"
#include "RegistrySnapshot.h"
#include "XapiStatementCheck.h"
#include "course/Course.h"
#include "course/LabCheckStore.h"
#include "course/Sql.h"

#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

QDateTime at(int hour, int minute)
{
    return QDateTime(QDate(2026, 12, 16), QTime(hour, minute));
}

LabCheckResult Run(qint32 checkID, bool passed, const QString& reason)
{
    LabCheck check;
    check.ID = checkID;
    return {check, {passed, reason}};
}

class NoChooser : public ExportChooser
{
public:
    std::optional<ExportTarget> choose(const QString&) override { return std::nullopt; }
};

} // namespace

// Rollbook's class progress over journals with lab check runs, recorded by the student program's
// own code: the labs checked and passed per student, goal and skill, in the CSV, and a statement
// per check run in the xAPI export. Journals without runs (and without their table) count none.
class ClassLabChecksTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void labsAreCountedPerStudentGoalAndSkill();
    void windowShowsTheLabs();
    void csvCarriesTheLabs();
    void xapiHasAStatementPerCheckRun();
    void journalWithoutTheRunTableCountsNoLabs();

private:
    ClassReport ReadReport() const;

    std::unique_ptr<ClassFixture> m_class;
};

void ClassLabChecksTest::initTestCase()
{
    m_class = std::make_unique<ClassFixture>();
    QVERIFY(m_class->ready);
    Course ann;
    QVERIFY(ann.Init(m_class->studentDir(u"ann"_s), QString()));
    LabCheckStore store(*ann.DB);
    // Task 1001 failed once, then passed; task 1000 failed.
    QVERIFY(store.Record(1001,
                         {Run(1, false, u"line 3 reads \"mlik\", the answer has \"milk\""_s),
                          Run(2, true, u"notes.txt exists"_s)},
                         at(9, 20)));
    QVERIFY(store.Record(1001,
                         {Run(1, true, u"notes.txt is the same as the answer"_s),
                          Run(2, true, u"notes.txt exists"_s)},
                         at(9, 30)));
    QVERIFY(store.Record(1000, {Run(3, false, u"Add a title."_s)}, at(9, 40)));
}

ClassReport ClassLabChecksTest::ReadReport() const
{
    return ClassProgress::read(RegistrySnapshot::readFile(m_class->registryPath()), u"linux"_s)
        .value_or(ClassReport{});
}

void ClassLabChecksTest::labsAreCountedPerStudentGoalAndSkill()
{
    const ClassReport report = ReadReport();
    QCOMPARE(report.students.size(), 5);
    const ProgressCounts& ann = report.students.at(0).journal.counts;
    QCOMPARE(ann.labsChecked, 2);
    QCOMPARE(ann.labsPassed, 1);
    const ProgressCounts& bob = report.students.at(1).journal.counts;
    QCOMPARE(bob.labsChecked, 0);
    const JournalDetails details = JournalReader::readDetails(m_class->journal(u"ann"_s));
    QCOMPARE(details.status, JournalStatus::Read);
    const ProgressBranch& goal = details.goals.at(0);
    QCOMPARE(goal.counts.labsChecked, 2);
    QCOMPARE(goal.counts.labsPassed, 1);
    QCOMPARE(goal.children.at(0).counts.labsChecked, 2); // skill 100: tasks 1000, 1001, 1002
    QCOMPARE(goal.children.at(0).counts.labsPassed, 1);
    QCOMPARE(goal.children.at(1).counts.labsChecked, 0); // skill 101
}

void ClassLabChecksTest::windowShowsTheLabs()
{
    ClassProgressReport report(m_class->registryPath(), u"LINUX"_s);
    QVERIFY(report.refresh());
    RecordingUser user;
    NoChooser chooser;
    ClassProgressWindow window(report, user, chooser);
    auto* tree = window.findChild<QTreeWidget*>(u"progressTree"_s);
    QVERIFY(tree);
    const int columns = tree->columnCount();
    QCOMPARE(tree->headerItem()->text(columns - 2), u"Labs\nChecked"_s);
    QCOMPARE(tree->headerItem()->text(columns - 1), u"Labs\nPassed"_s);
    const QTreeWidgetItem* ann = tree->topLevelItem(0);
    QCOMPARE(ann->text(0), u"ann"_s);
    QCOMPARE(ann->text(columns - 2), u"2"_s);
    QCOMPARE(ann->text(columns - 1), u"1"_s);
    QCOMPARE(tree->topLevelItem(1)->text(columns - 2), u"0"_s);
}

void ClassLabChecksTest::csvCarriesTheLabs()
{
    const QStringList lines =
        QString::fromUtf8(ClassExport::csv(ReadReport())).split(u"\r\n"_s, Qt::SkipEmptyParts);
    QVERIFY(lines.at(0).endsWith(u",Last Task Done,Labs Checked,Labs Passed"_s));
    QVERIFY2(lines.at(1).endsWith(u",2026-12-16 09:45:00,2,1"_s), qPrintable(lines.at(1)));
    QVERIFY2(lines.at(2).endsWith(u",2026-12-16 10:10:00,0,0"_s), qPrintable(lines.at(2)));
    QVERIFY(lines.at(4).startsWith(u"dan,"_s));
    QCOMPARE(lines.at(4).count(u','), lines.at(0).count(u','));
}

void ClassLabChecksTest::xapiHasAStatementPerCheckRun()
{
    const ClassReport report = ReadReport();
    QJsonParseError error;
    const QJsonArray statements =
        QJsonDocument::fromJson(ClassExport::xapi(report, ClassExport::readOutcomes(report)),
                                &error)
            .array();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QStringList runs;
    QStringList ids;
    for (const QJsonValue& statement : statements) {
        const QStringList problems = XapiStatementCheck::problems(statement);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u"; "_s)));
        ids.append(statement[u"id"_s].toString());
        const QString object = statement[u"object"_s][u"id"_s].toString();
        if (!object.contains(u"/checks/"_s))
            continue;
        const QJsonValue result = statement[u"result"_s];
        runs.append(statement[u"actor"_s][u"account"_s][u"name"_s].toString() + u' ' +
                    statement[u"verb"_s][u"display"_s][u"en-US"_s].toString() + u' ' +
                    object.mid(object.indexOf(u"/tasks/"_s)) + u' ' +
                    (result[u"success"_s].toBool() ? u"success"_s : u"no success"_s) + u" | "_s +
                    result[u"response"_s].toString() + u" | "_s +
                    statement[u"timestamp"_s].toString().left(16) + u" | "_s +
                    statement[u"context"_s][u"contextActivities"_s][u"parent"_s][0][u"id"_s]
                        .toString()
                        .section(u'/', -1));
    }
    QCOMPARE(runs,
             (QStringList{
                 u"ann failed /tasks/1001/checks/1 no success | line 3 reads \"mlik\", the answer "
                 "has \"milk\" | 2026-12-16T09:20 | 1001"_s,
                 u"ann passed /tasks/1001/checks/2 success | notes.txt exists | 2026-12-16T09:20 | "
                 "1001"_s,
                 u"ann passed /tasks/1001/checks/1 success | notes.txt is the same as the answer | "
                 "2026-12-16T09:30 | 1001"_s,
                 u"ann passed /tasks/1001/checks/2 success | notes.txt exists | 2026-12-16T09:30 | "
                 "1001"_s,
                 u"ann failed /tasks/1000/checks/3 no success | Add a title. | 2026-12-16T09:40 | "
                 "1000"_s}));
    // 4 finished tasks and 5 check runs, each with an ID of its own.
    QCOMPARE(statements.size(), 9);
    ids.removeDuplicates();
    QCOMPARE(ids.size(), 9);
}

void ClassLabChecksTest::journalWithoutTheRunTableCountsNoLabs()
{
    // Bob's journal as a release before the lab checks left it.
    QVERIFY(QFile::exists(m_class->journal(u"bob"_s)));
    {
        Course bob;
        QVERIFY(bob.Init(m_class->studentDir(u"bob"_s), QString()));
        QString detail;
        QCOMPARE(bob.DB->Execute(Sql(u"DROP TABLE LabCheckRun"_s), detail), 0);
    }
    const JournalSummary summary = JournalReader::readSummary(m_class->journal(u"bob"_s));
    QCOMPARE(summary.status, JournalStatus::Read);
    QCOMPARE(summary.counts.labsChecked, 0);
    const JournalOutcomes outcomes = JournalReader::readOutcomes(m_class->journal(u"bob"_s));
    QCOMPARE(outcomes.status, JournalStatus::Read);
    QCOMPARE(outcomes.tasks.size(), 2);
    QVERIFY(outcomes.checkRuns.isEmpty());
}

QTEST_MAIN(ClassLabChecksTest)
#include "tst_classlabchecks.moc"

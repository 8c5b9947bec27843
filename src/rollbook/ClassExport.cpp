#include "ClassExport.h"

#include "JournalReader.h"
#include "RegistrySnapshot.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <QUuid>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QStringList csvHeader = {u"Student ID"_s,
                               u"Name"_s,
                               u"Journal"_s,
                               u"Tasks Done"_s,
                               u"Tasks Skipped"_s,
                               u"Tasks"_s,
                               u"Pretest Answered"_s,
                               u"Pretest Correct"_s,
                               u"Pretest Sure"_s,
                               u"Post-test Answered"_s,
                               u"Post-test Correct"_s,
                               u"Post-test Sure"_s,
                               u"Score"_s,
                               u"Last Task Done"_s,
                               u"Labs Checked"_s,
                               u"Labs Passed"_s};

// Where the exported statements say they come from. The .invalid domain can never resolve, so
// no record store mistakes it for a real site; the identifiers stay the same from one export to
// the next, so a store recognises statements it already holds.
const QString homePage = u"https://korilo.invalid"_s;
const QString tutorKeyPath = u"\\Software\\Merrow\\Korilo\\Tutor 1.0"_s;
const QString homePageValue = u"XapiHomePage"_s;
// Statement IDs are name-based (UUID v5) in a namespace of our own.
const QUuid statementNamespace = QUuid::fromString(u"8d0f5a2e-4c3b-4f7e-9b61-2a7c5e0d9f13");
const QString completedVerb = u"http://adlnet.gov/expapi/verbs/completed"_s;
const QString attemptedVerb = u"http://adlnet.gov/expapi/verbs/attempted"_s;
const QString passedVerb = u"http://adlnet.gov/expapi/verbs/passed"_s;
const QString failedVerb = u"http://adlnet.gov/expapi/verbs/failed"_s;
const QString lessonType = u"http://adlnet.gov/expapi/activities/lesson"_s;
const QString assessmentType = u"http://adlnet.gov/expapi/activities/assessment"_s;
const QString courseType = u"http://adlnet.gov/expapi/activities/course"_s;

// A spreadsheet runs a cell starting with one of these as a formula; a name typed by a student
// must stay text.
QString defused(const QString& text)
{
    static const QString formulaStarts = u"=+-@\t\r"_s;
    if (!text.isEmpty() && formulaStarts.contains(text.front()))
        return u'\'' + text;
    return text;
}

QString csvField(const QString& text)
{
    const bool needsQuotes =
        text.contains(u',') || text.contains(u'"') || text.contains(u'\r') || text.contains(u'\n');
    if (!needsQuotes)
        return text;
    QString quoted = text;
    quoted.replace(u'"', u"\"\""_s);
    return u'"' + quoted + u'"';
}

QString csvLine(const QStringList& fields)
{
    QStringList cells;
    for (const QString& field : fields)
        cells.append(csvField(field));
    return cells.join(u',') + u"\r\n"_s;
}

QStringList figureCells(const ProgressCounts& counts)
{
    QStringList cells;
    for (const int figure : {counts.tasksDone, counts.tasksSkipped, counts.tasks,
                             counts.preAnswered, counts.preCorrect, counts.preSure, counts.answered,
                             counts.correct, counts.sure, counts.score})
        cells.append(QString::number(figure));
    cells.append(counts.lastTaskDone.isValid()
                     ? counts.lastTaskDone.toString(u"yyyy-MM-dd hh:mm:ss"_s)
                     : QString());
    cells.append(QString::number(counts.labsChecked));
    cells.append(QString::number(counts.labsPassed));
    return cells;
}

QStringList csvRow(const StudentProgress& student)
{
    QStringList cells{defused(student.studentId), defused(student.name),
                      journalStatusText(student.journal.status)};
    if (student.journal.status == JournalStatus::Read)
        cells += figureCells(student.journal.counts);
    else
        cells += QStringList(csvHeader.size() - cells.size());
    return cells;
}

QString pathSegment(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString courseIri(const QString& courseId)
{
    return homePage + u"/courses/"_s + pathSegment(courseId);
}

// A JSON string (RFC 8259): quotes, backslashes and control characters escaped, UTF-8.
QByteArray jsonString(const QString& text)
{
    QByteArray json = "\"";
    for (const char byte : text.toUtf8()) {
        const auto code = static_cast<unsigned char>(byte);
        if (byte == '"' || byte == '\\') {
            json += '\\';
            json += byte;
        } else if (code < 0x20) {
            json += "\\u00" + QByteArray::number(code, 16).rightJustified(2, '0');
        } else {
            json += byte;
        }
    }
    return json + '"';
}

QByteArray languageMap(const QString& text)
{
    return "{\"en-US\":" + jsonString(text) + '}';
}

// A statement file holds many thousands of statements, so it is written as text directly, one
// statement a line; the parts shared by many statements are written once.
class StatementWriter
{
public:
    StatementWriter(const ClassReport& report, const QString& accountHomePage)
        : m_report(report), m_accountHomePage(jsonString(accountHomePage)),
          m_taskIriStem(courseIri(report.courseId) + u"/tasks/"_s),
          m_context("{\"contextActivities\":{\"parent\":[{\"objectType\":\"Activity\",\"id\":" +
                    jsonString(courseIri(report.courseId)) +
                    ",\"definition\":{\"type\":" + jsonString(courseType) +
                    ",\"name\":" + languageMap(report.courseName) + "}}]}}")
    {
    }

    QByteArray statement(const StudentProgress& student, const TaskOutcome& task);
    // One run of one lab check: passed or failed, with the reason as the response.
    QByteArray statement(const StudentProgress& student, const CheckRun& run);

private:
    QByteArray actorOf(const StudentProgress& student) const;
    static QByteArray verbOf(const TaskOutcome& task);
    QByteArray activityOf(const TaskOutcome& task) const;
    static QByteArray resultOf(const TaskOutcome& task);
    QString statementId(const StudentProgress& student, const TaskOutcome& task,
                        const QString& timestamp) const;

    const ClassReport& m_report;
    QByteArray m_accountHomePage;
    QString m_taskIriStem;
    QByteArray m_context;
};

QByteArray StatementWriter::actorOf(const StudentProgress& student) const
{
    QByteArray actor = "{\"objectType\":\"Agent\",";
    if (!student.name.isEmpty())
        actor += "\"name\":" + jsonString(student.name) + ',';
    return actor + "\"account\":{\"homePage\":" + m_accountHomePage +
           ",\"name\":" + jsonString(student.studentId) + "}}";
}

// A task skipped by the student counts as attempted, a task done as completed.
QByteArray StatementWriter::verbOf(const TaskOutcome& task)
{
    const QString verb = task.skipped ? u"attempted"_s : u"completed"_s;
    return "{\"id\":" + jsonString(task.skipped ? attemptedVerb : completedVerb) +
           ",\"display\":" + languageMap(verb) + '}';
}

QByteArray StatementWriter::activityOf(const TaskOutcome& task) const
{
    QByteArray definition = "{\"type\":" + jsonString(lessonType);
    if (!task.name.isEmpty())
        definition += ",\"name\":" + languageMap(task.name);
    return "{\"objectType\":\"Activity\",\"id\":" +
           jsonString(m_taskIriStem + QString::number(task.id)) + ",\"definition\":" + definition +
           "}}";
}

// A task skipped by the student was never tested: it has no score, and it is not complete.
QByteArray StatementWriter::resultOf(const TaskOutcome& task)
{
    if (task.skipped)
        return "{\"completion\":false}";
    const int score = std::clamp(task.score, 0, 100);
    return "{\"completion\":true,\"score\":{\"scaled\":" + QByteArray::number(score / 100.0) +
           ",\"raw\":" + QByteArray::number(score) + ",\"min\":0,\"max\":100}}";
}

// Name-based, so exporting the same work again gives the same IDs and a record store can tell
// the statements it already holds.
QString StatementWriter::statementId(const StudentProgress& student, const TaskOutcome& task,
                                     const QString& timestamp) const
{
    const QString identity = m_report.courseId + u'\n' + student.studentId + u'\n' +
                             QString::number(task.id) + u'\n' +
                             (task.skipped ? attemptedVerb : completedVerb) + u'\n' + timestamp;
    return QUuid::createUuidV5(statementNamespace, identity).toString(QUuid::WithoutBraces);
}

QByteArray StatementWriter::statement(const StudentProgress& student, const TaskOutcome& task)
{
    const QString timestamp =
        task.doneDate.isValid() ? task.doneDate.toString(Qt::ISODate) : QString();
    QByteArray json = "{\"id\":" + jsonString(statementId(student, task, timestamp)) +
                      ",\"actor\":" + actorOf(student) + ",\"verb\":" + verbOf(task) +
                      ",\"object\":" + activityOf(task) + ",\"result\":" + resultOf(task) +
                      ",\"context\":" + m_context;
    if (!timestamp.isEmpty())
        json += ",\"timestamp\":" + jsonString(timestamp);
    return json + '}';
}

// A check is an activity of its own below its task's: the task's IRI, "/checks/" and its ID.
QByteArray StatementWriter::statement(const StudentProgress& student, const CheckRun& run)
{
    const QString timestamp = run.runDate.isValid() ? run.runDate.toString(Qt::ISODate) : QString();
    const QString verb = run.passed ? passedVerb : failedVerb;
    const QString taskIri = m_taskIriStem + QString::number(run.taskId);
    const QString identity = m_report.courseId + u'\n' + student.studentId + u'\n' +
                             QString::number(run.taskId) + u"\ncheck "_s +
                             QString::number(run.checkId) + u"\nrun "_s +
                             QString::number(run.runNumber) + u'\n' + verb + u'\n' + timestamp;
    const QString id =
        QUuid::createUuidV5(statementNamespace, identity).toString(QUuid::WithoutBraces);
    QByteArray definition =
        "{\"type\":" + jsonString(assessmentType) + ",\"name\":" +
        languageMap(u"Lab check "_s + QString::number(run.checkId) +
                    (run.taskName.isEmpty() ? QString() : u" of "_s + run.taskName));
    QByteArray json =
        "{\"id\":" + jsonString(id) + ",\"actor\":" + actorOf(student) +
        ",\"verb\":{\"id\":" + jsonString(verb) +
        ",\"display\":" + languageMap(run.passed ? u"passed"_s : u"failed"_s) +
        "},\"object\":{\"objectType\":\"Activity\",\"id\":" +
        jsonString(taskIri + u"/checks/"_s + QString::number(run.checkId)) +
        ",\"definition\":" + definition +
        "}},\"result\":{\"success\":" + (run.passed ? "true" : "false") +
        ",\"response\":" + jsonString(run.reason) +
        "},\"context\":{\"contextActivities\":{\"parent\":[{\"objectType\":\"Activity\","
        "\"id\":" +
        jsonString(taskIri) + "}],\"grouping\":[{\"objectType\":\"Activity\",\"id\":" +
        jsonString(courseIri(m_report.courseId)) + "}]}}";
    if (!timestamp.isEmpty())
        json += ",\"timestamp\":" + jsonString(timestamp);
    return json + '}';
}

} // namespace

QByteArray ClassExport::csv(const ClassReport& report)
{
    QString text = csvLine(csvHeader);
    for (const StudentProgress& student : report.students)
        text += csvLine(csvRow(student));
    return text.toUtf8();
}

QByteArray ClassExport::xapi(const ClassReport& report, const QList<JournalOutcomes>& outcomes,
                             const QString& accountHomePage)
{
    StatementWriter writer(report, accountHomePage);
    QByteArrayList statements;
    for (qsizetype index = 0; index < report.students.size() && index < outcomes.size(); ++index) {
        if (outcomes[index].status != JournalStatus::Read)
            continue;
        for (const TaskOutcome& task : outcomes[index].tasks)
            statements.append(writer.statement(report.students[index], task));
        for (const CheckRun& run : outcomes[index].checkRuns)
            statements.append(writer.statement(report.students[index], run));
    }
    if (statements.isEmpty())
        return "[]\n";
    return "[\n" + statements.join(",\n") + "\n]\n";
}

QList<JournalOutcomes> ClassExport::readOutcomes(const ClassReport& report)
{
    QList<JournalOutcomes> outcomes;
    for (const StudentProgress& student : report.students) {
        if (student.journal.status == JournalStatus::Read)
            outcomes.append(JournalReader::readOutcomes(student.journalPath));
        else
            outcomes.append(JournalOutcomes{student.journal.status, student.journal.problem, {}});
    }
    return outcomes;
}

QStringList ClassExport::droppedStudents(const ClassReport& report,
                                         const QList<JournalOutcomes>& outcomes)
{
    QStringList lines;
    for (qsizetype index = 0; index < report.students.size(); ++index) {
        const JournalOutcomes none{JournalStatus::Missing, u"not read"_s, {}};
        const JournalOutcomes& outcome = index < outcomes.size() ? outcomes[index] : none;
        if (outcome.status == JournalStatus::Read)
            continue;
        const StudentProgress& student = report.students[index];
        QString line = student.studentId;
        if (!student.name.isEmpty())
            line += u" ("_s + student.name + u')';
        line += u": "_s + journalStatusText(outcome.status).toLower();
        if (!outcome.problem.isEmpty())
            line += u", "_s + outcome.problem;
        lines.append(line);
    }
    return lines;
}

QString ClassExport::defaultAccountHomePage()
{
    return homePage + u"/students"_s;
}

QString ClassExport::accountHomePage(const RegistrySnapshot& registry)
{
    const QString stored = registry.value(tutorKeyPath, homePageValue).value_or(QString());
    return stored.trimmed().isEmpty() ? defaultAccountHomePage() : stored.trimmed();
}

bool ClassExport::isValidHomePage(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http"_s || scheme == u"https"_s) &&
           !url.host().isEmpty() && !address.contains(u' ');
}

QByteArray ClassExport::render(const ClassReport& report, Format format,
                               const QString& accountHomePage, QStringList* dropped)
{
    if (format == Format::Csv)
        return csv(report);
    const QList<JournalOutcomes> outcomes = readOutcomes(report);
    if (dropped)
        *dropped = droppedStudents(report, outcomes);
    return xapi(report, outcomes, accountHomePage);
}

std::optional<ClassExport::Format> ClassExport::formatOfFileName(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"csv"_s)
        return Format::Csv;
    if (suffix == u"json"_s)
        return Format::Xapi;
    return std::nullopt;
}

std::optional<QString> ClassExport::writeFile(const QString& path, const QByteArray& contents)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(contents) != contents.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

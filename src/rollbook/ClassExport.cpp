#include "ClassExport.h"

#include "JournalReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QUrl>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace {

const QStringList csvHeader = {u"Student ID"_s,        u"Name"_s,           u"Journal"_s,
                               u"Tasks Done"_s,        u"Tasks"_s,          u"Pretest Answered"_s,
                               u"Pretest Correct"_s,   u"Pretest Sure"_s,   u"Post-test Answered"_s,
                               u"Post-test Correct"_s, u"Post-test Sure"_s, u"Score"_s,
                               u"Last Task Done"_s};

// Where the exported statements say they come from. The .invalid domain can never resolve, so
// no record store mistakes it for a real site; the identifiers stay the same from one export to
// the next, so a store recognises statements it already holds.
const QString homePage = u"https://korilo.invalid"_s;
// Statement IDs are name-based (UUID v5) in a namespace of our own.
const QUuid statementNamespace = QUuid::fromString(u"8d0f5a2e-4c3b-4f7e-9b61-2a7c5e0d9f13");
const QString completedVerb = u"http://adlnet.gov/expapi/verbs/completed"_s;
const QString attemptedVerb = u"http://adlnet.gov/expapi/verbs/attempted"_s;
const QString lessonType = u"http://adlnet.gov/expapi/activities/lesson"_s;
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
    for (const int figure :
         {counts.tasksDone, counts.tasks, counts.preAnswered, counts.preCorrect, counts.preSure,
          counts.answered, counts.correct, counts.sure, counts.score})
        cells.append(QString::number(figure));
    cells.append(counts.lastTaskDone.isValid()
                     ? counts.lastTaskDone.toString(u"yyyy-MM-dd hh:mm:ss"_s)
                     : QString());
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

QJsonObject languageMap(const QString& text)
{
    return QJsonObject{{u"en-US"_s, text}};
}

QJsonObject actorOf(const StudentProgress& student)
{
    QJsonObject actor{{u"objectType"_s, u"Agent"_s},
                      {u"account"_s, QJsonObject{{u"homePage"_s, homePage + u"/students"_s},
                                                 {u"name"_s, student.studentId}}}};
    if (!student.name.isEmpty())
        actor.insert(u"name"_s, student.name);
    return actor;
}

QJsonObject verbOf(const TaskOutcome& task)
{
    return task.skipped
               ? QJsonObject{{u"id"_s, attemptedVerb}, {u"display"_s, languageMap(u"attempted"_s)}}
               : QJsonObject{{u"id"_s, completedVerb}, {u"display"_s, languageMap(u"completed"_s)}};
}

QJsonObject taskActivity(const ClassReport& report, const TaskOutcome& task)
{
    QJsonObject definition{{u"type"_s, lessonType}};
    if (!task.name.isEmpty())
        definition.insert(u"name"_s, languageMap(task.name));
    return {{u"objectType"_s, u"Activity"_s},
            {u"id"_s, courseIri(report.courseId) + u"/tasks/"_s + QString::number(task.id)},
            {u"definition"_s, definition}};
}

QJsonObject courseContext(const ClassReport& report)
{
    const QJsonObject course{
        {u"objectType"_s, u"Activity"_s},
        {u"id"_s, courseIri(report.courseId)},
        {u"definition"_s,
         QJsonObject{{u"type"_s, courseType}, {u"name"_s, languageMap(report.courseName)}}}};
    return {{u"contextActivities"_s, QJsonObject{{u"parent"_s, QJsonArray{course}}}}};
}

// A task skipped by the student was never tested: it has no score, and it is not complete.
QJsonObject resultOf(const TaskOutcome& task)
{
    QJsonObject result{{u"completion"_s, !task.skipped}};
    if (!task.skipped) {
        result.insert(u"score"_s, QJsonObject{{u"scaled"_s, task.score / 100.0},
                                              {u"raw"_s, task.score},
                                              {u"min"_s, 0},
                                              {u"max"_s, 100}});
    }
    return result;
}

QString timestampOf(const QDateTime& date)
{
    return date.toOffsetFromUtc(date.offsetFromUtc()).toString(Qt::ISODate);
}

QJsonObject statementOf(const ClassReport& report, const StudentProgress& student,
                        const TaskOutcome& task)
{
    QJsonObject statement{{u"actor"_s, actorOf(student)},
                          {u"verb"_s, verbOf(task)},
                          {u"object"_s, taskActivity(report, task)},
                          {u"result"_s, resultOf(task)},
                          {u"context"_s, courseContext(report)}};
    QString identity = report.courseId + u'\n' + student.studentId + u'\n' +
                       QString::number(task.id) + u'\n' + verbOf(task)[u"id"_s].toString();
    if (task.doneDate.isValid()) {
        statement.insert(u"timestamp"_s, timestampOf(task.doneDate));
        identity += u'\n' + timestampOf(task.doneDate);
    }
    statement.insert(
        u"id"_s, QUuid::createUuidV5(statementNamespace, identity).toString(QUuid::WithoutBraces));
    return statement;
}

} // namespace

QByteArray ClassExport::csv(const ClassReport& report)
{
    QString text = csvLine(csvHeader);
    for (const StudentProgress& student : report.students)
        text += csvLine(csvRow(student));
    return text.toUtf8();
}

QByteArray ClassExport::xapi(const ClassReport& report, const QList<JournalOutcomes>& outcomes)
{
    QJsonArray statements;
    for (qsizetype index = 0; index < report.students.size() && index < outcomes.size(); ++index) {
        if (outcomes[index].status != JournalStatus::Read)
            continue;
        for (const TaskOutcome& task : outcomes[index].tasks)
            statements.append(statementOf(report, report.students[index], task));
    }
    return QJsonDocument(statements).toJson(QJsonDocument::Indented);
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

QByteArray ClassExport::render(const ClassReport& report, Format format)
{
    if (format == Format::Csv)
        return csv(report);
    return xapi(report, readOutcomes(report));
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

#include "ItemAnalysis.h"

#include "ReadOnlyDatabase.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype journalsPerThread = 8;

// One student's answer to one question in one test.
struct Answer
{
    qint32 questionId = 0;
    bool answered = false;
    bool skipped = false;
    bool correct = false;
    bool sure = false;
};

struct JournalAnswers
{
    bool read = false;
    QList<Answer> pre;
    QList<Answer> post;
};

bool readAnswers(ReadOnlyDatabase& database, const char* sql, QList<Answer>& answers)
{
    return database.query(sql, [&](const QVariantList& values) {
        // korilon marks a skipped question answered and skipped both.
        const bool skipped = values.value(2).toInt() != 0;
        answers.append({values.value(0).toInt(), values.value(1).toInt() != 0 && !skipped, skipped,
                        values.value(3).toInt() != 0, values.value(4).toInt() != 0});
    });
}

JournalAnswers readJournal(const QString& path)
{
    JournalAnswers result;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return result;
    ReadOnlyDatabase database;
    if (!database.open(path))
        return result;
    result.read = database.readConsistently([&] {
        return readAnswers(database, "SELECT ID, Answered, Skipped, Correct, Sure FROM PreAnswers",
                           result.pre) &&
               readAnswers(database, "SELECT ID, Answered, Skipped, Correct, Sure FROM Answers",
                           result.post);
    });
    return result;
}

// The course's questions in course order, from the first journal that has them.
bool readQuestions(const QString& path, QList<ItemStatistics>& items)
{
    ReadOnlyDatabase database;
    if (!QFileInfo(path).isFile() || !database.open(path))
        return false;
    return database.query("SELECT q.ID, t.Number, t.Name, q.Number, q.Question FROM Question q "
                          "JOIN Task t ON t.ID = q.TaskID JOIN Skill s ON s.ID = t.ParentID "
                          "JOIN Goal g ON g.ID = s.ParentID "
                          "ORDER BY g.Number, g.ID, s.Number, s.ID, t.Number, t.ID, q.Number, q.ID",
                          [&](const QVariantList& values) {
                              ItemStatistics item;
                              item.questionId = values.value(0).toInt();
                              item.taskNumber = values.value(1).toInt();
                              item.taskName = values.value(2).toString();
                              item.questionNumber = values.value(3).toInt();
                              item.question = values.value(4).toString().simplified();
                              items.append(item);
                          });
}

std::optional<int> share(int part, int whole)
{
    if (whole <= 0)
        return std::nullopt;
    return int((part * 200LL + whole) / (2LL * whole)); // rounded half up
}

QString csvField(const QString& text)
{
    QString field = text;
    // A spreadsheet runs a cell starting with one of these as a formula.
    if (!field.isEmpty() && u"=+-@\t\r"_s.contains(field.front()))
        field.prepend(u'\'');
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') &&
        !field.contains(u'\r'))
        return field;
    field.replace(u'"', u"\"\""_s);
    return u'"' + field + u'"';
}

QString csvLine(const QStringList& fields)
{
    QStringList cells;
    for (const QString& field : fields)
        cells.append(csvField(field));
    return cells.join(u',') + u"\r\n"_s;
}

QString percentCell(const std::optional<int>& value)
{
    return value ? QString::number(*value) : QString();
}

} // namespace

std::optional<int> ItemStatistics::preCorrectShare() const
{
    return share(preCorrect, preAnswered);
}

std::optional<int> ItemStatistics::postCorrectShare() const
{
    return share(postCorrect, postAnswered);
}

std::optional<int> ItemStatistics::sureWrongShare() const
{
    return share(sureWrong, answers);
}

std::optional<int> ItemStatistics::skippedShare() const
{
    return share(skipped, met);
}

namespace ItemAnalysis {

ItemAnalysisReport read(const ClassReport& report)
{
    ItemAnalysisReport analysis;
    analysis.courseId = report.courseId;
    analysis.courseName = report.courseName;
    QList<JournalAnswers> journals(report.students.size());
    // Each thread takes the next journal until none is left, as the class progress does.
    std::atomic<qsizetype> next = 0;
    const qsizetype count = report.students.size();
    JournalAnswers* const journalSlots = journals.data();
    const auto work = [&] {
        for (qsizetype index = next++; index < count; index = next++) {
            if (report.students[index].journal.status != JournalStatus::Missing)
                journalSlots[index] = readJournal(report.students[index].journalPath);
        }
    };
    {
        const qsizetype threads = std::min<qsizetype>(
            count / journalsPerThread + 1, std::max(1u, std::thread::hardware_concurrency()));
        std::vector<std::jthread> helpers;
        for (qsizetype helper = 1; helper < threads; ++helper)
            helpers.emplace_back(work);
        work();
    }
    for (qsizetype index = 0; index < count; ++index) {
        if (journals[index].read &&
            readQuestions(report.students[index].journalPath, analysis.items))
            break;
    }
    QHash<qint32, qsizetype> position;
    for (qsizetype index = 0; index < analysis.items.size(); ++index)
        position.insert(analysis.items[index].questionId, index);
    for (const JournalAnswers& journal : std::as_const(journals)) {
        if (!journal.read)
            continue;
        ++analysis.journalsRead;
        // Per question: whether this student answered it, and whether they skipped it.
        QHash<qint32, std::pair<bool, bool>> seen;
        const auto count = [&](const QList<Answer>& answers, bool pretest) {
            for (const Answer& answer : answers) {
                const auto found = position.constFind(answer.questionId);
                if (found == position.cend())
                    continue;
                ItemStatistics& item = analysis.items[*found];
                auto& [answered, skipped] = seen[answer.questionId];
                if (answer.answered) {
                    answered = true;
                    ++item.answers;
                    if (pretest) {
                        ++item.preAnswered;
                        item.preCorrect += answer.correct ? 1 : 0;
                    } else {
                        ++item.postAnswered;
                        item.postCorrect += answer.correct ? 1 : 0;
                    }
                    if (answer.sure && !answer.correct)
                        ++item.sureWrong;
                } else if (answer.skipped) {
                    skipped = true;
                }
            }
        };
        count(journal.pre, true);
        count(journal.post, false);
        for (auto entry = seen.cbegin(); entry != seen.cend(); ++entry) {
            ItemStatistics& item = analysis.items[position.value(entry.key())];
            const auto [answered, skipped] = entry.value();
            if (!answered && !skipped)
                continue;
            ++item.met;
            if (answered)
                ++item.students;
            else
                ++item.skipped;
        }
    }
    return analysis;
}

QStringList headings()
{
    return {u"Task"_s,
            u"Question"_s,
            u"Text"_s,
            u"Students Answered"_s,
            u"Pretest Correct %"_s,
            u"Post-test Correct %"_s,
            u"Sure but Wrong %"_s,
            u"Skipped %"_s};
}

QByteArray csv(const ItemAnalysisReport& report)
{
    QStringList header = headings();
    header.insert(1, u"Task Name"_s);
    QString text = csvLine(header);
    for (const ItemStatistics& item : report.items)
        text += csvLine({QString::number(item.taskNumber), item.taskName,
                         QString::number(item.questionNumber), item.question,
                         QString::number(item.students), percentCell(item.preCorrectShare()),
                         percentCell(item.postCorrectShare()), percentCell(item.sureWrongShare()),
                         percentCell(item.skippedShare())});
    return text.toUtf8();
}

QString shareText(const std::optional<int>& share)
{
    return share ? QString::number(*share) + u" %"_s : QString();
}

} // namespace ItemAnalysis

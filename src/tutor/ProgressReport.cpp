#include "tutor/ProgressReport.h"

#include "course/Course.h"
#include "course/CourseObject.h"
#include "course/LabCheckStore.h"
#include "students/Student.h"

namespace {

constexpr qint16 On = -1;
constexpr qint16 Off = 0;

ReportShares SharesOf(int answered, int correct, int sure)
{
    return {Percent(answered, sure), Percent(answered, correct - sure), Percent(answered, correct)};
}

QString DataRow(const ReportShares& shares)
{
    return QString::number(shares.Sure) + QLatin1Char('\t') +
           QString::number(shares.UnsureCorrect) + QLatin1Char('\t') +
           QString::number(shares.Correct) + QStringLiteral("\r\n");
}

} // namespace

QString ReportEntry(const CourseObject& object)
{
    if (object.ObjType() == ObjectType::Task)
        return QStringLiteral("Task ") + QString::number(object.Num) + QStringLiteral(" - ") +
               object.Name;
    return object.Name;
}

ProgressReport::ProgressReport(Student* student) : m_student(student)
{
}

bool ProgressReport::Open(CourseObject* object)
{
    CourseObject* lineage[5] = {};
    int level = 0;
    if (!GetLineage(object, lineage, level))
        return false;
    std::copy(std::begin(lineage), std::end(lineage), m_chosen.begin());
    m_level = level;
    if (m_student) {
        m_preResults = m_student->PreResults != Off;
        m_postResults = m_student->PostResults != Off;
    }
    // With both preferences off the graph shows the post-test; the box says so too.
    if (!m_preResults && !m_postResults)
        m_postResults = true;
    return true;
}

CourseObject* ProgressReport::Chosen(int level) const
{
    return level >= ObjectType::Course && level <= ObjectType::Task ? m_chosen.at(level) : nullptr;
}

void ProgressReport::SelectLevel(int level)
{
    if (level < ObjectType::Course || level > ObjectType::Task)
        return;
    m_level = level;
    m_entries.clear();
    m_selection = -1;
    if (level == ObjectType::Course) {
        if (CourseObject* course = Chosen(level)) {
            m_entries << course->Name;
            m_selection = 0;
        }
    } else if (CourseObject* parent = Chosen(level - 1)) {
        for (CourseObject* child : parent->Children()) {
            if (SameObject(child, Current()))
                m_selection = int(m_entries.size());
            m_entries << ReportEntry(*child);
        }
    }
    Refresh();
}

void ProgressReport::SelectEntry(int index)
{
    if (m_level <= ObjectType::Course || index < 0 || index >= m_entries.size())
        return;
    CourseObject* parent = Chosen(m_level - 1);
    CourseObject* picked = parent ? parent->Children().At(index + 1) : nullptr;
    if (!picked)
        return;
    m_chosen.at(m_level) = picked;
    m_selection = index;
    ChooseFirstChildrenBelow(m_level);
    Refresh();
}

void ProgressReport::ChooseFirstChildrenBelow(int level)
{
    for (int below = level + 1; below <= ObjectType::Task; ++below) {
        CourseObject* above = m_chosen.at(below - 1);
        m_chosen.at(below) = above ? above->Children().At(1) : nullptr;
    }
}

bool ProgressReport::Refresh()
{
    CourseObject* object = Current();
    // A level with nothing on it (a goal without skills) shows nothing rather than what the
    // level showed before.
    if (!object) {
        ClearValues();
        return true;
    }
    ObjectResults results;
    if (!object->OwnerCourse()->GetResults(*object, results))
        return false;
    m_preShares = SharesOf(results.PreAnswered, results.PreCorrect, results.PreSure);
    m_postShares = SharesOf(results.Answered, results.Correct, results.Sure);
    m_preRow = {results.Num,        results.PreAnswered,
                results.PreCorrect, results.PreAnswered - results.PreCorrect - results.PreSkipped,
                results.PreSkipped, Percent(results.PreAnswered, results.PreCorrect)};
    m_postRow = {results.Num,     results.Answered,
                 results.Correct, results.Answered - results.Correct - results.Skipped,
                 results.Skipped, results.Score};
    m_progress = Percent(object->NumTasks, object->TasksDone);
    LabCheckTally labs;
    LabCheckStore(*object->OwnerCourse()->DB).Tally(object->ObjType(), object->ID, labs);
    m_labsChecked = labs.checked;
    m_labsPassed = labs.passed;
    return true;
}

void ProgressReport::ClearValues()
{
    m_preRow = {};
    m_postRow = {};
    m_preShares = {};
    m_postShares = {};
    m_progress = 0;
    m_labsChecked = 0;
    m_labsPassed = 0;
}

void ProgressReport::SetPreResults(bool on)
{
    m_preResults = on;
    if (!m_preResults && !m_postResults)
        m_postResults = true;
    StorePreferences();
}

void ProgressReport::SetPostResults(bool on)
{
    m_postResults = on;
    if (!m_preResults && !m_postResults)
        m_preResults = true;
    StorePreferences();
}

void ProgressReport::StorePreferences()
{
    if (!m_student)
        return;
    m_student->PreResults = m_preResults ? On : Off;
    m_student->PostResults = m_postResults ? On : Off;
}

int ProgressReport::Graph() const
{
    return m_preResults && m_postResults ? ReportGraph::BothTests : ReportGraph::OneTest;
}

QString ProgressReport::GraphTitle() const
{
    if (Graph() == ReportGraph::BothTests)
        return {};
    return m_preResults ? QStringLiteral("Pre Test Answers") : QStringLiteral("Post Test Answers");
}

QList<bool> ProgressReport::GraphTests() const
{
    if (Graph() == ReportGraph::BothTests)
        return {true, false};
    return {m_preResults};
}

QList<ReportShares> ProgressReport::GraphRows() const
{
    QList<ReportShares> rows;
    for (const bool preTest : GraphTests())
        rows << (preTest ? m_preShares : m_postShares);
    return rows;
}

QString ProgressReport::GraphData() const
{
    QString data;
    for (const ReportShares& row : GraphRows())
        data += DataRow(row);
    return data;
}

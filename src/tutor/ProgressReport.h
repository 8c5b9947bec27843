#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class CourseObject;
class Student;

// One row of the report's table: the counts of one test and its score.
struct ReportRow
{
    int Questions = 0;
    int Answered = 0;
    int Correct = 0;
    int Incorrect = 0;
    int Skipped = 0;
    int Score = 0;

    bool operator==(const ReportRow&) const = default;
};

// The three shares of the answers of one test that the graph draws, in percent.
struct ReportShares
{
    int Sure = 0;
    int UnsureCorrect = 0;
    int Correct = 0;

    bool operator==(const ReportShares&) const = default;
};

// The graphs the report can show: both tests, or one titled test.
namespace ReportGraph {
constexpr int None = -1;
constexpr int BothTests = 0;
constexpr int OneTest = 1;
} // namespace ReportGraph

// What the progress report shows of one course object and how the student moves through the
// tree in it: a level (1 course .. 4 task), one chosen object per level, the list of the chosen
// level's siblings, the counts of both tests, the task completion and the graph's choice. The
// student's two graph preferences are read at opening and written on every change of a box.
class ProgressReport
{
public:
    // Without a student the graph choices live only as long as the report.
    explicit ProgressReport(Student* student);

    // Takes object and its lineage; false for anything that is not a course object.
    bool Open(CourseObject* object);

    int Level() const { return m_level; }
    // The chosen object of a level (1..4); null when the level has none.
    CourseObject* Chosen(int level) const;
    CourseObject* Current() const { return Chosen(m_level); }

    // A tab was picked: lists the level's objects and shows the chosen one.
    void SelectLevel(int level);
    const QStringList& Entries() const { return m_entries; }
    // The listed entry of the chosen object; -1 when none is.
    int Selection() const { return m_selection; }
    // An entry of the list was picked: it becomes the chosen object, with the first child of
    // each level below it.
    void SelectEntry(int index);

    // Reads the current object's counts again; false when they could not be read, and the
    // values shown before stay.
    bool Refresh();
    const ReportRow& PreTestRow() const { return m_preRow; }
    const ReportRow& PostTestRow() const { return m_postRow; }
    const ReportShares& PreTestShares() const { return m_preShares; }
    const ReportShares& PostTestShares() const { return m_postShares; }
    int Progress() const { return m_progress; }
    // Labs below the object whose checks ran, and of those the labs whose latest run passed.
    int LabsChecked() const { return m_labsChecked; }
    int LabsPassed() const { return m_labsPassed; }

    bool PreResults() const { return m_preResults; }
    bool PostResults() const { return m_postResults; }
    // A box was clicked. One of them always stays on: turning off the last one turns the other
    // one on.
    void SetPreResults(bool on);
    void SetPostResults(bool on);

    int Graph() const;
    // "" for the graph of both tests.
    QString GraphTitle() const;
    // The tests the graph shows, in order, with their shares.
    QList<bool> GraphTests() const; // true for the pretest
    QList<ReportShares> GraphRows() const;
    // The rows as text: the three shares of each test separated by tabs, each ended by CR LF.
    QString GraphData() const;

private:
    void ChooseFirstChildrenBelow(int level);
    void ClearValues();
    void StorePreferences();

    Student* m_student;
    std::array<CourseObject*, 5> m_chosen{}; // index by level 1..4
    int m_level = 0;
    QStringList m_entries;
    int m_selection = -1;
    ReportRow m_preRow;
    ReportRow m_postRow;
    ReportShares m_preShares;
    ReportShares m_postShares;
    int m_progress = 0;
    int m_labsChecked = 0;
    int m_labsPassed = 0;
    bool m_preResults = true;
    bool m_postResults = true;
};

// The text of an object in the report's list: tasks with their number.
QString ReportEntry(const CourseObject& object);

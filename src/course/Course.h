#pragma once

#include "course/CourseObject.h"
#include "course/Database.h"
#include "course/DatabaseLock.h"
#include "course/RecordSet.h"

#include <QStringList>
#include <array>
#include <memory>
#include <utility>
#include <vector>

class Datafile;
class LabStudent;
class Labfile;
class Platform;
class Task;

// Counts of one test of a task, as the answer tables hold them.
struct TestTally
{
    qint16 Questions = 0;
    qint16 Answered = 0;
    qint16 Correct = 0;
    qint16 Sure = 0;
    qint16 Skipped = 0;
};

// What the progress report shows of one course object.
struct ObjectResults
{
    qint16 Num = 0;
    qint16 PreAnswered = 0;
    qint16 PreCorrect = 0;
    qint16 PreSure = 0;
    qint16 PreSkipped = 0;
    qint16 Answered = 0;
    qint16 Correct = 0;
    qint16 Sure = 0;
    qint16 Skipped = 0;
    qint16 Score = 0;
};

// The score rule of the whole program: 0 when total is 0, else part * 100 / total, 0..100.
qint16 Percent(qint32 total, qint32 part);

// One open course over a student's journal: the database handle, a record set per tree level
// and every goal, skill, task and workbook loaded so far. Objects below the course load on
// demand; the Course owns all of them.
class Course : public CourseObject
{
public:
    Course();
    ~Course() override;
    Course(const Course&) = delete;
    Course& operator=(const Course&) = delete;

    int ObjType() const override { return ObjectType::Course; }
    int ChildType() const override { return ObjectType::Goal; }
    ObjectCollection<Workbook>* Workbooks() override;

    // Opens the journal in the student directory and loads what every later step needs.
    bool Init(const QString& studentDir, const QString& sePassword);

    ObjectCollection<CourseObject>& GetChildren(CourseObject* parent);
    CourseObject* GetChild(CourseObject* parent, const QString& index, bool offset);
    CourseObject* GetObject(int objType, qint32 id);
    // Whether the course holds an object of this type and ID; one it lacks is no error.
    bool HasObject(int objType, qint32 id);
    CourseObject* LoadChild(CourseObject* parent, const RecordSet& row);
    ObjectCollection<Workbook> GetWorkbooks(CourseObject* object);
    QString ObjToStr(int objType, qint32 id) const;

    CourseObject* Goal(const QString& key) const;
    CourseObject* Skill(const QString& key) const;
    class Task* Task(const QString& key) const;
    QString TaskDir(qint32 taskID) const;
    QString TaskPath(qint32 taskID) const;
    QString AnswerPath(qint32 taskID);
    // Replaces the answers root read once from the registry, when the user moves it.
    void SetAnswersRoot(const QString& dir);

    // Answers and the progress roll-up.
    bool RecordAnswer(qint32 taskID, qint32 questionID, qint16 answer, const QString& answerText,
                      bool preTest, bool correct, bool sure, bool skip);
    bool TallyAnswers(const class Task& task, TestTally& tally, bool preTest);
    bool UpdateTask(class Task& task, bool& done, bool& skipTask, bool updateDone, bool updateTally,
                    bool updateParents);
    bool TaskDone(class Task& task, bool skipTask);
    bool TestOutOfTask(class Task& task);
    bool GetResults(const CourseObject& object, ObjectResults& results);
    // The run-time error number of the last write of the student's work that failed (an answer,
    // a task's progress, its lab files), so the student can be told why; 0 when none or when
    // the failure had no number.
    int LastWriteError() const { return m_writeError; }
    // Whether the journal takes a write now: a change made and rolled back, which needs the
    // journal's rollback file as every save does. 0 or the run-time error number.
    int ProbeJournalWrite();

    // To-do marks and prerequisites.
    void SetToDo(CourseObject* object, bool toDo);
    void InitToDo(const QList<CourseObject*>& list);
    bool BuildToDoList(QList<CourseObject*>& list);
    bool BuildPreskillsList(const QList<CourseObject*>& toDo, QList<CourseObject*>& preskills);

    // The platform (TaskPlatform) or data file (TaskDatafile) rows of a task: the other ID and
    // its two use flags. Each table is read once per course.
    struct TaskUse
    {
        qint32 id;
        bool forLab;
        bool forAnswer;
    };
    bool TaskUses(const QString& table, qint32 taskID, QList<TaskUse>& uses);

    // Reset of course items and the student's lab files.
    // Marks (or unmarks) every registered lab file of the tasks at or below object for the next
    // reset, whether the map shows its row or not.
    void MarkLabfiles(const CourseObject* object, bool mark);
    // How many tasks at or below the items of list have answers stored, of either test.
    int TasksWithAnswers(const QList<CourseObject*>& list);
    bool Reset(const QList<CourseObject*>& list, const ObjectCollection<Labfile>& labfiles,
               bool done, bool answers, bool files);
    // Puts the course's file back over the student's copy, when there is a copy.
    bool RestoreFile(class Task& task, Datafile& datafile);
    bool GetLabfile(const class Task& task, const Datafile& datafile, Labfile*& labfile) const;
    bool AddLabfile(Datafile& datafile, class Task& task, Labfile*& labfile);
    // Forgets every labfile, as when the course map that registered them closes.
    void FreeLabfiles();

    // Marks every platform and data file as not in use, leaving running programs alone.
    void ResetPlatforms();
    // 1 shuts down every platform, 2 those not in use; anything else closes nothing.
    void ClosePlatforms(int close);
    // Ends every lab program still running, for the end of the program.
    void EndPlatformPrograms();

    // The student's lab directories: a task's lab tree is copied in before the lab, without
    // replacing anything the student has, and cleaned of the course's cleanup patterns after.
    bool CopyTaskFiles(qint32 taskID);
    bool CleanupTaskFiles(qint32 taskID);
    // The signed-in student's directory, the one Student::TaskPath builds on.
    QString StudentDir() const;
    // The student's directory of a task, loading the task when need be; "" with a report when
    // the task is unknown or no student directory is set.
    QString StudentTaskPath(qint32 taskID);

    // Breaks the tree's links, drops the caches and closes the journal; the object is not used
    // again afterwards.
    void FreeCourse();

    std::unique_ptr<Database> DB;
    QString FileName;
    QString Path;
    QString Version;
    QString CourseID;
    // The student working the labs, once the course is open for one.
    const LabStudent* WorkingStudent = nullptr;
    ObjectCollection<Platform> Platforms;
    ObjectCollection<Datafile> Datafiles;
    ObjectCollection<Workbook> AllWorkbooks;
    ObjectCollection<Labfile> Labfiles;
    QStringList CleanupFiles;

protected:
    int NoticeRequest() const override { return 2006; }

private:
    struct TableSlot
    {
        QString name;
        std::unique_ptr<RecordSet> records;
        ObjectCollection<CourseObject> cache;
    };

    bool OpenJournal();
    // Tells the student why the course did not open, when the database layer said why.
    void ReportFailure();
    bool OpenTable(int type, const QString& name);
    bool LoadCourseRecord();
    bool LoadPlatforms();
    bool LoadDatafiles();
    bool LoadStudent(const QString& sePassword);
    bool LoadCleanup();
    std::unique_ptr<CourseObject> MakeChild(int type);
    bool InitChild(CourseObject& child, CourseObject* parent, const RecordSet& row);
    void InsertInNumOrder(CourseObject* parent, CourseObject* child);

    bool UpdateParent(CourseObject& parent);
    // Reports a failed write of the student's work and keeps its number; true for 0.
    bool Written(int error, const QString& context);
    RecordSet* AnswerTable(bool preTest);
    void RecomputeAncestors(CourseObject* object);
    bool AddToDoItems(CourseObject* item, QList<CourseObject*>& list);
    struct PreskillWalk;
    bool AddPreskills(CourseObject* skill, QList<CourseObject*>& list, PreskillWalk& walk);
    bool PreskillsOf(qint32 skillId, const QList<qint32>*& preskills);
    void ReleaseTree(CourseObject* object);

    bool ResetItem(CourseObject* object, bool done, bool answers, bool files);
    bool ResetTask(class Task& task, bool done, bool answers, bool files);
    bool RestoreTaskFiles(class Task& task);
    bool CopyLevel(const QString& sourceRoot, const QString& targetRoot, QStringList& queue);
    bool CleanLevel(const QString& root, QStringList& queue);

    // Labfiles are destroyed where their type is known.
    struct LabfileDeleter
    {
        void operator()(Labfile* labfile) const;
    };

    bool m_databaseOpen = false;
    DatabaseLock m_journalLock; // held while the journal is open: no other session replaces it
    QString m_failure;          // what the database layer reported when a step failed
    int m_writeError = 0;
    // One table's rows grouped by task in one list, with each task's run of rows: thousands of
    // tasks then cost no list of their own.
    struct TaskUseTable
    {
        QList<TaskUse> rows;
        QHash<qint32, std::pair<qsizetype, qsizetype>> runs; // task -> first row, row count
    };
    QHash<QString, TaskUseTable> m_taskUses;
    std::unique_ptr<RecordSet> m_answers;
    std::unique_ptr<RecordSet> m_preAnswers;
    std::array<TableSlot, 5> m_slots; // index by object type 1..4
    std::vector<std::unique_ptr<CourseObject>> m_objects;
    std::vector<std::unique_ptr<Workbook>> m_workbookStore;
    std::vector<std::unique_ptr<Platform>> m_platformStore;
    std::vector<std::unique_ptr<Datafile>> m_datafileStore;
    std::vector<std::unique_ptr<Labfile, LabfileDeleter>> m_labfileStore;
    ObjectCollection<Workbook> m_noWorkbooks;
    QString m_answersRoot;
    bool m_answersRootRead = false;
    // Prerequisite skill IDs by skill, in PreSkills row order; read once per course, as
    // nothing writes that table while a course is open.
    QHash<qint32, QList<qint32>> m_preskillIds;
    bool m_preskillIdsRead = false;
};

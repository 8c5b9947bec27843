#pragma once

#include "course/CourseObject.h"

class Platform;
class Datafile;

// A task: its questions, its lab document and the platforms and data files of its lab and of
// its solution.
class Task : public CourseObject
{
public:
    explicit Task(Course* course);
    int ObjType() const override { return ObjectType::Task; }
    int ChildType() const override { return 0; }
    bool Init(CourseObject* parent, const RecordSet& row);
    void SetDone(bool done) override;
    void InitDone(bool done, const QString& doneDate) override;
    ObjectCollection<Workbook>* Workbooks() override { return nullptr; }
    // The lab document below the lab root, or "" when the task has none.
    QString File() const;
    bool LoadTaskPlatforms(ObjectCollection<Platform>& platforms,
                           ObjectCollection<Datafile>& datafiles, const QString& column);
    // Starts the lab's platforms on the student's copies of the task's files; again opens them on
    // the copies as they are, even the guest's, which a first start would make afresh.
    bool ShowLab(bool again = false);
    // Starts the solution's platforms on the course's answer files, or says there are none.
    bool ShowAnswer();
    bool InitPlatforms(const ObjectCollection<Platform>& platforms,
                       const ObjectCollection<Datafile>& datafiles, const QString& path, bool task);

    qint16 Skipped = 0;
    QString TaskFile;
    qint16 NumQuestions = 0;
    ObjectCollection<Platform> Platforms;
    ObjectCollection<Datafile> Datafiles;
    ObjectCollection<Platform> AnswerPlatforms;
    ObjectCollection<Datafile> AnswerDatafiles;

protected:
    int NoticeRequest() const override { return 2003; }
};

#pragma once

#include "common/LabCheck.h"

#include <QHash>
#include <QString>
#include <vector>

// Where a value stands in a course source (1-based); line 0 means it came from a database.
struct SourceMark
{
    int line = 0;
    int column = 0;
    bool IsSet() const { return line > 0; }
};

// Every row of a course database, whether read from a course source or from a database. Parents
// and references are kept both as IDs (what the database holds) and, for a source, as the index
// of the parent row or the text the author wrote, until IDs are assigned.
struct CourseModel
{
    // The source position of a row and of each of its keys.
    struct Origin
    {
        SourceMark node;
        QHash<QString, SourceMark> keys;
        SourceMark At(const QString& key) const { return keys.value(key, node); }
    };

    // Course, goal and skill rows share their layout.
    struct Node
    {
        qint32 id = 0;
        qint32 parentId = 0;
        int parentIndex = -1;
        int number = 0;
        QString name;
        qint32 contextId = 0;
        bool workbooks = false;
        int numChildren = 0;
        int numTasks = 0;
        int questions = 0;
        QString courseId; // course row only
        QString version;  // course row only
        Origin origin;
    };

    struct Task
    {
        qint32 id = 0;
        qint32 parentId = 0;
        int parentIndex = -1;
        int number = 0;
        QString name;
        QString taskFile;
        int questions = 0;
        Origin origin;
    };

    struct Workbook
    {
        qint32 id = 0;
        int parentType = 1; // object type code: 1 course, 2 goal, 3 skill
        qint32 parentId = 0;
        int parentIndex = -1;
        QString name;
        QString file;
        Origin origin;
    };

    struct Platform
    {
        qint32 id = 0;
        QString name;
        QString file;
        QString defPath;
        QString classMain;
        QString appTitle;
        bool isMdi = false;
        QString openKeys;
        QString closeKeys;
        QString saveKeys;
        QString quitKeys;
        QString special;
        Origin origin;
    };

    struct Datafile
    {
        qint32 id = 0;
        qint32 platformId = 0;
        QString platformRef; // source only: an ID or a platform name
        QString file;
        QString name;
        int locateBy = 0;
        QString special;
        Origin origin;
    };

    // A row of TaskPlatform or TaskDatafile: the target is a platform or a data file.
    struct TaskLink
    {
        qint32 id = 0;
        qint32 taskId = 0;
        int taskIndex = -1;
        qint32 targetId = 0;
        QString targetRef; // source only
        bool forLab = true;
        bool forAnswer = false;
        Origin origin;
    };

    struct Question
    {
        qint32 id = 0;
        qint32 taskId = 0;
        int taskIndex = -1;
        int number = 0;
        int type = 0; // 1 true/false, 2 multiple choice, 3 short answer
        QString name;
        QString question;
        QString annotation;
        QString initAnswer;
        int answerInt = 0;
        QString answerText;
        Origin origin;
    };

    // A check of a task's lab (table LabCheck); kindName keeps what the source or database
    // said, so an unknown kind can be reported.
    struct Check
    {
        qint32 id = 0;
        qint32 taskId = 0;
        int taskIndex = -1;
        int number = 0;
        QString kindName;
        LabCheck::Kind kind = LabCheck::Kind::SameAsAnswer;
        QString file;
        QString text;
        QStringList arguments;
        bool argumentsValid = true; // false when the database's arguments could not be read
        QString hint;
        bool ignoreLineEndings = true;
        bool ignoreTrailingSpaces = true;
        int timeLimit = LabCheck::DefaultTimeLimit;
        Origin origin;
    };

    struct Choice
    {
        qint32 id = 0;
        qint32 questionId = 0;
        int questionIndex = -1;
        int number = 0;
        QString value;
        Origin origin;
    };

    struct PreSkill
    {
        qint32 id = 0;
        qint32 skillId = 0;
        int skillIndex = -1;
        qint32 preSkillId = 0;
        QString preSkillRef; // source only
        Origin origin;
    };

    struct Cleanup
    {
        qint32 id = 0;
        QString fileSpec;
        Origin origin;
    };

    // The course's own Student row: the preferences every new student starts with.
    struct Student
    {
        QString studentId;
        bool inited = false;
        bool showAnswer = true;
        bool preTest = true;
        bool labs = true;
        bool postTest = true;
        bool results = true;
        bool autoSave = true;
        bool cleanupLabs = false;
        bool autoLaunch = true;
        bool verboseMsgs = true;
        bool useBackdrop = false;
        qint32 passingScore = 80;
        QString offeredHelp = QStringLiteral("0,0,0,0");
        Origin origin;
    };

    QString sourceFile; // empty for a model read from a database
    Node course;
    int courseRows = 1;
    std::vector<Node> goals;
    std::vector<Node> skills;
    std::vector<Task> tasks;
    std::vector<Workbook> workbooks;
    std::vector<Platform> platforms;
    std::vector<Datafile> datafiles;
    std::vector<TaskLink> taskPlatforms;
    std::vector<TaskLink> taskDatafiles;
    std::vector<Question> questions;
    std::vector<Choice> choices;
    std::vector<Check> checks;
    std::vector<PreSkill> preSkills;
    std::vector<Cleanup> cleanup;
    Student student;
    int studentRows = 1;
};

// "Task 7 "Save a copy"": how messages name a row.
QString RowLabel(const QString& table, qint32 id, const QString& name = {});
// "Task001": the lab and answer directory of the task with the given Number.
QString TaskDirName(int number);

-- The layout of Course.mdb and of every student's Journal.mdb (a byte copy of Course.mdb).
-- Conventions the database layer relies on:
--   * text columns are VARCHAR(n): the layer refuses longer texts ("field too small");
--   * yes/no columns are BOOLEAN and hold -1 (true) or 0 (false), so SUM counts negatively;
--   * SMALLINT columns hold 16-bit values, INTEGER columns 32-bit values;
--   * DATETIME columns hold ISO 8601 text;
--   * a named index of a table is the SQLite index "<Table>_<IndexName>".

CREATE TABLE SchemaVersion (Version INTEGER NOT NULL);
INSERT INTO SchemaVersion (Version) VALUES (1);

CREATE TABLE Course (
    ID INTEGER PRIMARY KEY,
    CourseID VARCHAR(40),
    Name VARCHAR(100),
    Version VARCHAR(20),
    ContextID INTEGER DEFAULT 0,
    Workbooks BOOLEAN DEFAULT 0,
    NumChildren SMALLINT DEFAULT 0,
    NumTasks SMALLINT DEFAULT 0,
    Questions SMALLINT DEFAULT 0,
    Done BOOLEAN DEFAULT 0,
    DoneDate DATETIME,
    TasksDone SMALLINT DEFAULT 0,
    Score SMALLINT DEFAULT 0,
    Answered SMALLINT DEFAULT 0,
    Correct SMALLINT DEFAULT 0,
    Sure SMALLINT DEFAULT 0,
    Skipped SMALLINT DEFAULT 0,
    PreAnswered SMALLINT DEFAULT 0,
    PreCorrect SMALLINT DEFAULT 0,
    PreSure SMALLINT DEFAULT 0,
    PreSkipped SMALLINT DEFAULT 0
);
CREATE UNIQUE INDEX Course_IDIndex ON Course (ID);

CREATE TABLE Goal (
    ID INTEGER PRIMARY KEY,
    ParentID INTEGER NOT NULL,
    Number SMALLINT DEFAULT 0,
    Name VARCHAR(100),
    ContextID INTEGER DEFAULT 0,
    Workbooks BOOLEAN DEFAULT 0,
    NumChildren SMALLINT DEFAULT 0,
    NumTasks SMALLINT DEFAULT 0,
    Questions SMALLINT DEFAULT 0,
    Done BOOLEAN DEFAULT 0,
    DoneDate DATETIME,
    TasksDone SMALLINT DEFAULT 0,
    Score SMALLINT DEFAULT 0,
    Answered SMALLINT DEFAULT 0,
    Correct SMALLINT DEFAULT 0,
    Sure SMALLINT DEFAULT 0,
    Skipped SMALLINT DEFAULT 0,
    PreAnswered SMALLINT DEFAULT 0,
    PreCorrect SMALLINT DEFAULT 0,
    PreSure SMALLINT DEFAULT 0,
    PreSkipped SMALLINT DEFAULT 0
);
CREATE UNIQUE INDEX Goal_IDIndex ON Goal (ID);
CREATE INDEX Goal_ParentID ON Goal (ParentID);

CREATE TABLE Skill (
    ID INTEGER PRIMARY KEY,
    ParentID INTEGER NOT NULL,
    Number SMALLINT DEFAULT 0,
    Name VARCHAR(100),
    ContextID INTEGER DEFAULT 0,
    Workbooks BOOLEAN DEFAULT 0,
    NumChildren SMALLINT DEFAULT 0,
    NumTasks SMALLINT DEFAULT 0,
    Questions SMALLINT DEFAULT 0,
    Done BOOLEAN DEFAULT 0,
    DoneDate DATETIME,
    TasksDone SMALLINT DEFAULT 0,
    Score SMALLINT DEFAULT 0,
    Answered SMALLINT DEFAULT 0,
    Correct SMALLINT DEFAULT 0,
    Sure SMALLINT DEFAULT 0,
    Skipped SMALLINT DEFAULT 0,
    PreAnswered SMALLINT DEFAULT 0,
    PreCorrect SMALLINT DEFAULT 0,
    PreSure SMALLINT DEFAULT 0,
    PreSkipped SMALLINT DEFAULT 0
);
CREATE UNIQUE INDEX Skill_IDIndex ON Skill (ID);
CREATE INDEX Skill_ParentID ON Skill (ParentID);

CREATE TABLE Task (
    ID INTEGER PRIMARY KEY,
    ParentID INTEGER NOT NULL,
    Number SMALLINT DEFAULT 0,
    Name VARCHAR(100),
    TaskFile VARCHAR(255),
    Questions SMALLINT DEFAULT 0,
    Done BOOLEAN DEFAULT 0,
    DoneDate DATETIME,
    TaskSkipped BOOLEAN DEFAULT 0,
    Score SMALLINT DEFAULT 0,
    Answered SMALLINT DEFAULT 0,
    Correct SMALLINT DEFAULT 0,
    Sure SMALLINT DEFAULT 0,
    Skipped SMALLINT DEFAULT 0,
    PreAnswered SMALLINT DEFAULT 0,
    PreCorrect SMALLINT DEFAULT 0,
    PreSure SMALLINT DEFAULT 0,
    PreSkipped SMALLINT DEFAULT 0
);
CREATE UNIQUE INDEX Task_IDIndex ON Task (ID);
CREATE INDEX Task_ParentID ON Task (ParentID);

-- Documents hanging on the course (ParentType 1), a goal (2) or a skill (3).
CREATE TABLE Workbook (
    ID INTEGER PRIMARY KEY,
    ParentType SMALLINT NOT NULL,
    ParentID INTEGER NOT NULL,
    Name VARCHAR(100),
    File VARCHAR(255)
);
CREATE INDEX Workbook_Parent ON Workbook (ParentType, ParentID);

CREATE TABLE Platform (
    ID INTEGER PRIMARY KEY,
    Name VARCHAR(50),
    File VARCHAR(255),
    DefPath VARCHAR(255),
    ClassMain VARCHAR(100),
    AppTitle VARCHAR(100),
    IsMDI BOOLEAN DEFAULT 0,
    OpenKeys VARCHAR(100),
    CloseKeys VARCHAR(100),
    SaveKeys VARCHAR(100),
    QuitKeys VARCHAR(100),
    Special VARCHAR(255)
);

CREATE TABLE TaskPlatform (
    ID INTEGER PRIMARY KEY,
    TaskID INTEGER NOT NULL,
    PlatformID INTEGER NOT NULL,
    ForLab BOOLEAN DEFAULT 0,
    ForAnswer BOOLEAN DEFAULT 0
);
CREATE INDEX TaskPlatform_TaskID ON TaskPlatform (TaskID);

CREATE TABLE Datafile (
    ID INTEGER PRIMARY KEY,
    PlatformID INTEGER,
    File VARCHAR(255),
    Name VARCHAR(100),
    LocateBy SMALLINT DEFAULT 0,
    Special VARCHAR(255)
);

CREATE TABLE TaskDatafile (
    ID INTEGER PRIMARY KEY,
    TaskID INTEGER NOT NULL,
    DatafileID INTEGER NOT NULL,
    ForLab BOOLEAN DEFAULT 0,
    ForAnswer BOOLEAN DEFAULT 0
);
CREATE INDEX TaskDatafile_TaskID ON TaskDatafile (TaskID);

CREATE TABLE Question (
    ID INTEGER PRIMARY KEY,
    TaskID INTEGER NOT NULL,
    Number SMALLINT DEFAULT 0,
    Type SMALLINT NOT NULL,
    Name VARCHAR(100),
    Question VARCHAR(1000),
    Annotation VARCHAR(1000),
    InitAnswer VARCHAR(255),
    AnswerInt SMALLINT DEFAULT 0,
    AnswerText VARCHAR(255)
);
CREATE INDEX Question_TaskID ON Question (TaskID, Number);

CREATE TABLE Choice (
    ID INTEGER PRIMARY KEY,
    QuestionID INTEGER NOT NULL,
    Number SMALLINT DEFAULT 0,
    Value VARCHAR(255)
);
CREATE INDEX Choice_QuestionID ON Choice (QuestionID, Number);

CREATE TABLE PreSkills (
    ID INTEGER PRIMARY KEY,
    SkillID INTEGER NOT NULL,
    PreSkillID INTEGER NOT NULL
);
CREATE INDEX PreSkills_SkillID ON PreSkills (SkillID);

CREATE TABLE Cleanup (
    ID INTEGER PRIMARY KEY,
    FileSpec VARCHAR(255)
);

-- Answers of the post-test and of the pretest, one row per question.
CREATE TABLE Answers (
    ID INTEGER PRIMARY KEY,
    TaskID INTEGER NOT NULL,
    Answered BOOLEAN DEFAULT 0,
    Skipped BOOLEAN DEFAULT 0,
    Correct BOOLEAN DEFAULT 0,
    Sure BOOLEAN DEFAULT 0,
    AnswerInt SMALLINT DEFAULT 0,
    AnswerText VARCHAR(255)
);
CREATE UNIQUE INDEX Answers_ID ON Answers (ID);
CREATE INDEX Answers_TaskID ON Answers (TaskID);

CREATE TABLE PreAnswers (
    ID INTEGER PRIMARY KEY,
    TaskID INTEGER NOT NULL,
    Answered BOOLEAN DEFAULT 0,
    Skipped BOOLEAN DEFAULT 0,
    Correct BOOLEAN DEFAULT 0,
    Sure BOOLEAN DEFAULT 0,
    AnswerInt SMALLINT DEFAULT 0,
    AnswerText VARCHAR(255)
);
CREATE UNIQUE INDEX PreAnswers_ID ON PreAnswers (ID);
CREATE INDEX PreAnswers_TaskID ON PreAnswers (TaskID);

-- The journal's owner and preferences; the course's own row holds every new student's defaults.
CREATE TABLE Student (
    ID INTEGER PRIMARY KEY,
    StudentID VARCHAR(8),
    Name VARCHAR(30),
    FirstName VARCHAR(15),
    Password VARCHAR(128),
    Inited BOOLEAN DEFAULT 0,
    ShowAnswer BOOLEAN DEFAULT -1,
    PreTest BOOLEAN DEFAULT -1,
    Labs BOOLEAN DEFAULT -1,
    PostTest BOOLEAN DEFAULT -1,
    Results BOOLEAN DEFAULT -1,
    AutoSave BOOLEAN DEFAULT -1,
    CleanupLabs BOOLEAN DEFAULT 0,
    AutoLaunch BOOLEAN DEFAULT -1,
    VerboseMsgs BOOLEAN DEFAULT -1,
    UseBackdrop BOOLEAN DEFAULT 0,
    PassingScore INTEGER DEFAULT 80,
    SyllabusID INTEGER DEFAULT 0,
    OfferedHelp VARCHAR(40) DEFAULT '0,0,0,0',
    AppBar VARCHAR(60) DEFAULT ''
);

CREATE TABLE Syllabus (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Name VARCHAR(50)
);
CREATE UNIQUE INDEX Syllabus_IDIndex ON Syllabus (ID);

CREATE TABLE ToDo (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    SyllabusID INTEGER NOT NULL,
    ObjType INTEGER NOT NULL,
    ObjID INTEGER NOT NULL,
    Number INTEGER DEFAULT 0
);
CREATE INDEX ToDo_SyllabusID ON ToDo (SyllabusID, Number);

-- The checks of a task's lab, in order (Number): Kind is same_as_answer, contains, lacks, exists,
-- missing or command. File is the file in the task directory, for a command the program below
-- LabFiles; Text what contains and lacks look for ("regex:" and an expression, or a text), for a
-- command its arguments as a JSON array of strings. TimeLimit is in seconds.
CREATE TABLE LabCheck (
    ID INTEGER PRIMARY KEY,
    TaskID INTEGER NOT NULL,
    Number SMALLINT DEFAULT 0,
    Kind VARCHAR(20) NOT NULL,
    File VARCHAR(255),
    Text VARCHAR(1000),
    Hint VARCHAR(255),
    IgnoreLineEndings BOOLEAN DEFAULT -1,
    IgnoreTrailingSpaces BOOLEAN DEFAULT -1,
    TimeLimit INTEGER DEFAULT 10
);
CREATE INDEX LabCheck_TaskID ON LabCheck (TaskID, Number);

-- journal additions: a journal made before these tables existed gains them when it is opened,
-- so every statement from here on must be one that can run again.

-- Every run of a lab's checks, one row per check: RunNumber groups the checks of one "Mark As
-- Done", and the latest run of a task is the one the progress report counts.
CREATE TABLE IF NOT EXISTS LabCheckRun (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    RunNumber INTEGER NOT NULL,
    TaskID INTEGER NOT NULL,
    CheckID INTEGER NOT NULL,
    Passed BOOLEAN DEFAULT 0,
    Reason VARCHAR(255),
    RunDate DATETIME
);
CREATE INDEX IF NOT EXISTS LabCheckRun_TaskID ON LabCheckRun (TaskID, RunNumber);

#include "course/Course.h"

#include "common/ErrorLog.h"
#include "common/ErrorNumbers.h"
#include "common/Paths.h"
#include "common/Services.h"
#include "course/CourseSchema.h"
#include "course/DatabaseAccess.h"
#include "course/Datafile.h"
#include "course/Goal.h"
#include "course/Platform.h"
#include "course/Registry.h"
#include "course/Skill.h"
#include "course/Task.h"

#include <functional>
#include <optional>

namespace {

const QString IdIndex = QStringLiteral("IDIndex");

const char* TableName(int type)
{
    static const char* const names[] = {"", "Course", "Goal", "Skill", "Task"};
    return type >= 1 && type <= 4 ? names[type] : "";
}

} // namespace

Course::Course() : CourseObject(this)
{
    Num = 1;
}

Course::~Course()
{
    // Record sets go before the database they read from, and the database before the claim
    // on its file.
    for (TableSlot& slot : m_slots)
        slot.records.reset();
    m_answers.reset();
    m_preAnswers.reset();
    DB.reset();
    m_journalLock.Release();
}

ObjectCollection<Workbook>* Course::Workbooks()
{
    return m_hasWorkbooks ? &m_workbooks : &m_noWorkbooks;
}

bool Course::Init(const QString& studentDir, const QString& sePassword)
{
    Dialogs& dialogs = appDialogs();
    dialogs.ProgressOpen(QStringLiteral("Loading Course"));
    Path = studentDir;
    FileName = JoinPath(studentDir, QStringLiteral("Journal.mdb"));
    struct Step
    {
        const char* text;
        int percent;
        std::function<bool()> run;
    };
    const Step steps[] = {
        {"Opening Course...", 10, [&] { return OpenJournal(); }},
        {"Loading Course...", 20, [&] { return LoadCourseRecord(); }},
        {"Loading Goals...", 30,
         [&] { return OpenTable(ObjectType::Goal, QStringLiteral("Goal")); }},
        {"Loading Skills...", 40,
         [&] { return OpenTable(ObjectType::Skill, QStringLiteral("Skill")); }},
        {"Loading Tasks...", 50,
         [&] { return OpenTable(ObjectType::Task, QStringLiteral("Task")); }},
        {"Loading Platforms...", 60, [&] { return LoadPlatforms(); }},
        {"Loading Datafiles...", 70, [&] { return LoadDatafiles(); }},
        {"Loading Student...", 80, [&] { return LoadStudent(sePassword); }},
        {"Loading Cleanup Info...", 90, [&] { return LoadCleanup(); }},
    };
    // The whole course is read under one lock, once the journal is open.
    std::optional<Database::ReadScope> reading;
    for (const Step& step : steps) {
        dialogs.ProgressStep(QString::fromLatin1(step.text), step.percent);
        if (!step.run()) {
            reading.reset();
            dialogs.ProgressClose(QStringLiteral("Failed to open course ") + Name, 1000);
            ReportFailure();
            return false;
        }
        if (DB && !reading)
            reading.emplace(*DB);
    }
    if (QString detail; const int error = reading ? reading->Finish(detail) : 0) {
        DebugError(error, detail);
        m_failure = FailureText(error, detail);
        dialogs.ProgressClose(QStringLiteral("Failed to open course ") + Name, 1000);
        ReportFailure();
        return false;
    }
    dialogs.ProgressStep(QStringLiteral("Successfully Loaded Course"), 100);
    dialogs.ProgressClose(QStringLiteral("Successfully Loaded Course"), 220);
    return true;
}

bool Course::OpenJournal()
{
    if (m_journalLock.Acquire(FileName) == DatabaseLock::Outcome::InUse) {
        ShowMessage(DatabaseLock::InUseMessage(FileName));
        return false;
    }
    m_databaseOpen = OpenDatabase(FileName, DB, false, &m_failure);
    if (!m_databaseOpen)
        return false;
    // A journal from before the lab checks gains their table; without it the course still runs,
    // and a run that cannot be recorded is reported when it happens.
    if (QString detail; const int error = AddJournalTables(*DB, detail))
        DebugError(error, detail);
    return true;
}

void Course::ReportFailure()
{
    if (m_failure.isEmpty())
        return; // the failing step told the student itself
    const QString& nl = appGlobals().NL;
    ShowMessage(QStringLiteral("Unable to open the course in ") + FileName + QLatin1Char(':') + nl +
                m_failure);
}

bool Course::OpenTable(int type, const QString& name)
{
    TableSlot& slot = m_slots[type];
    slot.name = name;
    slot.cache.Clear();
    return OpenRecords(*DB, name, slot.records, IdIndex, &m_failure);
}

bool Course::LoadCourseRecord()
{
    if (!OpenTable(ObjectType::Course, QStringLiteral("Course")))
        return false;
    const RecordSet& row = *m_slots[ObjectType::Course].records;
    if (row.IsEOF()) {
        DebugError(Err::NoCurrentRecord, QStringLiteral("Course"));
        m_failure = FailureText(Err::NoCurrentRecord, QStringLiteral("Course"));
        return false;
    }
    ReadBranchRow(row);
    Version = GetStrField(row, QStringLiteral("Version"));
    CourseID = GetStrField(row, QStringLiteral("CourseID"));
    Num = 1;
    Registry registry;
    if (!registry.SetCourseID(CourseID)) {
        const QString coursePath = appGlobals().CoursePath;
        // Another program starting on the same course may register it between the two calls:
        // the entry is there then, which is all this step needs.
        if (!registry.AddCourse(CourseID, Name, coursePath,
                                JoinPath(coursePath, QStringLiteral("LabFiles")),
                                JoinPath(coursePath, QStringLiteral("Answers"))) &&
            !registry.SetCourseID(CourseID)) {
            DebugMessage(QStringLiteral("Failed to create course entry in registry."));
            m_failure = QStringLiteral("Failed to create course entry in registry ") +
                        appGlobals().RegistryPath + QLatin1Char('.');
            return false;
        }
    }
    appGlobals().OpenCourseID = CourseID;
    appGlobals().CourseName = registry.CourseName();
    appGlobals().LabsPath = registry.LabsPath();
    m_slots[ObjectType::Course].cache.Add(KeyOf(ID), this);
    if (m_hasWorkbooks)
        m_workbooks = GetWorkbooks(this);
    return true;
}

bool Course::LoadPlatforms()
{
    std::unique_ptr<RecordSet> rows;
    if (!OpenRecords(*DB, QStringLiteral("Platform"), rows, {}, &m_failure))
        return false;
    for (; !rows->IsEOF(); rows->MoveNext()) {
        auto platform = std::make_unique<Platform>();
        platform->Owner = this;
        if (!platform->Init(*rows))
            return false;
        // A key string that could not be sent, or would type for minutes, is refused now: at
        // the end of a lab it would leave the program running or the screen unusable.
        if (const QString problem = platform->KeyStringProblem(); !problem.isEmpty()) {
            m_failure = problem;
            return false;
        }
        Platforms.Add(KeyOf(GetLongField(*rows, QStringLiteral("ID"))), platform.get());
        m_platformStore.push_back(std::move(platform));
    }
    return true;
}

bool Course::LoadDatafiles()
{
    std::unique_ptr<RecordSet> rows;
    if (!OpenRecords(*DB, QStringLiteral("Datafile"), rows, {}, &m_failure))
        return false;
    for (; !rows->IsEOF(); rows->MoveNext()) {
        auto datafile = std::make_unique<Datafile>();
        datafile->Owner = this;
        if (!datafile->Init(*rows))
            continue;
        Datafiles.Add(KeyOf(GetLongField(*rows, QStringLiteral("ID"))), datafile.get());
        m_datafileStore.push_back(std::move(datafile));
    }
    return true;
}

bool Course::LoadStudent(const QString& sePassword)
{
    const auto& loadSettings = appGlobals().LoadStudentSettings;
    return !loadSettings || loadSettings(sePassword);
}

bool Course::LoadCleanup()
{
    std::unique_ptr<RecordSet> rows;
    if (!OpenRecords(*DB, QStringLiteral("Cleanup"), rows, {}, &m_failure))
        return false;
    for (; !rows->IsEOF(); rows->MoveNext())
        CleanupFiles.append(GetStrField(*rows, QStringLiteral("FileSpec")));
    return true;
}

ObjectCollection<CourseObject>& Course::GetChildren(CourseObject* parent)
{
    ObjectCollection<CourseObject>& children = parent->pcChildren;
    if (parent->pbChildrenLoaded)
        return children;
    const int type = parent->ObjType();
    if (type < ObjectType::Course || type > ObjectType::Skill) {
        DebugMessage(QStringLiteral("Object type has no children: ") + QString::number(type));
        return children;
    }
    RecordSet& rows = *m_slots[type + 1].records;
    if (const int error = rows.SetIndex(QStringLiteral("ParentID")); error != 0) {
        DebugError(error, QString::fromLatin1(TableName(type + 1)));
        return children;
    }
    rows.Seek(QStringLiteral(">="), parent->ID);
    while (!rows.IsEOF() && GetLongField(rows, QStringLiteral("ParentID")) == parent->ID) {
        LoadChild(parent, rows);
        rows.MoveNext();
    }
    rows.SetIndex(IdIndex);
    parent->pbChildrenLoaded = true;
    return children;
}

CourseObject* Course::GetChild(CourseObject* parent, const QString& index, bool offset)
{
    ObjectCollection<CourseObject>& children = GetChildren(parent);
    if (offset)
        return children.At(int(index.toDouble()));
    return children.Item(index);
}

std::unique_ptr<CourseObject> Course::MakeChild(int type)
{
    switch (type) {
    case ObjectType::Goal:
        return std::make_unique<class Goal>(this);
    case ObjectType::Skill:
        return std::make_unique<class Skill>(this);
    case ObjectType::Task:
        return std::make_unique<class Task>(this);
    default:
        return nullptr;
    }
}

bool Course::InitChild(CourseObject& child, CourseObject* parent, const RecordSet& row)
{
    switch (child.ObjType()) {
    case ObjectType::Goal:
        return static_cast<class Goal&>(child).Init(parent, row);
    case ObjectType::Skill:
        return static_cast<class Skill&>(child).Init(parent, row);
    default:
        return static_cast<class Task&>(child).Init(parent, row);
    }
}

void Course::InsertInNumOrder(CourseObject* parent, CourseObject* child)
{
    ObjectCollection<CourseObject>& children = parent->pcChildren;
    int position = children.Count() + 1;
    for (int n = 1; n <= children.Count(); ++n) {
        if (children.At(n)->Num > child->Num) {
            position = n;
            break;
        }
    }
    children.Insert(KeyOf(child->ID), child, position);
}

CourseObject* Course::LoadChild(CourseObject* parent, const RecordSet& row)
{
    const int childType = parent->ObjType() + 1;
    const qint32 id = GetLongField(row, QStringLiteral("ID"));
    if (childType <= ObjectType::Task) {
        if (CourseObject* cached = m_slots[childType].cache.Item(KeyOf(id)))
            return cached;
    }
    std::unique_ptr<CourseObject> child = MakeChild(childType);
    if (!child) {
        DebugMessage(QStringLiteral("No child for this object type."));
        return nullptr;
    }
    if (!InitChild(*child, parent, row))
        return nullptr;
    child->ToDo = parent->ToDo == 1 ? 1 : 0;
    InsertInNumOrder(parent, child.get());
    if (parent->NumChildren == parent->pcChildren.Count())
        parent->pbChildrenLoaded = true;
    m_slots[childType].cache.Add(KeyOf(id), child.get());
    m_objects.push_back(std::move(child));
    return m_objects.back().get();
}

CourseObject* Course::GetObject(int objType, qint32 id)
{
    if (objType < ObjectType::Course || objType > ObjectType::Task)
        return nullptr;
    if (CourseObject* cached = m_slots[objType].cache.Item(KeyOf(id)))
        return cached;
    if (objType == ObjectType::Course) {
        DebugMessage(QStringLiteral("Should have found course in obj list above."));
        return this;
    }
    RecordSet& rows = *m_slots[objType].records;
    rows.Seek(QStringLiteral("="), id);
    if (rows.NoMatch()) {
        DebugMessage(QStringLiteral("Unable to locate object."));
        return nullptr;
    }
    CourseObject* parent = GetObject(objType - 1, GetLongField(rows, QStringLiteral("ParentID")));
    if (!parent)
        return nullptr;
    return LoadChild(parent, rows);
}

bool Course::HasObject(int objType, qint32 id)
{
    if (objType == ObjectType::Course)
        return id == ID;
    if (objType < ObjectType::Goal || objType > ObjectType::Task)
        return false;
    if (m_slots[objType].cache.Item(KeyOf(id)))
        return true;
    RecordSet& rows = *m_slots[objType].records;
    rows.Seek(QStringLiteral("="), id);
    return !rows.NoMatch();
}

ObjectCollection<Workbook> Course::GetWorkbooks(CourseObject* object)
{
    ObjectCollection<Workbook> result;
    std::unique_ptr<RecordSet> rows;
    if (!OpenRecords(*DB,
                     Sql(QStringLiteral("SELECT * FROM Workbook WHERE ParentType = ? AND "
                                        "ParentID = ?"),
                         {object->ObjType(), object->ID}),
                     rows))
        return result;
    for (; !rows->IsEOF(); rows->MoveNext()) {
        auto workbook = std::make_unique<Workbook>();
        const qint32 id = GetLongField(*rows, QStringLiteral("ID"));
        if (!workbook->Init(object, id, GetStrField(*rows, QStringLiteral("Name")),
                            GetStrField(*rows, QStringLiteral("File"))))
            continue;
        if (!AllWorkbooks.Add(KeyOf(id), workbook.get())) {
            DebugError(Err::DuplicateKey, QStringLiteral("Workbook id ") + KeyOf(id));
            continue;
        }
        result.Add(KeyOf(id), workbook.get());
        m_workbookStore.push_back(std::move(workbook));
    }
    return result;
}

QString Course::ObjToStr(int objType, qint32 id) const
{
    return QString::fromLatin1(TableName(objType)) + QStringLiteral(" id ") + KeyOf(id);
}

CourseObject* Course::Goal(const QString& key) const
{
    return m_slots[ObjectType::Goal].cache.Item(key);
}

CourseObject* Course::Skill(const QString& key) const
{
    return m_slots[ObjectType::Skill].cache.Item(key);
}

Task* Course::Task(const QString& key) const
{
    return static_cast<class Task*>(m_slots[ObjectType::Task].cache.Item(key));
}

QString Course::TaskDir(qint32 taskID) const
{
    const class Task* task = Task(KeyOf(taskID));
    const int num = task ? task->Num : 0;
    return QStringLiteral("Task") + QStringLiteral("%1").arg(num, 3, 10, QLatin1Char('0'));
}

QString Course::TaskPath(qint32 taskID) const
{
    return JoinPath(appGlobals().LabsPath, TaskDir(taskID));
}

QString Course::AnswerPath(qint32 taskID)
{
    if (!m_answersRootRead) {
        Registry registry;
        registry.LetCourseID(CourseID);
        m_answersRoot = registry.AnswersPath();
        m_answersRootRead = true;
    }
    return JoinPath(m_answersRoot, TaskDir(taskID));
}

void Course::SetAnswersRoot(const QString& dir)
{
    m_answersRoot = dir;
    m_answersRootRead = true;
}

bool Course::TaskUses(const QString& table, qint32 taskID, QList<TaskUse>& uses)
{
    auto found = m_taskUses.find(table);
    if (found == m_taskUses.end()) {
        const QString idColumn = table == QLatin1String("TaskPlatform")
                                     ? QStringLiteral("PlatformID")
                                     : QStringLiteral("DatafileID");
        std::unique_ptr<RecordSet> rows;
        if (!OpenRecords(*DB, table, rows))
            return false;
        QHash<qint32, QList<TaskUse>> byTask;
        qsizetype count = 0;
        for (; !rows->IsEOF(); rows->MoveNext(), ++count) {
            byTask[GetLongField(*rows, QStringLiteral("TaskID"))].append(
                {GetLongField(*rows, idColumn), GetBoolField(*rows, QStringLiteral("ForLab")),
                 GetBoolField(*rows, QStringLiteral("ForAnswer"))});
        }
        TaskUseTable grouped;
        grouped.rows.reserve(count);
        grouped.runs.reserve(byTask.size());
        for (auto task = byTask.cbegin(); task != byTask.cend(); ++task) {
            grouped.runs.insert(task.key(), {grouped.rows.size(), task->size()});
            grouped.rows.append(*task);
        }
        found = m_taskUses.insert(table, grouped);
    }
    const auto run = found->runs.constFind(taskID);
    uses = run == found->runs.cend() ? QList<TaskUse>() : found->rows.mid(run->first, run->second);
    return true;
}

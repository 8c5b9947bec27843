#include "CourseDatabase.h"

#include "CourseTables.h"
#include "Diagnostics.h"
#include "common/ErrorNumbers.h"
#include "course/CourseSchema.h"
#include "course/Database.h"

#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <sys/stat.h>

namespace {

// Texts are never stored as NULL: an absent text is "", as the program reads it anyway.
QVariant Stored(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        return QStringLiteral("");
    return value;
}

bool InsertTable(Database& database, const CourseTables::Table& table, QString& error)
{
    if (table.rows.empty())
        return true;
    QStringList columns;
    QStringList marks;
    for (const auto& field : table.rows.front().fields) {
        columns.append(field.column);
        marks.append(QStringLiteral("?"));
    }
    const QString text =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table.name, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    int number = 0;
    PooledStatement insert = database.Prepare(text, number, error);
    if (!insert)
        return false;
    for (const auto& row : table.rows) {
        QVariantList values;
        for (const auto& field : row.fields)
            values.append(Stored(field.value));
        insert->Reset();
        if (insert->Bind(values) != 0 || insert->Run() != 0) {
            error = row.label + QStringLiteral(": ") + insert->ErrorText();
            return false;
        }
    }
    return true;
}

// The content tables a course database must have.
const QStringList& RequiredTables()
{
    static const QStringList tables{
        QStringLiteral("Course"),       QStringLiteral("Goal"),     QStringLiteral("Skill"),
        QStringLiteral("Task"),         QStringLiteral("Workbook"), QStringLiteral("Platform"),
        QStringLiteral("TaskPlatform"), QStringLiteral("Datafile"), QStringLiteral("TaskDatafile"),
        QStringLiteral("Question"),     QStringLiteral("Choice"),   QStringLiteral("PreSkills"),
        QStringLiteral("Cleanup"),      QStringLiteral("Student")};
    return tables;
}

// The indexes the program seeks by ("Table_Index" with their columns), as the layout creates them.
struct RequiredIndex
{
    QString table;
    QString name;
    QStringList columns;
};

QList<RequiredIndex> RequiredIndexes()
{
    static const QRegularExpression create(QStringLiteral(
        "CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+(\\w+?)_(\\w+)\\s+ON\\s+(\\w+)\\s*\\(([^)]*)\\)"));
    QList<RequiredIndex> indexes;
    for (auto it = create.globalMatch(CourseSchemaSql()); it.hasNext();) {
        const auto match = it.next();
        if (!RequiredTables().contains(match.captured(3)) || match.captured(1) != match.captured(3))
            continue;
        QStringList columns;
        for (const QString& column : match.captured(4).split(QLatin1Char(',')))
            columns.append(column.trimmed());
        indexes.append({match.captured(3), match.captured(2), columns});
    }
    return indexes;
}

// "Course_IDIndex, Goal_ParentID": the indexes the database lacks or holds over other columns.
QStringList MissingIndexes(Database& database)
{
    QStringList missing;
    for (const RequiredIndex& index : RequiredIndexes()) {
        const QStringList columns = database.IndexColumns(index.table, index.name);
        bool same = columns.size() == index.columns.size();
        for (int i = 0; same && i < columns.size(); ++i)
            same = columns[i].compare(index.columns[i], Qt::CaseInsensitive) == 0;
        if (!same)
            missing.append(index.table + QLatin1Char('_') + index.name);
    }
    return missing;
}

class TableReader
{
public:
    TableReader(Database& database, const QString& path, Diagnostics& diag)
        : m_db(database), m_path(path), m_diag(diag)
    {
    }

    // Runs a fixed SELECT and hands each row to the reader; false when the table cannot be read.
    bool Rows(const QString& table, const QString& columns,
              const std::function<void(const Statement&)>& read)
    {
        const QString text = QStringLiteral("SELECT %1 FROM %2 ORDER BY ID").arg(columns, table);
        int number = 0;
        QString detail;
        PooledStatement query = m_db.Prepare(text, number, detail);
        bool hasRow = query && query->Next();
        if (!query || query->Error() != 0) {
            m_diag.Error(QStringLiteral("%1: cannot read table %2 (%3); it is not a complete "
                                        "course database, rebuild it with korilo-course build")
                             .arg(m_path, table, m_db.EngineMessage()));
            return false;
        }
        for (; hasRow; hasRow = query->Next())
            read(*query);
        return true;
    }

private:
    Database& m_db;
    QString m_path;
    Diagnostics& m_diag;
};

QString Text(const Statement& q, const char* column)
{
    return q.Value(q.ColumnIndex(QString::fromLatin1(column))).toString();
}

qint32 Int(const Statement& q, const char* column)
{
    return q.Value(q.ColumnIndex(QString::fromLatin1(column))).toInt();
}

bool Flag(const Statement& q, const char* column)
{
    return Int(q, column) != 0;
}

CourseModel::Node ReadNode(const Statement& q, bool withParent)
{
    CourseModel::Node node;
    node.id = Int(q, "ID");
    if (withParent) {
        node.parentId = Int(q, "ParentID");
        node.number = Int(q, "Number");
    } else {
        node.courseId = Text(q, "CourseID");
        node.version = Text(q, "Version");
    }
    node.name = Text(q, "Name");
    node.contextId = Int(q, "ContextID");
    node.workbooks = Flag(q, "Workbooks");
    node.numChildren = Int(q, "NumChildren");
    node.numTasks = Int(q, "NumTasks");
    node.questions = Int(q, "Questions");
    return node;
}

const QString NodeColumns =
    QStringLiteral("ID, Name, ContextID, Workbooks, NumChildren, NumTasks, Questions");

bool ReadTree(TableReader& r, CourseModel& m)
{
    int courses = 0;
    bool ok = r.Rows(QStringLiteral("Course"), NodeColumns + QStringLiteral(", CourseID, Version"),
                     [&](const Statement& q) {
                         if (courses++ == 0)
                             m.course = ReadNode(q, false);
                     });
    m.courseRows = courses;
    const QString childColumns = NodeColumns + QStringLiteral(", ParentID, Number");
    ok = ok && r.Rows(QStringLiteral("Goal"), childColumns,
                      [&](const Statement& q) { m.goals.push_back(ReadNode(q, true)); });
    ok = ok && r.Rows(QStringLiteral("Skill"), childColumns,
                      [&](const Statement& q) { m.skills.push_back(ReadNode(q, true)); });
    ok = ok && r.Rows(QStringLiteral("Task"),
                      QStringLiteral("ID, ParentID, Number, Name, TaskFile, Questions"),
                      [&](const Statement& q) {
                          m.tasks.push_back({Int(q, "ID"),
                                             Int(q, "ParentID"),
                                             -1,
                                             Int(q, "Number"),
                                             Text(q, "Name"),
                                             Text(q, "TaskFile"),
                                             Int(q, "Questions"),
                                             {}});
                      });
    ok = ok &&
         r.Rows(QStringLiteral("Workbook"), QStringLiteral("ID, ParentType, ParentID, Name, File"),
                [&](const Statement& q) {
                    m.workbooks.push_back({Int(q, "ID"),
                                           Int(q, "ParentType"),
                                           Int(q, "ParentID"),
                                           -1,
                                           Text(q, "Name"),
                                           Text(q, "File"),
                                           {}});
                });
    return ok;
}

bool ReadLinks(TableReader& r, const QString& table, const char* target,
               std::vector<CourseModel::TaskLink>& links)
{
    return r.Rows(table,
                  QStringLiteral("ID, TaskID, %1, ForLab, ForAnswer").arg(QLatin1String(target)),
                  [&](const Statement& q) {
                      links.push_back({Int(q, "ID"),
                                       Int(q, "TaskID"),
                                       -1,
                                       Int(q, target),
                                       {},
                                       Flag(q, "ForLab"),
                                       Flag(q, "ForAnswer"),
                                       {}});
                  });
}

bool ReadLab(TableReader& r, CourseModel& m)
{
    bool ok = r.Rows(QStringLiteral("Platform"),
                     QStringLiteral("ID, Name, File, DefPath, ClassMain, AppTitle, IsMDI, "
                                    "OpenKeys, CloseKeys, SaveKeys, QuitKeys, Special"),
                     [&](const Statement& q) {
                         m.platforms.push_back({Int(q, "ID"),
                                                Text(q, "Name"),
                                                Text(q, "File"),
                                                Text(q, "DefPath"),
                                                Text(q, "ClassMain"),
                                                Text(q, "AppTitle"),
                                                Flag(q, "IsMDI"),
                                                Text(q, "OpenKeys"),
                                                Text(q, "CloseKeys"),
                                                Text(q, "SaveKeys"),
                                                Text(q, "QuitKeys"),
                                                Text(q, "Special"),
                                                {}});
                     });
    ok = ok && r.Rows(QStringLiteral("Datafile"),
                      QStringLiteral("ID, PlatformID, File, Name, LocateBy, Special"),
                      [&](const Statement& q) {
                          m.datafiles.push_back({Int(q, "ID"),
                                                 Int(q, "PlatformID"),
                                                 {},
                                                 Text(q, "File"),
                                                 Text(q, "Name"),
                                                 Int(q, "LocateBy"),
                                                 Text(q, "Special"),
                                                 {}});
                      });
    ok = ok && ReadLinks(r, QStringLiteral("TaskPlatform"), "PlatformID", m.taskPlatforms);
    ok = ok && ReadLinks(r, QStringLiteral("TaskDatafile"), "DatafileID", m.taskDatafiles);
    ok = ok && r.Rows(QStringLiteral("PreSkills"), QStringLiteral("ID, SkillID, PreSkillID"),
                      [&](const Statement& q) {
                          m.preSkills.push_back(
                              {Int(q, "ID"), Int(q, "SkillID"), -1, Int(q, "PreSkillID"), {}, {}});
                      });
    ok = ok &&
         r.Rows(QStringLiteral("Cleanup"), QStringLiteral("ID, FileSpec"), [&](const Statement& q) {
             m.cleanup.push_back({Int(q, "ID"), Text(q, "FileSpec"), {}});
         });
    return ok;
}

bool ReadQuestions(TableReader& r, CourseModel& m)
{
    bool ok = r.Rows(QStringLiteral("Question"),
                     QStringLiteral("ID, TaskID, Number, Type, Name, Question, Annotation, "
                                    "InitAnswer, AnswerInt, AnswerText"),
                     [&](const Statement& q) {
                         m.questions.push_back({Int(q, "ID"),
                                                Int(q, "TaskID"),
                                                -1,
                                                Int(q, "Number"),
                                                Int(q, "Type"),
                                                Text(q, "Name"),
                                                Text(q, "Question"),
                                                Text(q, "Annotation"),
                                                Text(q, "InitAnswer"),
                                                Int(q, "AnswerInt"),
                                                Text(q, "AnswerText"),
                                                {}});
                     });
    ok = ok && r.Rows(QStringLiteral("Choice"), QStringLiteral("ID, QuestionID, Number, Value"),
                      [&](const Statement& q) {
                          m.choices.push_back({Int(q, "ID"),
                                               Int(q, "QuestionID"),
                                               -1,
                                               Int(q, "Number"),
                                               Text(q, "Value"),
                                               {}});
                      });
    return ok;
}

CourseModel::Check ReadCheck(const Statement& q)
{
    CourseModel::Check c;
    c.id = Int(q, "ID");
    c.taskId = Int(q, "TaskID");
    c.number = Int(q, "Number");
    c.kindName = Text(q, "Kind");
    if (!LabCheck::KindFromName(c.kindName, c.kind))
        c.kind = LabCheck::Kind::SameAsAnswer; // reported by the checker from kindName
    c.file = Text(q, "File");
    if (c.kind == LabCheck::Kind::Command &&
        c.kindName.compare(QLatin1String("command"), Qt::CaseInsensitive) == 0)
        c.argumentsValid = ArgumentsFromText(Text(q, "Text"), c.arguments);
    else
        c.text = Text(q, "Text");
    c.hint = Text(q, "Hint");
    c.ignoreLineEndings = Flag(q, "IgnoreLineEndings");
    c.ignoreTrailingSpaces = Flag(q, "IgnoreTrailingSpaces");
    c.timeLimit = Int(q, "TimeLimit");
    return c;
}

// A course built before lab checks existed has no table for them: it has no checks.
bool ReadChecks(Database& database, TableReader& r, CourseModel& m)
{
    if (!database.HasTable(QStringLiteral("LabCheck")))
        return true;
    return r.Rows(QStringLiteral("LabCheck"),
                  QStringLiteral("ID, TaskID, Number, Kind, File, Text, Hint, IgnoreLineEndings, "
                                 "IgnoreTrailingSpaces, TimeLimit"),
                  [&](const Statement& q) { m.checks.push_back(ReadCheck(q)); });
}

bool ReadStudent(TableReader& r, CourseModel& m)
{
    int rows = 0;
    const bool ok = r.Rows(
        QStringLiteral("Student"),
        QStringLiteral("ID, StudentID, Inited, ShowAnswer, PreTest, Labs, PostTest, Results, "
                       "AutoSave, CleanupLabs, AutoLaunch, VerboseMsgs, UseBackdrop, "
                       "PassingScore, OfferedHelp"),
        [&](const Statement& q) {
            if (rows++ > 0)
                return;
            CourseModel::Student& s = m.student;
            s.studentId = Text(q, "StudentID");
            s.inited = Flag(q, "Inited");
            s.showAnswer = Flag(q, "ShowAnswer");
            s.preTest = Flag(q, "PreTest");
            s.labs = Flag(q, "Labs");
            s.postTest = Flag(q, "PostTest");
            s.results = Flag(q, "Results");
            s.autoSave = Flag(q, "AutoSave");
            s.cleanupLabs = Flag(q, "CleanupLabs");
            s.autoLaunch = Flag(q, "AutoLaunch");
            s.verboseMsgs = Flag(q, "VerboseMsgs");
            s.useBackdrop = Flag(q, "UseBackdrop");
            s.passingScore = Int(q, "PassingScore");
            s.offeredHelp = Text(q, "OfferedHelp");
        });
    m.studentRows = rows;
    return ok;
}

QString OpenFailure(const QString& path, int error, const QString& detail)
{
    if (error == Err::FileNotFound)
        return QStringLiteral("%1: no such file").arg(path);
    if (error == Err::UnrecognizedDatabase)
        return QStringLiteral("%1 is not a course database: the file is not an SQLite "
                              "database")
            .arg(path);
    return QStringLiteral("%1: cannot open the database (%2)").arg(path, detail);
}

} // namespace

bool CourseDatabase::Write(const CourseModel& model, const QString& path, QString& error)
{
    int number = 0;
    auto database = Database::Create(path, number, error);
    if (!database)
        return false;
    if (CreateCourseSchema(*database, error) != 0)
        return false;
    database->BeginTransaction();
    for (const auto& table : CourseTables::FromModel(model)) {
        if (!InsertTable(*database, table, error)) {
            database->RollbackTransaction();
            return false;
        }
    }
    return database->CommitTransaction(error) == 0;
}

bool CourseDatabase::Read(const QString& path, CourseModel& model, Diagnostics& diagnostics)
{
    model = CourseModel();
    // Only a regular file: opening a FIFO would wait for a writer that never comes.
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISREG(status.st_mode)) {
        diagnostics.Error(
            QStringLiteral("%1 is not a course database: it is not a regular file").arg(path));
        return false;
    }
    int number = 0;
    QString detail;
    auto database = Database::Open(path, true, number, detail);
    if (!database) {
        diagnostics.Error(OpenFailure(path, number, detail));
        return false;
    }
    QStringList missing;
    for (const QString& table : RequiredTables()) {
        if (!database->HasTable(table))
            missing.append(table);
    }
    if (!missing.isEmpty()) {
        diagnostics.Error(QStringLiteral("%1 is not a complete course database: it lacks the "
                                         "table%2 %3; rebuild it with korilo-course build")
                              .arg(path, missing.size() > 1 ? QStringLiteral("s") : QString(),
                                   missing.join(QStringLiteral(", "))));
        return false;
    }
    // The program seeks rows through these indexes; without one it cannot open the course.
    const QStringList indexes = MissingIndexes(*database);
    if (!indexes.isEmpty()) {
        diagnostics.Error(QStringLiteral("%1 is not a complete course database: it lacks the "
                                         "index%2 %3; rebuild it with korilo-course build")
                              .arg(path, indexes.size() > 1 ? QStringLiteral("es") : QString(),
                                   indexes.join(QStringLiteral(", "))));
        return false;
    }
    TableReader reader(*database, path, diagnostics);
    return ReadTree(reader, model) && ReadLab(reader, model) && ReadQuestions(reader, model) &&
           ReadChecks(*database, reader, model) && ReadStudent(reader, model);
}

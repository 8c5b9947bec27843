#include "CourseTables.h"

#include "course/CourseSchema.h"

#include <QRegularExpression>

namespace {

using Field = CourseTables::Field;
using Row = CourseTables::Row;
using Table = CourseTables::Table;

Field F(const char* column, const QVariant& value, const char* key = "")
{
    return {QString::fromLatin1(column), value, QString::fromLatin1(key)};
}

Row NodeRow(const QString& table, const CourseModel::Node& node, bool withParent)
{
    Row row{RowLabel(table, node.id, node.name), &node.origin, {F("ID", node.id, "id")}};
    if (withParent) {
        row.fields.push_back(F("ParentID", node.parentId));
        row.fields.push_back(F("Number", node.number));
    } else {
        row.fields.push_back(F("CourseID", node.courseId, "course_id"));
        row.fields.push_back(F("Version", node.version, "version"));
    }
    row.fields.push_back(F("Name", node.name, "name"));
    row.fields.push_back(F("ContextID", node.contextId, "context_id"));
    row.fields.push_back(F("Workbooks", YesNo(node.workbooks)));
    row.fields.push_back(F("NumChildren", node.numChildren));
    row.fields.push_back(F("NumTasks", node.numTasks));
    row.fields.push_back(F("Questions", node.questions));
    return row;
}

Table TreeTables(const QString& name, const std::vector<CourseModel::Node>& nodes)
{
    Table table{name, {}};
    for (const auto& node : nodes)
        table.rows.push_back(NodeRow(name, node, true));
    return table;
}

Table TaskTable(const CourseModel& model)
{
    Table table{QStringLiteral("Task"), {}};
    for (const auto& t : model.tasks)
        table.rows.push_back(
            {RowLabel(table.name, t.id, t.name),
             &t.origin,
             {F("ID", t.id, "id"), F("ParentID", t.parentId), F("Number", t.number),
              F("Name", t.name, "name"), F("TaskFile", t.taskFile, "task_file"),
              F("Questions", t.questions)}});
    return table;
}

Table WorkbookTable(const CourseModel& model)
{
    Table table{QStringLiteral("Workbook"), {}};
    for (const auto& w : model.workbooks)
        table.rows.push_back(
            {RowLabel(table.name, w.id, w.name),
             &w.origin,
             {F("ID", w.id, "id"), F("ParentType", w.parentType), F("ParentID", w.parentId),
              F("Name", w.name, "name"), F("File", w.file, "file")}});
    return table;
}

Table PlatformTable(const CourseModel& model)
{
    Table table{QStringLiteral("Platform"), {}};
    for (const auto& p : model.platforms)
        table.rows.push_back(
            {RowLabel(table.name, p.id, p.name),
             &p.origin,
             {F("ID", p.id, "id"), F("Name", p.name, "name"), F("File", p.file, "file"),
              F("DefPath", p.defPath, "def_path"), F("ClassMain", p.classMain, "class_main"),
              F("AppTitle", p.appTitle, "app_title"), F("IsMDI", YesNo(p.isMdi), "is_mdi"),
              F("OpenKeys", p.openKeys, "open_keys"), F("CloseKeys", p.closeKeys, "close_keys"),
              F("SaveKeys", p.saveKeys, "save_keys"), F("QuitKeys", p.quitKeys, "quit_keys"),
              F("Special", p.special, "special")}});
    return table;
}

Table DatafileTable(const CourseModel& model)
{
    Table table{QStringLiteral("Datafile"), {}};
    for (const auto& d : model.datafiles)
        table.rows.push_back(
            {RowLabel(table.name, d.id, d.name),
             &d.origin,
             {F("ID", d.id, "id"), F("PlatformID", d.platformId, "platform"),
              F("File", d.file, "file"), F("Name", d.name, "name"),
              F("LocateBy", d.locateBy, "locate_by"), F("Special", d.special, "special")}});
    return table;
}

Table LinkTable(const QString& name, const char* targetColumn, const char* targetKey,
                const std::vector<CourseModel::TaskLink>& links)
{
    Table table{name, {}};
    for (const auto& l : links)
        table.rows.push_back(
            {RowLabel(name, l.id),
             &l.origin,
             {F("ID", l.id, "id"), F("TaskID", l.taskId), F(targetColumn, l.targetId, targetKey),
              F("ForLab", YesNo(l.forLab), "lab"), F("ForAnswer", YesNo(l.forAnswer), "answer")}});
    return table;
}

Table QuestionTable(const CourseModel& model)
{
    Table table{QStringLiteral("Question"), {}};
    for (const auto& q : model.questions)
        table.rows.push_back(
            {RowLabel(table.name, q.id, q.name),
             &q.origin,
             {F("ID", q.id, "id"), F("TaskID", q.taskId), F("Number", q.number),
              F("Type", q.type, "type"), F("Name", q.name, "name"),
              F("Question", q.question, "question"), F("Annotation", q.annotation, "annotation"),
              F("InitAnswer", q.initAnswer, "init_answer"), F("AnswerInt", q.answerInt, "answer"),
              F("AnswerText", q.answerText, "answer")}});
    return table;
}

Table ChoiceTable(const CourseModel& model)
{
    Table table{QStringLiteral("Choice"), {}};
    for (const auto& c : model.choices)
        table.rows.push_back({RowLabel(table.name, c.id),
                              &c.origin,
                              {F("ID", c.id, "id"), F("QuestionID", c.questionId),
                               F("Number", c.number), F("Value", c.value, "value")}});
    return table;
}

Table CheckTable(const CourseModel& model)
{
    Table table{QStringLiteral("LabCheck"), {}};
    for (const auto& c : model.checks) {
        const bool command = c.kind == LabCheck::Kind::Command;
        table.rows.push_back(
            {RowLabel(table.name, c.id),
             &c.origin,
             {F("ID", c.id, "id"), F("TaskID", c.taskId), F("Number", c.number),
              F("Kind", c.kindName), F("File", c.file, command ? "command" : "file"),
              F("Text", command ? ArgumentsToText(c.arguments) : c.text,
                command ? "command" : "contains"),
              F("Hint", c.hint, "hint"),
              F("IgnoreLineEndings", YesNo(c.ignoreLineEndings), "ignore_line_endings"),
              F("IgnoreTrailingSpaces", YesNo(c.ignoreTrailingSpaces), "ignore_trailing_spaces"),
              F("TimeLimit", c.timeLimit, "timeout")}});
    }
    return table;
}

Table SmallTables(const CourseModel& model, bool preSkills)
{
    if (preSkills) {
        Table table{QStringLiteral("PreSkills"), {}};
        for (const auto& p : model.preSkills)
            table.rows.push_back({RowLabel(table.name, p.id),
                                  &p.origin,
                                  {F("ID", p.id, "id"), F("SkillID", p.skillId),
                                   F("PreSkillID", p.preSkillId, "skill")}});
        return table;
    }
    Table table{QStringLiteral("Cleanup"), {}};
    for (const auto& c : model.cleanup)
        table.rows.push_back({RowLabel(table.name, c.id, c.fileSpec),
                              &c.origin,
                              {F("ID", c.id, "id"), F("FileSpec", c.fileSpec, "pattern")}});
    return table;
}

Table StudentTable(const CourseModel& model)
{
    const CourseModel::Student& s = model.student;
    return {QStringLiteral("Student"),
            {{QStringLiteral("Student row"),
              &s.origin,
              {F("ID", 1),
               F("StudentID", s.studentId),
               F("Name", QString()),
               F("FirstName", QString()),
               F("Password", QString()),
               F("Inited", YesNo(s.inited)),
               F("ShowAnswer", YesNo(s.showAnswer), "show_answer"),
               F("PreTest", YesNo(s.preTest), "pretest"),
               F("Labs", YesNo(s.labs), "labs"),
               F("PostTest", YesNo(s.postTest), "posttest"),
               F("Results", YesNo(s.results), "results"),
               F("AutoSave", YesNo(s.autoSave), "auto_save"),
               F("CleanupLabs", YesNo(s.cleanupLabs), "cleanup_labs"),
               F("AutoLaunch", YesNo(s.autoLaunch), "auto_launch"),
               F("VerboseMsgs", YesNo(s.verboseMsgs), "verbose_msgs"),
               F("UseBackdrop", YesNo(s.useBackdrop), "use_backdrop"),
               F("PassingScore", s.passingScore, "passing_score"),
               F("SyllabusID", 0),
               F("OfferedHelp", s.offeredHelp, "offered_help"),
               F("AppBar", QString())}}}};
}

QHash<QString, int> ParseTextSizes()
{
    QHash<QString, int> sizes;
    static const QRegularExpression createTable(
        QStringLiteral("^CREATE TABLE (?:IF NOT EXISTS )?(\\w+)"));
    static const QRegularExpression textColumn(QStringLiteral("^\\s+(\\w+) VARCHAR\\((\\d+)\\)"));
    QString table;
    for (const QString& line : CourseSchemaSql().split(QLatin1Char('\n'))) {
        const auto tableMatch = createTable.match(line);
        if (tableMatch.hasMatch())
            table = tableMatch.captured(1);
        const auto columnMatch = textColumn.match(line);
        if (columnMatch.hasMatch())
            sizes.insert(table + QLatin1Char('.') + columnMatch.captured(1),
                         columnMatch.captured(2).toInt());
    }
    return sizes;
}

} // namespace

std::vector<Table> CourseTables::FromModel(const CourseModel& model)
{
    return {
        {QStringLiteral("Course"), {NodeRow(QStringLiteral("Course"), model.course, false)}},
        TreeTables(QStringLiteral("Goal"), model.goals),
        TreeTables(QStringLiteral("Skill"), model.skills),
        TaskTable(model),
        WorkbookTable(model),
        PlatformTable(model),
        DatafileTable(model),
        LinkTable(QStringLiteral("TaskPlatform"), "PlatformID", "platform", model.taskPlatforms),
        LinkTable(QStringLiteral("TaskDatafile"), "DatafileID", "datafile", model.taskDatafiles),
        QuestionTable(model),
        ChoiceTable(model),
        CheckTable(model),
        SmallTables(model, true),
        SmallTables(model, false),
        StudentTable(model)};
}

int CourseTables::TextSize(const QString& table, const QString& column)
{
    static const QHash<QString, int> sizes = ParseTextSizes();
    return sizes.value(table + QLatin1Char('.') + column, 0);
}

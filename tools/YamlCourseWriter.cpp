#include "YamlCourseWriter.h"

#include "Diagnostics.h"

#include <QMultiHash>
#include <QSet>
#include <algorithm>
#include <yaml-cpp/yaml.h>

namespace {

// Groups rows by their owner's ID, each group in (Number, ID) order, and remembers which rows
// were written so the rest can be reported.
template <typename Row> class Children
{
public:
    template <typename OwnerOf> Children(const std::vector<Row>& rows, OwnerOf ownerOf)
    {
        for (const Row& row : rows)
            m_groups[ownerOf(row)].push_back(&row);
        for (auto& group : m_groups)
            std::stable_sort(group.begin(), group.end(),
                             [](const Row* a, const Row* b) { return Order(*a) < Order(*b); });
    }

    std::vector<const Row*> Of(qint64 owner)
    {
        m_used.insert(owner);
        return m_groups.value(owner);
    }

    std::vector<const Row*> Unused() const
    {
        std::vector<const Row*> rows;
        for (auto it = m_groups.begin(); it != m_groups.end(); ++it) {
            if (!m_used.contains(it.key()))
                rows.insert(rows.end(), it->begin(), it->end());
        }
        return rows;
    }

private:
    static std::pair<int, qint32> Order(const Row& row)
    {
        if constexpr (requires { row.number; })
            return {row.number, row.id};
        else
            return {0, row.id};
    }

    QHash<qint64, std::vector<const Row*>> m_groups;
    QSet<qint64> m_used;
};

qint64 WorkbookOwner(int parentType, qint32 parentId)
{
    return static_cast<qint64>(parentType) << 32 | static_cast<quint32>(parentId);
}

class Writer
{
public:
    Writer(const CourseModel& model, Diagnostics& diag)
        : m(model), m_diag(diag), m_goals(model.goals, [](const auto& r) { return r.parentId; }),
          m_skills(model.skills, [](const auto& r) { return r.parentId; }),
          m_tasks(model.tasks, [](const auto& r) { return r.parentId; }),
          m_workbooks(model.workbooks,
                      [](const auto& r) { return WorkbookOwner(r.parentType, r.parentId); }),
          m_platformLinks(model.taskPlatforms, [](const auto& r) { return r.taskId; }),
          m_datafileLinks(model.taskDatafiles, [](const auto& r) { return r.taskId; }),
          m_questions(model.questions, [](const auto& r) { return r.taskId; }),
          m_choices(model.choices, [](const auto& r) { return r.questionId; }),
          m_checks(model.checks, [](const auto& r) { return r.taskId; }),
          m_preSkills(model.preSkills, [](const auto& r) { return r.skillId; })
    {
    }

    bool Write(QString& yaml)
    {
        out << YAML::BeginMap;
        WriteStudent();
        WritePlatforms();
        WriteDatafiles();
        WriteCleanup();
        WriteCourse();
        out << YAML::EndMap;
        yaml = QString::fromUtf8(out.c_str()) + QLatin1Char('\n');
        return ReportLeftOut();
    }

private:
    void Key(const char* key) { out << YAML::Key << key << YAML::Value; }
    void Text(const char* key, const QString& value)
    {
        Key(key);
        out << YAML::DoubleQuoted << value.toStdString();
    }
    void OptionalText(const char* key, const QString& value)
    {
        if (!value.isEmpty())
            Text(key, value);
    }
    void Number(const char* key, qint64 value)
    {
        Key(key);
        out << value;
    }
    void Flag(const char* key, bool value)
    {
        Key(key);
        out << YAML::TrueFalseBool << value;
    }

    void WriteStudent()
    {
        const auto& s = m.student;
        Key("student");
        out << YAML::BeginMap;
        Flag("show_answer", s.showAnswer);
        Flag("pretest", s.preTest);
        Flag("labs", s.labs);
        Flag("posttest", s.postTest);
        Flag("results", s.results);
        Flag("auto_save", s.autoSave);
        Flag("cleanup_labs", s.cleanupLabs);
        Flag("auto_launch", s.autoLaunch);
        Flag("verbose_msgs", s.verboseMsgs);
        Flag("use_backdrop", s.useBackdrop);
        Number("passing_score", s.passingScore);
        Text("offered_help", s.offeredHelp);
        out << YAML::EndMap;
    }

    void WritePlatforms()
    {
        Key("platforms");
        out << YAML::BeginSeq;
        for (const auto& p : m.platforms) {
            out << YAML::BeginMap;
            Number("id", p.id);
            Text("name", p.name);
            Text("file", p.file);
            OptionalText("def_path", p.defPath);
            OptionalText("class_main", p.classMain);
            OptionalText("app_title", p.appTitle);
            Flag("is_mdi", p.isMdi);
            OptionalText("open_keys", p.openKeys);
            OptionalText("close_keys", p.closeKeys);
            OptionalText("save_keys", p.saveKeys);
            OptionalText("quit_keys", p.quitKeys);
            OptionalText("special", p.special);
            out << YAML::EndMap;
        }
        out << YAML::EndSeq;
    }

    void WriteDatafiles()
    {
        Key("datafiles");
        out << YAML::BeginSeq;
        for (const auto& d : m.datafiles) {
            out << YAML::BeginMap;
            Number("id", d.id);
            Number("platform", d.platformId);
            Text("file", d.file);
            Text("name", d.name);
            if (d.locateBy != 0)
                Number("locate_by", d.locateBy);
            OptionalText("special", d.special);
            out << YAML::EndMap;
        }
        out << YAML::EndSeq;
    }

    void WriteCleanup()
    {
        Key("cleanup");
        out << YAML::BeginSeq;
        for (const auto& c : m.cleanup) {
            out << YAML::Flow << YAML::BeginMap;
            Number("id", c.id);
            Text("pattern", c.fileSpec);
            out << YAML::EndMap;
        }
        out << YAML::EndSeq;
    }

    void WriteCourse()
    {
        const auto& c = m.course;
        Key("course");
        out << YAML::BeginMap;
        Number("id", c.id);
        Text("course_id", c.courseId);
        Text("name", c.name);
        Text("version", c.version);
        if (c.contextId != 0)
            Number("context_id", c.contextId);
        WriteWorkbooks(1, c.id);
        Key("goals");
        out << YAML::BeginSeq;
        for (const auto* goal : m_goals.Of(c.id))
            WriteGoal(*goal);
        out << YAML::EndSeq << YAML::EndMap;
    }

    void WriteNodeHead(const CourseModel::Node& node, int type)
    {
        Number("id", node.id);
        Text("name", node.name);
        if (node.contextId != 0)
            Number("context_id", node.contextId);
        WriteWorkbooks(type, node.id);
    }

    void WriteGoal(const CourseModel::Node& goal)
    {
        out << YAML::BeginMap;
        WriteNodeHead(goal, 2);
        Key("skills");
        out << YAML::BeginSeq;
        for (const auto* skill : m_skills.Of(goal.id))
            WriteSkill(*skill);
        out << YAML::EndSeq << YAML::EndMap;
    }

    void WriteSkill(const CourseModel::Node& skill)
    {
        out << YAML::BeginMap;
        WriteNodeHead(skill, 3);
        const auto prerequisites = m_preSkills.Of(skill.id);
        if (!prerequisites.empty()) {
            Key("prerequisites");
            out << YAML::BeginSeq;
            for (const auto* pre : prerequisites) {
                out << YAML::Flow << YAML::BeginMap;
                Number("id", pre->id);
                Number("skill", pre->preSkillId);
                out << YAML::EndMap;
            }
            out << YAML::EndSeq;
        }
        Key("tasks");
        out << YAML::BeginSeq;
        for (const auto* task : m_tasks.Of(skill.id))
            WriteTask(*task);
        out << YAML::EndSeq << YAML::EndMap;
    }

    void WriteWorkbooks(int type, qint32 owner)
    {
        const auto workbooks = m_workbooks.Of(WorkbookOwner(type, owner));
        if (workbooks.empty())
            return;
        Key("workbooks");
        out << YAML::BeginSeq;
        for (const auto* w : workbooks) {
            out << YAML::BeginMap;
            Number("id", w->id);
            Text("name", w->name);
            Text("file", w->file);
            out << YAML::EndMap;
        }
        out << YAML::EndSeq;
    }

    void WriteLinks(const char* key, const std::vector<const CourseModel::TaskLink*>& links)
    {
        if (links.empty())
            return;
        Key(key);
        out << YAML::BeginSeq;
        for (const auto* link : links) {
            out << YAML::Flow << YAML::BeginMap;
            Number("id", link->id);
            // "platforms" -> "platform", "datafiles" -> "datafile"
            const std::string target(key, std::char_traits<char>::length(key) - 1);
            out << YAML::Key << target << YAML::Value << link->targetId;
            Flag("lab", link->forLab);
            Flag("answer", link->forAnswer);
            out << YAML::EndMap;
        }
        out << YAML::EndSeq;
    }

    void WriteTask(const CourseModel::Task& task)
    {
        out << YAML::BeginMap;
        Number("id", task.id);
        Text("name", task.name);
        OptionalText("task_file", task.taskFile);
        WriteLinks("platforms", m_platformLinks.Of(task.id));
        WriteLinks("datafiles", m_datafileLinks.Of(task.id));
        const auto questions = m_questions.Of(task.id);
        if (!questions.empty()) {
            Key("questions");
            out << YAML::BeginSeq;
            for (const auto* q : questions)
                WriteQuestion(*q);
            out << YAML::EndSeq;
        }
        const auto checks = m_checks.Of(task.id);
        if (!checks.empty()) {
            Key("checks");
            out << YAML::BeginSeq;
            for (const auto* c : checks)
                WriteCheck(*c);
            out << YAML::EndSeq;
        }
        out << YAML::EndMap;
    }

    // Options are written only where they differ from their defaults.
    void WriteCheck(const CourseModel::Check& c)
    {
        using Kind = LabCheck::Kind;
        out << YAML::Flow << YAML::BeginMap;
        Number("id", c.id);
        if (c.kind == Kind::Command) {
            Key("command");
            out << YAML::Flow << YAML::BeginSeq << YAML::DoubleQuoted << c.file.toStdString();
            for (const QString& argument : c.arguments)
                out << YAML::DoubleQuoted << argument.toStdString();
            out << YAML::EndSeq;
            if (c.timeLimit != LabCheck::DefaultTimeLimit)
                Number("timeout", c.timeLimit);
        } else if (c.kind == Kind::Contains || c.kind == Kind::Lacks) {
            Text(c.kindName.toLatin1().constData(), c.text);
            Text("file", c.file);
        } else {
            Text(c.kindName.toLatin1().constData(), c.file);
        }
        if (c.kind == Kind::SameAsAnswer) {
            if (!c.ignoreLineEndings)
                Flag("ignore_line_endings", false);
            if (!c.ignoreTrailingSpaces)
                Flag("ignore_trailing_spaces", false);
        }
        OptionalText("hint", c.hint);
        out << YAML::EndMap;
    }

    void WriteQuestion(const CourseModel::Question& q)
    {
        out << YAML::BeginMap;
        Number("id", q.id);
        Key("type");
        switch (q.type) {
        case 1:
            out << "true_false";
            break;
        case 2:
            out << "multiple_choice";
            break;
        case 3:
            out << "short_answer";
            break;
        default:
            out << q.type;
            break;
        }
        OptionalText("name", q.name);
        Text("question", q.question);
        OptionalText("annotation", q.annotation);
        OptionalText("init_answer", q.initAnswer);
        if (q.type == 1)
            Flag("answer", q.answerInt == 1);
        else if (q.type == 2)
            Number("answer", q.answerInt);
        else if (q.type == 3)
            Text("answer", q.answerText);
        const auto choices = m_choices.Of(q.id);
        if (!choices.empty()) {
            Key("choices");
            out << YAML::BeginSeq;
            for (const auto* c : choices) {
                out << YAML::Flow << YAML::BeginMap;
                Number("id", c->id);
                Text("value", c->value);
                out << YAML::EndMap;
            }
            out << YAML::EndSeq;
        }
        out << YAML::EndMap;
    }

    template <typename Row> void ReportUnused(const Children<Row>& children, const QString& table)
    {
        for (const Row* row : children.Unused())
            m_diag.Error(QStringLiteral("%1 has no place in the course tree (its parent does "
                                        "not exist) and is left out; run korilo-course check")
                             .arg(RowLabel(table, row->id)));
    }

    bool ReportLeftOut()
    {
        const int before = m_diag.Count();
        ReportUnused(m_goals, QStringLiteral("Goal"));
        ReportUnused(m_skills, QStringLiteral("Skill"));
        ReportUnused(m_tasks, QStringLiteral("Task"));
        ReportUnused(m_workbooks, QStringLiteral("Workbook"));
        ReportUnused(m_platformLinks, QStringLiteral("TaskPlatform"));
        ReportUnused(m_datafileLinks, QStringLiteral("TaskDatafile"));
        ReportUnused(m_questions, QStringLiteral("Question"));
        ReportUnused(m_choices, QStringLiteral("Choice"));
        ReportUnused(m_checks, QStringLiteral("LabCheck"));
        ReportUnused(m_preSkills, QStringLiteral("PreSkills"));
        return m_diag.Count() == before;
    }

    const CourseModel& m;
    Diagnostics& m_diag;
    YAML::Emitter out;
    Children<CourseModel::Node> m_goals, m_skills;
    Children<CourseModel::Task> m_tasks;
    Children<CourseModel::Workbook> m_workbooks;
    Children<CourseModel::TaskLink> m_platformLinks, m_datafileLinks;
    Children<CourseModel::Question> m_questions;
    Children<CourseModel::Choice> m_choices;
    Children<CourseModel::Check> m_checks;
    Children<CourseModel::PreSkill> m_preSkills;
};

} // namespace

bool YamlCourseWriter::Write(const CourseModel& model, QString& yaml, Diagnostics& diagnostics)
{
    return Writer(model, diagnostics).Write(yaml);
}

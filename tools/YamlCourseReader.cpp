#include "YamlCourseReader.h"

#include "Diagnostics.h"
#include "SourceText.h"

#include <QSet>
#include <sstream>
#include <unordered_map>
#include <vector>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

namespace {

SourceMark ToMark(const YAML::Mark& mark)
{
    if (mark.is_null())
        return {};
    return {mark.line + 1, mark.column + 1};
}

QString FromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

// Walks one YAML mapping: knows which keys it allows, reports unknown and repeated keys, and
// reads values of the expected kind, reporting wrong kinds with the value's position.
class MapReader
{
public:
    MapReader(const YAML::Node& node, const QString& what, QStringList keys, Diagnostics& diag)
        : m_node(node), m_what(what), m_diag(diag), m_valid(node.IsMap())
    {
        m_origin.node = ToMark(node.Mark());
        if (!m_valid) {
            diag.Error(m_origin.node, QStringLiteral("%1 must be a mapping of keys (%2)")
                                          .arg(what, keys.join(QStringLiteral(", "))));
            return;
        }
        CheckKeys(keys);
    }

    bool Valid() const { return m_valid; }
    const CourseModel::Origin& Origin() const { return m_origin; }

    YAML::Node Value(const QString& key) const
    {
        if (!m_valid)
            return YAML::Node(YAML::NodeType::Undefined);
        const YAML::Node& node = m_node; // a const lookup never adds the key
        return node[key.toStdString()];
    }
    bool Has(const QString& key) const { return Value(key).IsDefined(); }

    bool Missing(const QString& key, bool required)
    {
        if (Has(key))
            return false;
        if (required)
            m_diag.Error(m_origin.node,
                         QStringLiteral("%1 lacks the required key \"%2\"").arg(m_what, key));
        return true;
    }

    QString Text(const QString& key, bool required = false, const QString& fallback = {})
    {
        if (Missing(key, required))
            return fallback;
        const YAML::Node value = Value(key);
        if (value.IsNull())
            return {};
        if (!value.IsScalar()) {
            WrongType(key, QStringLiteral("a text"));
            return fallback;
        }
        return FromStd(value.Scalar());
    }

    qint64 Integer(const QString& key, qint64 min, qint64 max, qint64 fallback,
                   bool required = false)
    {
        if (Missing(key, required))
            return fallback;
        const YAML::Node value = Value(key);
        long long number = 0;
        if (!value.IsScalar() || !YAML::convert<long long>::decode(value, number) || number < min ||
            number > max) {
            WrongType(key, QStringLiteral("a whole number from %1 to %2").arg(min).arg(max));
            return fallback;
        }
        return number;
    }

    qint32 Id() { return static_cast<qint32>(Integer(QStringLiteral("id"), 1, 2147483647, 0)); }

    bool Bool(const QString& key, bool fallback, bool required = false)
    {
        if (Missing(key, required))
            return fallback;
        const YAML::Node value = Value(key);
        bool flag = false;
        if (!value.IsScalar() || !YAML::convert<bool>::decode(value, flag)) {
            WrongType(key, QStringLiteral("true or false"));
            return fallback;
        }
        return flag;
    }

    // A list under the key; an absent key gives an empty list.
    YAML::Node Sequence(const QString& key, bool required = false)
    {
        if (Missing(key, required))
            return YAML::Node(YAML::NodeType::Sequence);
        const YAML::Node value = Value(key);
        if (value.IsNull())
            return YAML::Node(YAML::NodeType::Sequence);
        if (!value.IsSequence()) {
            WrongType(key, QStringLiteral("a list (items starting with \"- \")"));
            return YAML::Node(YAML::NodeType::Sequence);
        }
        return value;
    }

    void WrongType(const QString& key, const QString& expected)
    {
        m_diag.Error(ToMark(Value(key).Mark()),
                     QStringLiteral("\"%1\" of %2 must be %3").arg(key, m_what, expected));
    }

private:
    void CheckKeys(const QStringList& keys)
    {
        QSet<QString> seen;
        for (auto it = m_node.begin(); it != m_node.end(); ++it) {
            const SourceMark at = ToMark(it->first.Mark());
            const QString key = it->first.IsScalar() ? FromStd(it->first.Scalar()) : QString();
            if (!keys.contains(key)) {
                m_diag.Error(at, QStringLiteral("unknown key \"%1\" in %2; the keys are: %3")
                                     .arg(key, m_what, keys.join(QStringLiteral(", "))));
            } else if (seen.contains(key)) {
                m_diag.Error(at, QStringLiteral("key \"%1\" given twice in %2").arg(key, m_what));
            }
            seen.insert(key);
            m_origin.keys.insert(key, ToMark(it->second.Mark()));
        }
    }

    YAML::Node m_node;
    QString m_what;
    Diagnostics& m_diag;
    bool m_valid;
    CourseModel::Origin m_origin;
};

QStringList Keys(std::initializer_list<const char*> names)
{
    QStringList keys;
    for (const char* name : names)
        keys.append(QString::fromLatin1(name));
    return keys;
}

// The whole source, top to bottom, in source order (which fixes the automatic IDs).
class SourceReader
{
public:
    SourceReader(CourseModel& model, Diagnostics& diag) : m_model(model), m_diag(diag) {}

    void ReadDocument(const YAML::Node& root)
    {
        if (!root.IsDefined() || root.IsNull()) {
            m_diag.Error(QStringLiteral("the file is empty; a course source starts with "
                                        "\"course:\""));
            return;
        }
        MapReader top(root, QStringLiteral("the course source"),
                      Keys({"course", "student", "platforms", "datafiles", "cleanup"}), m_diag);
        if (!top.Valid())
            return;
        for (const YAML::Node& item : top.Sequence(QStringLiteral("platforms")))
            ReadPlatform(item);
        for (const YAML::Node& item : top.Sequence(QStringLiteral("datafiles")))
            ReadDatafile(item);
        for (const YAML::Node& item : top.Sequence(QStringLiteral("cleanup")))
            ReadCleanup(item);
        if (top.Has(QStringLiteral("student")))
            ReadStudent(top.Value(QStringLiteral("student")));
        if (!top.Missing(QStringLiteral("course"), true))
            ReadCourse(top.Value(QStringLiteral("course")));
    }

private:
    void ReadCourse(const YAML::Node& node)
    {
        MapReader map(
            node, QStringLiteral("the course"),
            Keys({"id", "course_id", "name", "version", "context_id", "workbooks", "goals"}),
            m_diag);
        if (!map.Valid())
            return;
        CourseModel::Node& course = m_model.course;
        course.origin = map.Origin();
        course.id = map.Id();
        course.courseId = map.Text(QStringLiteral("course_id"), true);
        course.name = map.Text(QStringLiteral("name"), true);
        course.version = map.Text(QStringLiteral("version"));
        course.contextId = ContextId(map);
        ReadWorkbooks(map, 1, 0);
        for (const YAML::Node& item : map.Sequence(QStringLiteral("goals")))
            ReadGoal(item);
    }

    qint32 ContextId(MapReader& map)
    {
        return static_cast<qint32>(map.Integer(QStringLiteral("context_id"), 0, 2147483647, 0));
    }

    void ReadNode(MapReader& map, CourseModel::Node& row, int parentIndex)
    {
        row.origin = map.Origin();
        row.id = map.Id();
        row.parentIndex = parentIndex;
        row.name = map.Text(QStringLiteral("name"), true);
        row.contextId = ContextId(map);
    }

    void ReadGoal(const YAML::Node& node)
    {
        MapReader map(node, QStringLiteral("a goal"),
                      Keys({"id", "name", "context_id", "workbooks", "skills"}), m_diag);
        if (!map.Valid())
            return;
        CourseModel::Node goal;
        ReadNode(map, goal, 0);
        m_model.goals.push_back(goal);
        const int index = static_cast<int>(m_model.goals.size()) - 1;
        ReadWorkbooks(map, 2, index);
        for (const YAML::Node& item : map.Sequence(QStringLiteral("skills")))
            ReadSkill(item, index);
    }

    void ReadSkill(const YAML::Node& node, int goalIndex)
    {
        MapReader map(node, QStringLiteral("a skill"),
                      Keys({"id", "name", "context_id", "workbooks", "prerequisites", "tasks"}),
                      m_diag);
        if (!map.Valid())
            return;
        CourseModel::Node skill;
        ReadNode(map, skill, goalIndex);
        m_model.skills.push_back(skill);
        const int index = static_cast<int>(m_model.skills.size()) - 1;
        ReadWorkbooks(map, 3, index);
        for (const YAML::Node& item : map.Sequence(QStringLiteral("prerequisites")))
            ReadPrerequisite(item, index);
        for (const YAML::Node& item : map.Sequence(QStringLiteral("tasks")))
            ReadTask(item, index);
    }

    void ReadTask(const YAML::Node& node, int skillIndex)
    {
        MapReader map(
            node, QStringLiteral("a task"),
            Keys({"id", "name", "task_file", "platforms", "datafiles", "questions", "checks"}),
            m_diag);
        if (!map.Valid())
            return;
        CourseModel::Task task;
        task.origin = map.Origin();
        task.id = map.Id();
        task.parentIndex = skillIndex;
        task.name = map.Text(QStringLiteral("name"), true);
        task.taskFile = map.Text(QStringLiteral("task_file"));
        m_model.tasks.push_back(task);
        const int index = static_cast<int>(m_model.tasks.size()) - 1;
        for (const YAML::Node& item : map.Sequence(QStringLiteral("platforms")))
            ReadTaskLink(item, index, QStringLiteral("platform"), m_model.taskPlatforms);
        for (const YAML::Node& item : map.Sequence(QStringLiteral("datafiles")))
            ReadTaskLink(item, index, QStringLiteral("datafile"), m_model.taskDatafiles);
        for (const YAML::Node& item : map.Sequence(QStringLiteral("questions")))
            ReadQuestion(item, index);
        for (const YAML::Node& item : map.Sequence(QStringLiteral("checks")))
            ReadCheck(item, index);
    }

    // A check is a mapping with exactly one of the kinds as a key; the other keys belong to
    // one kind or another, and a key of another kind is an error.
    void ReadCheck(const YAML::Node& node, int taskIndex)
    {
        static const QStringList kinds =
            Keys({"same_as_answer", "contains", "lacks", "exists", "missing", "command"});
        MapReader map(node, QStringLiteral("a check"),
                      kinds + Keys({"id", "file", "hint", "ignore_line_endings",
                                    "ignore_trailing_spaces", "timeout"}),
                      m_diag);
        if (!map.Valid())
            return;
        CourseModel::Check row;
        row.origin = map.Origin();
        row.id = map.Id();
        row.taskIndex = taskIndex;
        QStringList given;
        for (const QString& kind : kinds) {
            if (map.Has(kind))
                given.append(kind);
        }
        if (given.size() != 1) {
            m_diag.Error(row.origin.node,
                         QStringLiteral("a check needs exactly one of the keys %1; it has %2")
                             .arg(kinds.join(QStringLiteral(", ")),
                                  given.isEmpty() ? QStringLiteral("none")
                                                  : given.join(QStringLiteral(", "))));
            return;
        }
        row.kindName = given.front();
        LabCheck::KindFromName(row.kindName, row.kind);
        row.hint = map.Text(QStringLiteral("hint"));
        ReadCheckKind(map, row);
        m_model.checks.push_back(row);
    }

    void ReadCheckKind(MapReader& map, CourseModel::Check& row)
    {
        using Kind = LabCheck::Kind;
        const bool textKind = row.kind == Kind::Contains || row.kind == Kind::Lacks;
        if (row.kind == Kind::Command)
            row.arguments = CommandLine(map, row);
        else if (textKind)
            row.text = map.Text(row.kindName, true);
        else
            row.file = map.Text(row.kindName, true);
        if (textKind)
            row.file = map.Text(QStringLiteral("file"), true);
        else
            RefuseKey(map, row, QStringLiteral("file"));
        if (row.kind == Kind::SameAsAnswer) {
            row.ignoreLineEndings = map.Bool(QStringLiteral("ignore_line_endings"), true);
            row.ignoreTrailingSpaces = map.Bool(QStringLiteral("ignore_trailing_spaces"), true);
        } else {
            RefuseKey(map, row, QStringLiteral("ignore_line_endings"));
            RefuseKey(map, row, QStringLiteral("ignore_trailing_spaces"));
        }
        if (row.kind == Kind::Command)
            row.timeLimit = static_cast<int>(map.Integer(
                QStringLiteral("timeout"), 1, LabCheck::MaxTimeLimit, LabCheck::DefaultTimeLimit));
        else
            RefuseKey(map, row, QStringLiteral("timeout"));
    }

    // "command: [program, argument, ...]": the program, then its arguments.
    QStringList CommandLine(MapReader& map, CourseModel::Check& row)
    {
        const QString key = QStringLiteral("command");
        const YAML::Node value = map.Value(key);
        QStringList words;
        if (value.IsSequence()) {
            for (const YAML::Node& item : value) {
                if (!item.IsScalar()) {
                    words.clear();
                    break;
                }
                words.append(FromStd(item.Scalar()));
            }
        }
        if (words.isEmpty() || words.front().isEmpty()) {
            map.WrongType(key, QStringLiteral("a list of the program (below LabFiles) and its "
                                              "arguments, such as [Checks/check-title, "
                                              "letter.odt]"));
            return {};
        }
        row.file = words.takeFirst();
        return words;
    }

    void RefuseKey(MapReader& map, const CourseModel::Check& row, const QString& key)
    {
        if (map.Has(key))
            m_diag.Error(row.origin.At(key),
                         QStringLiteral("the key \"%1\" does not belong to a check of kind %2")
                             .arg(key, row.kindName));
    }

    void ReadWorkbooks(MapReader& owner, int parentType, int parentIndex)
    {
        for (const YAML::Node& item : owner.Sequence(QStringLiteral("workbooks"))) {
            MapReader map(item, QStringLiteral("a workbook"), Keys({"id", "name", "file"}), m_diag);
            if (!map.Valid())
                continue;
            CourseModel::Workbook workbook;
            workbook.origin = map.Origin();
            workbook.id = map.Id();
            workbook.parentType = parentType;
            workbook.parentIndex = parentIndex;
            workbook.name = map.Text(QStringLiteral("name"), true);
            workbook.file = map.Text(QStringLiteral("file"), true);
            m_model.workbooks.push_back(workbook);
        }
    }

    // A reference is an ID (a whole number) or a name; both kinds are written as a scalar.
    QString Reference(MapReader& map, const QString& key)
    {
        if (map.Missing(key, true))
            return {};
        const YAML::Node value = map.Value(key);
        if (!value.IsScalar() || value.Scalar().empty()) {
            map.WrongType(key, QStringLiteral("an ID or a name"));
            return {};
        }
        return FromStd(value.Scalar());
    }

    void ReadTaskLink(const YAML::Node& node, int taskIndex, const QString& kind,
                      std::vector<CourseModel::TaskLink>& rows)
    {
        MapReader map(node, QStringLiteral("a task's %1 entry").arg(kind),
                      {QStringLiteral("id"), kind, QStringLiteral("lab"), QStringLiteral("answer")},
                      m_diag);
        if (!map.Valid())
            return;
        CourseModel::TaskLink link;
        link.origin = map.Origin();
        link.id = map.Id();
        link.taskIndex = taskIndex;
        link.targetRef = Reference(map, kind);
        link.forLab = map.Bool(QStringLiteral("lab"), true);
        link.forAnswer = map.Bool(QStringLiteral("answer"), false);
        rows.push_back(link);
    }

    void ReadPrerequisite(const YAML::Node& node, int skillIndex)
    {
        CourseModel::PreSkill row;
        row.skillIndex = skillIndex;
        if (node.IsScalar()) {
            row.origin.node = ToMark(node.Mark());
            row.preSkillRef = FromStd(node.Scalar());
        } else {
            MapReader map(node, QStringLiteral("a prerequisite"), Keys({"id", "skill"}), m_diag);
            if (!map.Valid())
                return;
            row.origin = map.Origin();
            row.id = map.Id();
            row.preSkillRef = Reference(map, QStringLiteral("skill"));
        }
        m_model.preSkills.push_back(row);
    }

    void ReadCleanup(const YAML::Node& node)
    {
        CourseModel::Cleanup row;
        if (node.IsScalar()) {
            row.origin.node = ToMark(node.Mark());
            row.fileSpec = FromStd(node.Scalar());
        } else {
            MapReader map(node, QStringLiteral("a cleanup pattern"), Keys({"id", "pattern"}),
                          m_diag);
            if (!map.Valid())
                return;
            row.origin = map.Origin();
            row.id = map.Id();
            row.fileSpec = map.Text(QStringLiteral("pattern"), true);
        }
        m_model.cleanup.push_back(row);
    }

    void ReadPlatform(const YAML::Node& node)
    {
        MapReader map(node, QStringLiteral("a platform"),
                      Keys({"id", "name", "file", "def_path", "class_main", "app_title", "is_mdi",
                            "open_keys", "close_keys", "save_keys", "quit_keys", "special"}),
                      m_diag);
        if (!map.Valid())
            return;
        CourseModel::Platform row;
        row.origin = map.Origin();
        row.id = map.Id();
        row.name = map.Text(QStringLiteral("name"), true);
        row.file = map.Text(QStringLiteral("file"), true);
        row.defPath = map.Text(QStringLiteral("def_path"));
        row.classMain = map.Text(QStringLiteral("class_main"));
        row.appTitle = map.Text(QStringLiteral("app_title"));
        row.isMdi = map.Bool(QStringLiteral("is_mdi"), false);
        row.openKeys = map.Text(QStringLiteral("open_keys"));
        row.closeKeys = map.Text(QStringLiteral("close_keys"));
        row.saveKeys = map.Text(QStringLiteral("save_keys"));
        row.quitKeys = map.Text(QStringLiteral("quit_keys"));
        row.special = map.Text(QStringLiteral("special"));
        m_model.platforms.push_back(row);
    }

    void ReadDatafile(const YAML::Node& node)
    {
        MapReader map(node, QStringLiteral("a data file"),
                      Keys({"id", "platform", "file", "name", "locate_by", "special"}), m_diag);
        if (!map.Valid())
            return;
        CourseModel::Datafile row;
        row.origin = map.Origin();
        row.id = map.Id();
        row.platformRef = Reference(map, QStringLiteral("platform"));
        row.file = map.Text(QStringLiteral("file"), true);
        row.name = map.Text(QStringLiteral("name"), false, row.file);
        row.locateBy = static_cast<int>(map.Integer(QStringLiteral("locate_by"), -32768, 32767, 0));
        row.special = map.Text(QStringLiteral("special"));
        m_model.datafiles.push_back(row);
    }

    int QuestionType(MapReader& map)
    {
        const QString key = QStringLiteral("type");
        const QString text = map.Text(key, true).trimmed().toLower();
        if (text == QLatin1String("true_false") || text == QLatin1String("1"))
            return 1;
        if (text == QLatin1String("multiple_choice") || text == QLatin1String("2"))
            return 2;
        if (text == QLatin1String("short_answer") || text == QLatin1String("3"))
            return 3;
        if (map.Has(key))
            map.WrongType(key, QStringLiteral("true_false, multiple_choice or short_answer"));
        return 0;
    }

    void ReadQuestion(const YAML::Node& node, int taskIndex)
    {
        MapReader map(node, QStringLiteral("a question"),
                      Keys({"id", "type", "name", "question", "annotation", "init_answer", "answer",
                            "choices"}),
                      m_diag);
        if (!map.Valid())
            return;
        CourseModel::Question row;
        row.origin = map.Origin();
        row.id = map.Id();
        row.taskIndex = taskIndex;
        row.type = QuestionType(map);
        row.name = map.Text(QStringLiteral("name"));
        row.question = map.Text(QStringLiteral("question"), true);
        row.annotation = map.Text(QStringLiteral("annotation"));
        row.initAnswer = map.Text(QStringLiteral("init_answer"));
        ReadAnswer(map, row);
        m_model.questions.push_back(row);
        const int index = static_cast<int>(m_model.questions.size()) - 1;
        const YAML::Node choices = map.Sequence(QStringLiteral("choices"), row.type == 2);
        if (row.type != 2 && choices.size() > 0)
            m_diag.Error(row.origin.At(QStringLiteral("choices")),
                         QStringLiteral("only a multiple_choice question has choices"));
        for (const YAML::Node& item : choices)
            ReadChoice(item, index);
    }

    void ReadAnswer(MapReader& map, CourseModel::Question& row)
    {
        const QString key = QStringLiteral("answer");
        if (row.type == 1)
            row.answerInt = map.Bool(key, true, true) ? 1 : 2;
        else if (row.type == 2)
            row.answerInt = static_cast<int>(map.Integer(key, 1, 32767, 0, true));
        else if (row.type == 3)
            row.answerText = map.Text(key, true);
    }

    void ReadChoice(const YAML::Node& node, int questionIndex)
    {
        CourseModel::Choice row;
        row.questionIndex = questionIndex;
        if (node.IsScalar()) {
            row.origin.node = ToMark(node.Mark());
            row.value = FromStd(node.Scalar());
        } else {
            MapReader map(node, QStringLiteral("a choice"), Keys({"id", "value"}), m_diag);
            if (!map.Valid())
                return;
            row.origin = map.Origin();
            row.id = map.Id();
            row.value = map.Text(QStringLiteral("value"), true);
        }
        m_model.choices.push_back(row);
    }

    void ReadStudent(const YAML::Node& node)
    {
        MapReader map(node, QStringLiteral("the student defaults"),
                      Keys({"show_answer", "pretest", "labs", "posttest", "results", "auto_save",
                            "cleanup_labs", "auto_launch", "verbose_msgs", "use_backdrop",
                            "passing_score", "offered_help"}),
                      m_diag);
        if (!map.Valid())
            return;
        CourseModel::Student& s = m_model.student;
        s.origin = map.Origin();
        s.showAnswer = map.Bool(QStringLiteral("show_answer"), s.showAnswer);
        s.preTest = map.Bool(QStringLiteral("pretest"), s.preTest);
        s.labs = map.Bool(QStringLiteral("labs"), s.labs);
        s.postTest = map.Bool(QStringLiteral("posttest"), s.postTest);
        s.results = map.Bool(QStringLiteral("results"), s.results);
        s.autoSave = map.Bool(QStringLiteral("auto_save"), s.autoSave);
        s.cleanupLabs = map.Bool(QStringLiteral("cleanup_labs"), s.cleanupLabs);
        s.autoLaunch = map.Bool(QStringLiteral("auto_launch"), s.autoLaunch);
        s.verboseMsgs = map.Bool(QStringLiteral("verbose_msgs"), s.verboseMsgs);
        s.useBackdrop = map.Bool(QStringLiteral("use_backdrop"), s.useBackdrop);
        s.passingScore =
            static_cast<qint32>(map.Integer(QStringLiteral("passing_score"), 0, 100, 80));
        s.offeredHelp = map.Text(QStringLiteral("offered_help"), false, s.offeredHelp);
    }

    CourseModel& m_model;
    Diagnostics& m_diag;
};

// An alias stands for a copy of the node it names, so a few lines can stand for millions of
// nodes. More than any course can hold: a course at every limit of the program (1023 tasks,
// 32767 questions, tens of thousands of skills) is well below a million nodes.
constexpr qint64 NodeLimit = 2'000'000;

// Walks the parser's events before the document is built and read: counts the nodes the
// document stands for, each alias as the whole node it names, and stops at the limit before
// anything is expanded. Also finds texts that escapes made into NUL or into no UTF-8.
class ExpansionCounter : public YAML::EventHandler
{
public:
    explicit ExpansionCounter(Diagnostics& diag) : m_diag(diag) {}

    struct TooLarge
    {
        YAML::Mark mark;
        bool alias = false;
    };

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override { Leaf(mark, anchor); }
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override
    {
        const auto found = m_sizes.find(anchor);
        Count(mark, found == m_sizes.end() ? 1 : found->second, true);
    }
    void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                  const std::string& value) override
    {
        CheckText(mark, value);
        Leaf(mark, anchor);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override
    {
        Open(mark, anchor);
    }
    void OnSequenceEnd() override { Close(); }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value) override
    {
        Open(mark, anchor);
    }
    void OnMapEnd() override { Close(); }

private:
    struct Frame
    {
        YAML::anchor_t anchor = YAML::NullAnchor;
        qint64 size = 1; // the container itself and everything below it so far
    };

    void Count(const YAML::Mark& mark, qint64 nodes, bool alias)
    {
        m_total += nodes;
        if (m_total > NodeLimit)
            throw TooLarge{mark, alias};
        if (!m_open.empty())
            m_open.back().size += nodes;
    }

    void Leaf(const YAML::Mark& mark, YAML::anchor_t anchor)
    {
        Count(mark, 1, false);
        if (anchor != YAML::NullAnchor)
            m_sizes[anchor] = 1;
    }

    void Open(const YAML::Mark& mark, YAML::anchor_t anchor)
    {
        Count(mark, 1, false);
        m_open.push_back({anchor, 1});
    }

    void Close()
    {
        if (m_open.empty())
            return;
        const Frame done = m_open.back();
        m_open.pop_back();
        if (!m_open.empty())
            m_open.back().size += done.size - 1; // the container itself was counted on opening
        if (done.anchor != YAML::NullAnchor)
            m_sizes[done.anchor] = done.size;
    }

    void CheckText(const YAML::Mark& mark, const std::string& value)
    {
        int offset = 0;
        const QString problem = SourceText::FirstProblem(value, offset);
        if (!problem.isEmpty())
            m_diag.Error(ToMark(mark), QStringLiteral("the text holds %1 at its character %2; "
                                                      "remove it")
                                           .arg(problem)
                                           .arg(offset + 1));
    }

    Diagnostics& m_diag;
    qint64 m_total = 0;
    std::vector<Frame> m_open;
    std::unordered_map<YAML::anchor_t, qint64> m_sizes;
};

// False (with the error reported) when the document stands for more nodes than a course holds
// or holds a text that is not UTF-8; YAML syntax errors are thrown as by YAML::Load.
bool CheckExpansion(const std::string& source, Diagnostics& diag)
{
    const int before = diag.Count();
    std::istringstream stream(source);
    YAML::Parser parser(stream);
    ExpansionCounter counter(diag);
    try {
        parser.HandleNextDocument(counter);
    } catch (const ExpansionCounter::TooLarge& tooLarge) {
        const QString limit = QString::number(NodeLimit);
        diag.Error(ToMark(tooLarge.mark),
                   tooLarge.alias
                       ? QStringLiteral("this alias makes the source stand for more than %1 "
                                        "YAML nodes, more than any course holds; write the "
                                        "repeated part out instead of aliasing it")
                             .arg(limit)
                       : QStringLiteral("the source has more than %1 YAML nodes, more than any "
                                        "course holds; split the course")
                             .arg(limit));
    }
    return diag.Count() == before;
}

} // namespace

bool YamlCourseReader::Read(const QString& path, CourseModel& model, Diagnostics& diagnostics)
{
    QByteArray text;
    QString error;
    if (!SourceText::ReadRegularFile(path, SourceText::SizeLimit, text, error)) {
        model = CourseModel();
        model.sourceFile = path;
        diagnostics.Error(QStringLiteral("cannot read the course source: %1").arg(error));
        return false;
    }
    return ReadText(text, path, model, diagnostics);
}

bool YamlCourseReader::ReadText(const QByteArray& text, const QString& path, CourseModel& model,
                                Diagnostics& diagnostics)
{
    model = CourseModel();
    model.sourceFile = path;
    const int before = diagnostics.Count();
    // Bytes that are not UTF-8 would reach the course as replacement characters, a NUL would cut
    // a text short: both are the author's to mend, at the place named.
    SourceText::CheckUtf8(text, 10, [&](const SourceMark& at, const QString& problem) {
        diagnostics.Error(
            at, QStringLiteral("%1; save the source as UTF-8 text without it").arg(problem));
    });
    if (diagnostics.Count() != before)
        return false;
    try {
        const std::string source = text.toStdString();
        if (!CheckExpansion(source, diagnostics))
            return false;
        const YAML::Node root = YAML::Load(source);
        SourceReader(model, diagnostics).ReadDocument(root);
    } catch (const YAML::Exception& e) {
        diagnostics.Error(ToMark(e.mark),
                          QStringLiteral("YAML syntax error: %1").arg(FromStd(e.msg)));
    }
    return diagnostics.Count() == before;
}

#include "CourseChecker.h"

#include "CourseTables.h"
#include "Diagnostics.h"
#include "SourceText.h"
#include "platforms/KeyNotation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <vector>

namespace {

constexpr qint32 TaskIdLimit = 1024;        // lab file key: datafile ID × 1024 + task ID
constexpr qint32 DatafileIdLimit = 1 << 21; // keeps that key within 32 bits
constexpr qint32 ObjectIdLimit = 1 << 20;   // course objects and workbooks
constexpr int SmallIntLimit = 32767;

// Why the text cannot be a course ID, or "" when it can.
QString CourseIdProblem(const QString& id)
{
    if (id.trimmed().isEmpty())
        return QStringLiteral("is empty; every course needs an ID such as \"LINUXTXT\"");
    for (int i = 0; i < id.size(); ++i) {
        if (id[i].category() == QChar::Other_Control)
            return QStringLiteral("holds a control character (such as a line break) at its "
                                  "character %1; a course ID names a registry key, which cannot "
                                  "hold one")
                .arg(i + 1);
        if (id[i] == QLatin1Char('\\'))
            return QStringLiteral("\"%1\" holds a backslash at its character %2; a course ID "
                                  "names a registry key, and a backslash would separate two keys")
                .arg(id)
                .arg(i + 1);
    }
    if (id != id.trimmed())
        return QStringLiteral("\"%1\" starts or ends with a space, which a registry key name "
                              "loses; remove the space")
            .arg(id);
    // The keys beside the courses' own, below the same parent key.
    const struct
    {
        const char* name;
        const char* holds;
    } reserved[] = {{"Tutor 1.0", "settings"},
                    {"Students", "student rosters"},
                    {"Platform Paths", "remembered program directories"}};
    for (const auto& key : reserved) {
        if (id.compare(QLatin1String(key.name), Qt::CaseInsensitive) == 0)
            return QStringLiteral("\"%1\" is the name of the registry key that holds the "
                                  "program's own %2; choose another ID")
                .arg(id, QLatin1String(key.holds));
    }
    return {};
}

class Checker
{
public:
    Checker(const CourseModel& model, const QString& courseDir, Diagnostics& diag)
        : m(model), m_dir(courseDir), m_diag(diag), m_fromSource(!model.sourceFile.isEmpty())
    {
    }

    void Run()
    {
        CheckSingleRows();
        CheckCourseId();
        CheckIds();
        CheckTree();
        if (m_uniqueTreeIds)
            CheckCounts();
        CheckReferences();
        CheckPrerequisites();
        CheckQuestions();
        CheckTextSizes();
        CheckStudent();
        CheckPlatforms();
        CheckFiles();
        CheckLabChecks();
    }

private:
    void Error(const CourseModel::Origin& origin, const QString& key, const QString& text)
    {
        m_diag.Error(origin.At(key), text);
    }

    void CheckSingleRows()
    {
        if (m.courseRows != 1)
            m_diag.Error(QStringLiteral("table Course has %1 rows; a course database holds "
                                        "exactly one")
                             .arg(m.courseRows));
        if (m.studentRows != 1)
            m_diag.Error(QStringLiteral("table Student has %1 rows; a course database holds "
                                        "exactly one, the defaults of new students")
                             .arg(m.studentRows));
    }

    // The course ID names the course's registry key and its roster's: it must be a name a
    // registry key can have, and not one of the keys beside it that hold the program's settings.
    void CheckCourseId()
    {
        const QString problem = CourseIdProblem(m.course.courseId);
        if (!problem.isEmpty())
            Error(m.course.origin, QStringLiteral("course_id"),
                  Label(QStringLiteral("Course"), m.course) + QStringLiteral(": CourseID ") +
                      problem);
    }

    // False when two rows share an ID.
    template <typename Rows>
    bool CheckTableIds(const QString& table, const Rows& rows, qint32 limit, const QString& why)
    {
        bool unique = true;
        QHash<qint32, QString> seen;
        for (const auto& row : rows) {
            const QString label = Label(table, row);
            if (row.id <= 0)
                Error(row.origin, QStringLiteral("id"),
                      QStringLiteral("%1: IDs must be positive; give it an ID from 1").arg(label));
            else if (limit > 0 && row.id >= limit)
                Error(row.origin, QStringLiteral("id"),
                      QStringLiteral("%1: the ID must be below %2 (%3); give it a smaller ID")
                          .arg(label)
                          .arg(limit)
                          .arg(why));
            if (seen.contains(row.id)) {
                unique = false;
                Error(row.origin, QStringLiteral("id"),
                      QStringLiteral("%1: ID %2 is already used by %3; IDs must be unique "
                                     "within a table, give one of them another ID")
                          .arg(label)
                          .arg(row.id)
                          .arg(seen.value(row.id)));
            } else {
                seen.insert(row.id, label);
            }
        }
        return unique;
    }

    template <typename RowType> static QString Label(const QString& table, const RowType& row)
    {
        if constexpr (requires { row.name; })
            return RowLabel(table, row.id, row.name);
        else
            return RowLabel(table, row.id);
    }

    void CheckIds()
    {
        const QString objectWhy = QStringLiteral("the course map keys objects by it");
        if (m.course.id <= 0 || m.course.id >= ObjectIdLimit)
            Error(m.course.origin, QStringLiteral("id"),
                  QStringLiteral("%1: the ID must be from 1 to %2")
                      .arg(Label(QStringLiteral("Course"), m.course))
                      .arg(ObjectIdLimit - 1));
        // Counts over rows that share an ID say nothing; the duplicate is the error to fix.
        m_uniqueTreeIds =
            CheckTableIds(QStringLiteral("Goal"), m.goals, ObjectIdLimit, objectWhy) &
            CheckTableIds(QStringLiteral("Skill"), m.skills, ObjectIdLimit, objectWhy) &
            CheckTableIds(QStringLiteral("Task"), m.tasks, TaskIdLimit,
                          QStringLiteral("lab files are keyed by data file ID × 1024 + task ID")) &
            CheckTableIds(QStringLiteral("Question"), m.questions, 0, {});
        CheckTableIds(QStringLiteral("Workbook"), m.workbooks, ObjectIdLimit, objectWhy);
        CheckTableIds(QStringLiteral("Platform"), m.platforms, 0, {});
        CheckTableIds(QStringLiteral("Datafile"), m.datafiles, DatafileIdLimit,
                      QStringLiteral("lab files are keyed by data file ID × 1024 + task ID"));
        CheckTableIds(QStringLiteral("TaskPlatform"), m.taskPlatforms, 0, {});
        CheckTableIds(QStringLiteral("TaskDatafile"), m.taskDatafiles, 0, {});
        CheckTableIds(QStringLiteral("Choice"), m.choices, 0, {});
        CheckTableIds(QStringLiteral("PreSkills"), m.preSkills, 0, {});
        CheckTableIds(QStringLiteral("Cleanup"), m.cleanup, 0, {});
        CheckTableIds(QStringLiteral("LabCheck"), m.checks, 0, {});
    }

    template <typename Rows> static QHash<qint32, int> IndexById(const Rows& rows)
    {
        QHash<qint32, int> index;
        for (int i = 0; i < static_cast<int>(rows.size()); ++i)
            index.insert(rows[static_cast<size_t>(i)].id, i);
        return index;
    }

    void CheckParent(const QString& label, const CourseModel::Origin& origin, qint32 parentId,
                     const QHash<qint32, int>& parents, const QString& parentTable)
    {
        if (parents.contains(parentId))
            return;
        Error(origin, QString(),
              QStringLiteral("%1: ParentID %2 names no row of %3; make it the ID of an "
                             "existing %3")
                  .arg(label)
                  .arg(parentId)
                  .arg(parentTable));
    }

    void CheckTree()
    {
        m_goals = IndexById(m.goals);
        m_skills = IndexById(m.skills);
        m_tasks = IndexById(m.tasks);
        const QHash<qint32, int> course{{m.course.id, 0}};
        for (const auto& goal : m.goals)
            CheckParent(Label(QStringLiteral("Goal"), goal), goal.origin, goal.parentId, course,
                        QStringLiteral("Course"));
        for (const auto& skill : m.skills)
            CheckParent(Label(QStringLiteral("Skill"), skill), skill.origin, skill.parentId,
                        m_goals, QStringLiteral("Goal"));
        for (const auto& task : m.tasks)
            CheckParent(Label(QStringLiteral("Task"), task), task.origin, task.parentId, m_skills,
                        QStringLiteral("Skill"));
        for (const auto& workbook : m.workbooks)
            CheckWorkbookParent(workbook);
        CheckTaskNumbers();
    }

    void CheckWorkbookParent(const CourseModel::Workbook& workbook)
    {
        const QString label = Label(QStringLiteral("Workbook"), workbook);
        if (workbook.parentType == 1)
            CheckParent(label, workbook.origin, workbook.parentId, {{m.course.id, 0}},
                        QStringLiteral("Course"));
        else if (workbook.parentType == 2)
            CheckParent(label, workbook.origin, workbook.parentId, m_goals, QStringLiteral("Goal"));
        else if (workbook.parentType == 3)
            CheckParent(label, workbook.origin, workbook.parentId, m_skills,
                        QStringLiteral("Skill"));
        else
            Error(workbook.origin, QString(),
                  QStringLiteral("%1: ParentType %2 is not 1 (course), 2 (goal) or 3 (skill)")
                      .arg(label)
                      .arg(workbook.parentType));
    }

    // The Number of a task names its lab and answer directories; two tasks must not share one.
    void CheckTaskNumbers()
    {
        QHash<int, QString> seen;
        for (const auto& task : m.tasks) {
            const QString label = Label(QStringLiteral("Task"), task);
            if (task.number < 1)
                Error(task.origin, QString(),
                      QStringLiteral("%1: Number must be 1 or more").arg(label));
            else if (seen.contains(task.number))
                Error(task.origin, QString(),
                      QStringLiteral("%1: Number %2 is also the Number of %3, so both would use "
                                     "the lab directory %4; number tasks through the whole "
                                     "course")
                          .arg(label)
                          .arg(task.number)
                          .arg(seen.value(task.number), TaskDirName(task.number)));
            else
                seen.insert(task.number, label);
        }
    }

    void CompareCount(const QString& label, const CourseModel::Origin& origin,
                      const QString& column, int stored, int actual)
    {
        if (stored != actual)
            Error(origin, QString(),
                  QStringLiteral("%1: %2 is %3 but should be %4 (counted from the rows below "
                                 "it); set it to %4 or rebuild the course")
                      .arg(label, column)
                      .arg(stored)
                      .arg(actual));
        if (actual > SmallIntLimit)
            Error(origin, QString(),
                  QStringLiteral("%1: %2 would be %3, more than %4; split the course")
                      .arg(label, column)
                      .arg(actual)
                      .arg(SmallIntLimit));
    }

    void CheckCounts()
    {
        QHash<qint32, int> taskQuestions;
        for (const auto& question : m.questions)
            ++taskQuestions[question.taskId];
        QHash<qint32, int> skillChildren, skillQuestions, goalChildren, goalTasks, goalQuestions;
        for (const auto& task : m.tasks) {
            const QString label = Label(QStringLiteral("Task"), task);
            CompareCount(label, task.origin, QStringLiteral("Questions"), task.questions,
                         taskQuestions.value(task.id));
            ++skillChildren[task.parentId];
            skillQuestions[task.parentId] += taskQuestions.value(task.id);
        }
        for (const auto& skill : m.skills) {
            const QString label = Label(QStringLiteral("Skill"), skill);
            const int tasks = skillChildren.value(skill.id);
            const int questions = skillQuestions.value(skill.id);
            CompareNode(label, skill, tasks, tasks, questions);
            ++goalChildren[skill.parentId];
            goalTasks[skill.parentId] += tasks;
            goalQuestions[skill.parentId] += questions;
        }
        int courseTasks = 0, courseQuestions = 0, courseChildren = 0;
        for (const auto& goal : m.goals) {
            CompareNode(Label(QStringLiteral("Goal"), goal), goal, goalChildren.value(goal.id),
                        goalTasks.value(goal.id), goalQuestions.value(goal.id));
            if (goal.parentId == m.course.id) {
                ++courseChildren;
                courseTasks += goalTasks.value(goal.id);
                courseQuestions += goalQuestions.value(goal.id);
            }
        }
        CompareNode(Label(QStringLiteral("Course"), m.course), m.course, courseChildren,
                    courseTasks, courseQuestions);
    }

    void CompareNode(const QString& label, const CourseModel::Node& node, int children, int tasks,
                     int questions)
    {
        CompareCount(label, node.origin, QStringLiteral("NumChildren"), node.numChildren, children);
        CompareCount(label, node.origin, QStringLiteral("NumTasks"), node.numTasks, tasks);
        CompareCount(label, node.origin, QStringLiteral("Questions"), node.questions, questions);
    }

    // A reference left at 0 by a name that did not resolve was reported when it was read.
    bool Unresolved(qint32 id) const { return m_fromSource && id == 0; }

    void CheckReference(const QString& label, const CourseModel::Origin& origin, const QString& key,
                        qint32 id, const QHash<qint32, int>& targets, const QString& table)
    {
        if (targets.contains(id) || Unresolved(id))
            return;
        Error(origin, key,
              QStringLiteral("%1: %2 %3 does not exist; name an existing %2")
                  .arg(label, table)
                  .arg(id));
    }

    void CheckLinks(const QString& table, const std::vector<CourseModel::TaskLink>& links,
                    const QHash<qint32, int>& targets, const QString& targetTable,
                    const QString& key)
    {
        for (const auto& link : links) {
            const QString label = RowLabel(table, link.id);
            CheckReference(label, link.origin, QString(), link.taskId, m_tasks,
                           QStringLiteral("Task"));
            CheckReference(label, link.origin, key, link.targetId, targets, targetTable);
            if (!link.forLab && !link.forAnswer)
                Error(link.origin, QString(),
                      QStringLiteral("%1: used neither for the lab nor for the answer; set lab "
                                     "or answer to true, or remove the entry")
                          .arg(label));
        }
    }

    void CheckReferences()
    {
        m_platforms = IndexById(m.platforms);
        m_datafiles = IndexById(m.datafiles);
        for (const auto& datafile : m.datafiles)
            CheckReference(Label(QStringLiteral("Datafile"), datafile), datafile.origin,
                           QStringLiteral("platform"), datafile.platformId, m_platforms,
                           QStringLiteral("Platform"));
        CheckLinks(QStringLiteral("TaskPlatform"), m.taskPlatforms, m_platforms,
                   QStringLiteral("Platform"), QStringLiteral("platform"));
        CheckLinks(QStringLiteral("TaskDatafile"), m.taskDatafiles, m_datafiles,
                   QStringLiteral("Datafile"), QStringLiteral("datafile"));
        m_questions = IndexById(m.questions);
        for (const auto& question : m.questions)
            CheckReference(Label(QStringLiteral("Question"), question), question.origin, {},
                           question.taskId, m_tasks, QStringLiteral("Task"));
        for (const auto& choice : m.choices)
            CheckReference(RowLabel(QStringLiteral("Choice"), choice.id), choice.origin, {},
                           choice.questionId, m_questions, QStringLiteral("Question"));
    }

    QString SkillLabel(qint32 id) const
    {
        const auto found = m_skills.find(id);
        if (found == m_skills.end())
            return RowLabel(QStringLiteral("Skill"), id);
        return Label(QStringLiteral("Skill"), m.skills[static_cast<size_t>(*found)]);
    }

    void CheckPrerequisites()
    {
        QHash<qint32, QList<int>> edges; // skill -> PreSkills rows
        for (int i = 0; i < static_cast<int>(m.preSkills.size()); ++i) {
            const auto& pre = m.preSkills[static_cast<size_t>(i)];
            const QString label = RowLabel(QStringLiteral("PreSkills"), pre.id);
            CheckReference(label, pre.origin, {}, pre.skillId, m_skills, QStringLiteral("Skill"));
            CheckReference(label, pre.origin, QStringLiteral("skill"), pre.preSkillId, m_skills,
                           QStringLiteral("Skill"));
            if (pre.skillId == pre.preSkillId && pre.skillId != 0)
                Error(pre.origin, QStringLiteral("skill"),
                      QStringLiteral("%1: %2 is its own prerequisite; remove it")
                          .arg(label, SkillLabel(pre.skillId)));
            else if (m_skills.contains(pre.skillId) && m_skills.contains(pre.preSkillId))
                edges[pre.skillId].append(i);
        }
        FindCycles(edges);
    }

    // Depth-first search over the prerequisites; each cycle is reported once, at the row that
    // closes it. The search keeps its own stack: a chain of tens of thousands of skills is a
    // real course and must not run out of the program's stack.
    void FindCycles(const QHash<qint32, QList<int>>& edges)
    {
        struct Step
        {
            qint32 skill;
            int nextEdge;
        };
        QHash<qint32, int> state; // 1 on the current path, 2 finished
        QList<int> path;          // PreSkills rows on the current path
        std::vector<Step> stack;
        for (const auto& root : m.skills) {
            if (state.value(root.id) != 0)
                continue;
            state[root.id] = 1;
            stack.push_back({root.id, 0});
            while (!stack.empty()) {
                Step& step = stack.back();
                const QList<int> rows = edges.value(step.skill);
                if (step.nextEdge >= rows.size()) {
                    state[step.skill] = 2;
                    stack.pop_back();
                    if (!path.isEmpty() && !stack.empty())
                        path.removeLast();
                    continue;
                }
                const int row = rows[step.nextEdge++];
                const qint32 next = m.preSkills[static_cast<size_t>(row)].preSkillId;
                path.append(row);
                if (state.value(next) == 0) {
                    state[next] = 1;
                    stack.push_back({next, 0});
                    continue;
                }
                if (state.value(next) == 1)
                    ReportCycle(path, next);
                path.removeLast();
            }
        }
    }

    void ReportCycle(const QList<int>& path, qint32 start)
    {
        QStringList names;
        int first = static_cast<int>(path.size()) - 1;
        while (first > 0 && m.preSkills[static_cast<size_t>(path[first])].skillId != start)
            --first;
        for (int i = first; i < path.size(); ++i)
            names.append(SkillLabel(m.preSkills[static_cast<size_t>(path[i])].skillId));
        names.append(SkillLabel(start));
        const auto& closing = m.preSkills[static_cast<size_t>(path.last())];
        Error(closing.origin, QStringLiteral("skill"),
              QStringLiteral("prerequisites form a cycle: %1 (each needs the next first); "
                             "remove one of these prerequisites")
                  .arg(names.join(QStringLiteral(" -> "))));
    }

    void CheckQuestions()
    {
        QHash<qint32, int> choiceCounts;
        for (const auto& choice : m.choices)
            ++choiceCounts[choice.questionId];
        for (const auto& q : m.questions) {
            const QString label = Label(QStringLiteral("Question"), q);
            const int choices = choiceCounts.value(q.id);
            if (q.type < 1 || q.type > 3)
                Error(q.origin, QStringLiteral("type"),
                      QStringLiteral("%1: Type %2 is unknown; use 1 (true/false), 2 (multiple "
                                     "choice) or 3 (short answer)")
                          .arg(label)
                          .arg(q.type));
            else if (q.type == 1 && q.answerInt != 1 && q.answerInt != 2)
                Error(q.origin, QStringLiteral("answer"),
                      QStringLiteral("%1: the answer of a true/false question must be true "
                                     "(AnswerInt 1) or false (AnswerInt 2)")
                          .arg(label));
            else if (q.type == 2 && choices < 2)
                Error(q.origin, QStringLiteral("choices"),
                      QStringLiteral("%1: a multiple-choice question needs at least two "
                                     "choices; it has %2")
                          .arg(label)
                          .arg(choices));
            else if (q.type == 2 && (q.answerInt < 1 || q.answerInt > choices))
                Error(q.origin, QStringLiteral("answer"),
                      QStringLiteral("%1: the answer must be the position of a choice, from 1 "
                                     "to %2")
                          .arg(label)
                          .arg(choices));
            else if (q.type == 3 && q.answerText.trimmed().isEmpty())
                Error(
                    q.origin, QStringLiteral("answer"),
                    QStringLiteral("%1: a short-answer question needs an answer text").arg(label));
            if (q.question.trimmed().isEmpty())
                Error(q.origin, QStringLiteral("question"),
                      QStringLiteral("%1: the question text is empty").arg(label));
        }
    }

    void CheckTextSizes()
    {
        for (const auto& table : CourseTables::FromModel(m)) {
            for (const auto& row : table.rows) {
                for (const auto& field : row.fields) {
                    const int size = CourseTables::TextSize(table.name, field.column);
                    const QString text = field.value.toString();
                    const int length = static_cast<int>(text.size());
                    if (!m_fromSource && text.contains(QChar(0)))
                        Error(*row.origin, field.key,
                              QStringLiteral("%1: %2 holds a NUL character at its character "
                                             "%3, which ends the text for the program; remove it")
                                  .arg(row.label, field.column)
                                  .arg(text.indexOf(QChar(0)) + 1));
                    if (size > 0 && length > size)
                        Error(*row.origin, field.key,
                              QStringLiteral("%1: %2 has %3 characters; the column holds at "
                                             "most %4, shorten it")
                                  .arg(row.label, field.column)
                                  .arg(length)
                                  .arg(size));
                }
            }
        }
    }

    void CheckStudent()
    {
        const auto& s = m.student;
        if (s.inited)
            Error(s.origin, {},
                  QStringLiteral("Student row: Inited must be false in a course database, or "
                                 "every journal copied from it is refused; set it to 0"));
        if (!s.studentId.isEmpty())
            Error(s.origin, {},
                  QStringLiteral("Student row: StudentID must be empty in a course database "
                                 "(it is \"%1\")")
                      .arg(s.studentId));
        if (s.passingScore < 0 || s.passingScore > 100)
            Error(s.origin, QStringLiteral("passing_score"),
                  QStringLiteral("Student row: PassingScore %1 is not a percentage from 0 to 100")
                      .arg(s.passingScore));
        static const QRegularExpression help(QStringLiteral("^(0|-1),(0|-1),(0|-1),(0|-1)$"));
        if (!help.match(s.offeredHelp).hasMatch())
            Error(s.origin, QStringLiteral("offered_help"),
                  QStringLiteral("Student row: OfferedHelp \"%1\" must be four values 0 or -1 "
                                 "separated by commas, e.g. \"0,0,0,0\"")
                      .arg(s.offeredHelp));
    }

    void CheckPlatforms()
    {
        for (const auto& p : m.platforms) {
            const QString label = Label(QStringLiteral("Platform"), p);
            if (p.file.trimmed().isEmpty())
                Error(p.origin, QStringLiteral("file"),
                      QStringLiteral("%1: File is empty; name the program to start").arg(label));
            CheckKeyStrings(p, label);
            if (p.special.isEmpty())
                continue;
            static const QStringList known = {
                QStringLiteral("RegOLEApp"), QStringLiteral("TaskDir"),
                QStringLiteral("SessionBus"), QStringLiteral("Wayland")};
            for (const QString& item : p.special.split(QLatin1Char(','))) {
                if (!known.contains(item, Qt::CaseInsensitive))
                    Error(p.origin, QStringLiteral("special"),
                          QStringLiteral("%1: unknown special instruction \"%2\"; the known "
                                         "ones are %3, separated by commas without spaces")
                              .arg(label, item, known.join(QStringLiteral(", "))));
            }
        }
    }

    // Key strings are sent item by item (items separated by commas); a malformed item would
    // otherwise surface only when a student's work is saved or the platform shut down.
    void CheckKeyStrings(const CourseModel::Platform& p, const QString& label)
    {
        struct KeyString
        {
            QString column;
            QString sourceKey;
            const QString& keys;
        };
        const KeyString keyStrings[] = {
            {QStringLiteral("OpenKeys"), QStringLiteral("open_keys"), p.openKeys},
            {QStringLiteral("CloseKeys"), QStringLiteral("close_keys"), p.closeKeys},
            {QStringLiteral("SaveKeys"), QStringLiteral("save_keys"), p.saveKeys},
            {QStringLiteral("QuitKeys"), QStringLiteral("quit_keys"), p.quitKeys}};
        for (const KeyString& keyString : keyStrings) {
            if (keyString.keys.isEmpty())
                continue;
            if (const qsizetype count = KeyStrokeCount(keyString.keys); count > KeyStrokeLimit)
                Error(p.origin, keyString.sourceKey,
                      QStringLiteral("%1: %2 would send %3 key strokes; the program refuses more "
                                     "than %4, send fewer")
                          .arg(label, keyString.column)
                          .arg(count)
                          .arg(KeyStrokeLimit));
            for (const QString& item : keyString.keys.split(QLatin1Char(','))) {
                QList<KeyStroke> strokes;
                QString error;
                if (!ParseKeyNotation(item, strokes, error))
                    Error(p.origin, keyString.sourceKey,
                          label + QStringLiteral(": ") + keyString.column + QStringLiteral(": ") +
                              error);
            }
        }
    }

    // A course-relative name must stay inside the directory it is relative to.
    bool SafeRelative(const QString& label, const CourseModel::Origin& origin, const QString& key,
                      const QString& what, const QString& path,
                      const QString& relativeTo = QStringLiteral("LabFiles"))
    {
        const bool absolute =
            path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\')) ||
            path.startsWith(QLatin1Char('~')) || (path.size() >= 2 && path[1] == QLatin1Char(':'));
        if (absolute) {
            Error(origin, key,
                  QStringLiteral("%1: %2 \"%3\" is an absolute path; write it relative to %4")
                      .arg(label, what, path, relativeTo));
            return false;
        }
        static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
        if (path.split(separators).contains(QStringLiteral(".."))) {
            Error(origin, key,
                  QStringLiteral("%1: %2 \"%3\" contains \"..\" and could leave %4; remove "
                                 "the \"..\"")
                      .arg(label, what, path, relativeTo));
            return false;
        }
        return true;
    }

    void RequireFile(const QString& label, const CourseModel::Origin& origin, const QString& key,
                     const QString& relative, const QString& what,
                     const QString& remedy = QStringLiteral("put it there or correct the name"))
    {
        if (QFileInfo(QDir(m_dir).filePath(relative)).isFile())
            return;
        Error(
            origin, key,
            QStringLiteral("%1: the %2 \"%3\" is missing; %4").arg(label, what, relative, remedy));
    }

    void CheckFiles()
    {
        const QString course = Label(QStringLiteral("Course"), m.course);
        RequireFile(course, m.course.origin, {}, QStringLiteral("LabFiles/About.hlp"),
                    QStringLiteral("help file"), QStringLiteral("every course needs one"));
        RequireFile(course, m.course.origin, {}, QStringLiteral("Answers/Answers.txt"),
                    QStringLiteral("answers document"), QStringLiteral("every course needs one"));
        for (const auto& task : m.tasks) {
            const QString label = Label(QStringLiteral("Task"), task);
            if (!task.taskFile.isEmpty() &&
                SafeRelative(label, task.origin, QStringLiteral("task_file"),
                             QStringLiteral("TaskFile"), task.taskFile))
                RequireFile(label, task.origin, QStringLiteral("task_file"),
                            QStringLiteral("LabFiles/") + task.taskFile,
                            QStringLiteral("lab document"));
        }
        for (const auto& w : m.workbooks) {
            const QString label = Label(QStringLiteral("Workbook"), w);
            if (w.file.isEmpty())
                Error(w.origin, QStringLiteral("file"),
                      QStringLiteral("%1: File is empty; name the document").arg(label));
            else if (SafeRelative(label, w.origin, QStringLiteral("file"), QStringLiteral("File"),
                                  w.file))
                RequireFile(label, w.origin, QStringLiteral("file"),
                            QStringLiteral("LabFiles/") + w.file, QStringLiteral("workbook"));
        }
        for (const auto& c : m.cleanup) {
            if (c.fileSpec.trimmed().isEmpty())
                Error(c.origin, QStringLiteral("pattern"),
                      QStringLiteral("%1: the pattern is empty")
                          .arg(RowLabel(QStringLiteral("Cleanup"), c.id)));
            else
                SafeRelative(RowLabel(QStringLiteral("Cleanup"), c.id, c.fileSpec), c.origin,
                             QStringLiteral("pattern"), QStringLiteral("FileSpec"), c.fileSpec,
                             QStringLiteral("the lab directory"));
        }
        CheckDatafileFiles();
        // A link inside a source is copied as the file it names; a built course must hold none.
        if (!m_fromSource)
            CheckSymbolicLinks();
        CheckHelpTopics();
    }

    // The program never follows a link on the course's side: a task directory or lab file that
    // is one would not reach the student.
    void CheckSymbolicLinks()
    {
        for (const QString root : {QStringLiteral("LabFiles"), QStringLiteral("Answers")}) {
            QDirIterator entries(QDir(m_dir).filePath(root),
                                 QDir::AllEntries | QDir::Hidden | QDir::System |
                                     QDir::NoDotAndDotDot,
                                 QDirIterator::Subdirectories);
            QStringList links;
            while (entries.hasNext()) {
                const QFileInfo entry = entries.nextFileInfo();
                if (entry.isSymLink())
                    links.append(QDir(m_dir).relativeFilePath(entry.filePath()));
            }
            links.sort();
            for (const QString& link : links)
                Error(m.course.origin, {},
                      QStringLiteral("\"%1\" is a symbolic link, which the program refuses; put "
                                     "the file or directory itself there")
                          .arg(link));
        }
    }

    void CheckDatafileFiles()
    {
        QSet<qint32> unsafe;
        for (const auto& d : m.datafiles) {
            if (d.file.isEmpty()) {
                Error(d.origin, QStringLiteral("file"),
                      QStringLiteral("%1: File is empty; name the file")
                          .arg(Label(QStringLiteral("Datafile"), d)));
                unsafe.insert(d.id);
            } else if (!SafeRelative(Label(QStringLiteral("Datafile"), d), d.origin,
                                     QStringLiteral("file"), QStringLiteral("File"), d.file,
                                     QStringLiteral("the task's directories"))) {
                unsafe.insert(d.id);
            }
        }
        for (const auto& link : m.taskDatafiles) {
            if (!m_tasks.contains(link.taskId) || !m_datafiles.contains(link.targetId) ||
                unsafe.contains(link.targetId))
                continue;
            const auto& task = m.tasks[static_cast<size_t>(m_tasks.value(link.taskId))];
            const auto& datafile =
                m.datafiles[static_cast<size_t>(m_datafiles.value(link.targetId))];
            const QString label = Label(QStringLiteral("Task"), task) + QStringLiteral(", ") +
                                  Label(QStringLiteral("Datafile"), datafile);
            const QString dir = TaskDirName(task.number) + QLatin1Char('/');
            if (link.forLab)
                RequireFile(label, link.origin, QStringLiteral("datafile"),
                            QStringLiteral("LabFiles/") + dir + datafile.file,
                            QStringLiteral("lab data file"));
            if (link.forAnswer)
                RequireFile(label, link.origin, QStringLiteral("datafile"),
                            QStringLiteral("Answers/") + dir + datafile.file,
                            QStringLiteral("answer data file"));
        }
    }

    // The help topic with context number N is the element of About.hlp whose id (or name) is N.
    void CheckHelpTopics()
    {
        QByteArray bytes;
        QString error;
        const QString help = QDir(m_dir).filePath(QStringLiteral("LabFiles/About.hlp"));
        if (!QFileInfo(help).isFile())
            return; // reported as missing
        if (!SourceText::ReadRegularFile(help, SourceText::SizeLimit, bytes, error)) {
            Error(m.course.origin, {},
                  Label(QStringLiteral("Course"), m.course) + QStringLiteral(": ") + error);
            return;
        }
        const QString text = QString::fromUtf8(bytes);
        static const QRegularExpression anchor(
            QStringLiteral("\\b(?:id|name)\\s*=\\s*[\"']?(\\d+)[\"'\\s>/]"));
        QSet<qint32> topics;
        for (auto it = anchor.globalMatch(text); it.hasNext();)
            topics.insert(it.next().captured(1).toInt());
        auto check = [&](const QString& table, const CourseModel::Node& node) {
            if (node.contextId != 0 && !topics.contains(node.contextId))
                Error(node.origin, QStringLiteral("context_id"),
                      QStringLiteral("%1: help topic %2 is not in LabFiles/About.hlp; add an "
                                     "element with id=\"%2\" or change the context ID")
                          .arg(Label(table, node))
                          .arg(node.contextId));
        };
        check(QStringLiteral("Course"), m.course);
        for (const auto& goal : m.goals)
            check(QStringLiteral("Goal"), goal);
        for (const auto& skill : m.skills)
            check(QStringLiteral("Skill"), skill);
    }

    // A lab check must be one the tutor can run: files of its task, an expression that compiles,
    // a program inside LabFiles that can be run.
    void CheckLabChecks()
    {
        for (const auto& c : m.checks) {
            const QString label = RowLabel(QStringLiteral("LabCheck"), c.id);
            if (!m_tasks.contains(c.taskId)) {
                CheckReference(label, c.origin, {}, c.taskId, m_tasks, QStringLiteral("Task"));
                continue;
            }
            const auto& task = m.tasks[static_cast<size_t>(m_tasks.value(c.taskId))];
            const QString where = Label(QStringLiteral("Task"), task) + QStringLiteral(", check ") +
                                  QString::number(c.number);
            LabCheck::Kind kind;
            if (!LabCheck::KindFromName(c.kindName, kind)) {
                Error(c.origin, {},
                      QStringLiteral("%1: Kind \"%2\" is unknown; use same_as_answer, contains, "
                                     "lacks, exists, missing or command")
                          .arg(where, c.kindName));
                continue;
            }
            CheckOneLabCheck(c, task, where);
        }
    }

    void CheckOneLabCheck(const CourseModel::Check& c, const CourseModel::Task& task,
                          const QString& where)
    {
        using Kind = LabCheck::Kind;
        const QString fileKey =
            c.kind == Kind::Contains || c.kind == Kind::Lacks ? QStringLiteral("file") : c.kindName;
        if (c.file.trimmed().isEmpty()) {
            Error(c.origin, fileKey, QStringLiteral("%1: no file is named").arg(where));
            return;
        }
        if (c.kind == Kind::Command) {
            CheckCommand(c, where);
            return;
        }
        if (!SafeRelative(where, c.origin, fileKey, QStringLiteral("the file"), c.file,
                          QStringLiteral("the task directory")))
            return;
        if (c.kind == Kind::Contains || c.kind == Kind::Lacks)
            CheckCheckText(c, where);
        if (LabCheck::ReadsFile(c.kind))
            CheckCheckedFile(c, task, where, fileKey);
    }

    void CheckCheckText(const CourseModel::Check& c, const QString& where)
    {
        LabCheck check;
        check.Text = c.text;
        if (check.Pattern().isEmpty()) {
            Error(c.origin, c.kindName,
                  QStringLiteral("%1: the text to look for is empty").arg(where));
            return;
        }
        if (!check.IsRegex())
            return;
        const QRegularExpression expression(check.Pattern());
        if (!expression.isValid())
            Error(c.origin, c.kindName,
                  QStringLiteral("%1: the regular expression \"%2\" does not compile: %3 (at "
                                 "its character %4)")
                      .arg(where, check.Pattern(), expression.errorString())
                      .arg(expression.patternErrorOffset() + 1));
    }

    // The file a check reads is a data file of its task; comparing with the answer needs the
    // task's answer file of it.
    void CheckCheckedFile(const CourseModel::Check& c, const CourseModel::Task& task,
                          const QString& where, const QString& key)
    {
        bool linked = false;
        bool answered = false;
        for (const auto& link : m.taskDatafiles) {
            if (link.taskId != task.id || !m_datafiles.contains(link.targetId))
                continue;
            if (m.datafiles[static_cast<size_t>(m_datafiles.value(link.targetId))].file != c.file)
                continue;
            linked = true;
            answered = answered || link.forAnswer;
        }
        if (!linked)
            Error(c.origin, key,
                  QStringLiteral("%1: \"%2\" is no data file of the task; check one of the "
                                 "task's datafiles")
                      .arg(where, c.file));
        else if (c.kind == LabCheck::Kind::SameAsAnswer && !answered)
            Error(c.origin, key,
                  QStringLiteral("%1: \"%2\" has no answer file; give the task's datafile entry "
                                 "answer: true and put the file in Answers/%3/")
                      .arg(where, c.file, TaskDirName(task.number)));
    }

    void CheckCommand(const CourseModel::Check& c, const QString& where)
    {
        const QString key = QStringLiteral("command");
        if (!c.argumentsValid)
            Error(c.origin, key,
                  QStringLiteral("%1: the arguments are not a JSON list of texts").arg(where));
        if (c.timeLimit < 1 || c.timeLimit > LabCheck::MaxTimeLimit)
            Error(c.origin, QStringLiteral("timeout"),
                  QStringLiteral("%1: the time limit %2 s is not from 1 to %3 seconds")
                      .arg(where)
                      .arg(c.timeLimit)
                      .arg(LabCheck::MaxTimeLimit));
        if (!SafeRelative(where, c.origin, key, QStringLiteral("the program"), c.file))
            return;
        const QFileInfo program(QDir(m_dir).filePath(QStringLiteral("LabFiles/") + c.file));
        if (!program.isFile())
            Error(c.origin, key,
                  QStringLiteral("%1: the program \"LabFiles/%2\" is missing; put it there or "
                                 "correct the name")
                      .arg(where, c.file));
        else if (!program.isExecutable())
            Error(c.origin, key,
                  QStringLiteral("%1: the program \"LabFiles/%2\" is not executable; chmod +x it")
                      .arg(where, c.file));
    }

    const CourseModel& m;
    QString m_dir;
    Diagnostics& m_diag;
    bool m_fromSource;
    bool m_uniqueTreeIds = true;
    QHash<qint32, int> m_goals, m_skills, m_tasks, m_platforms, m_datafiles, m_questions;
};

} // namespace

void CourseChecker::Check(const CourseModel& model, const QString& courseDir,
                          Diagnostics& diagnostics)
{
    Checker(model, courseDir, diagnostics).Run();
}

#include "CourseNumbering.h"

#include "Diagnostics.h"

#include <QSet>

namespace {

template <typename Rows> void AssignIds(Rows& rows)
{
    QSet<qint32> taken;
    for (const auto& row : rows) {
        if (row.id != 0)
            taken.insert(row.id);
    }
    qint32 next = 1;
    for (auto& row : rows) {
        if (row.id != 0)
            continue;
        while (taken.contains(next))
            ++next;
        row.id = next;
        taken.insert(next);
    }
}

template <typename Parents> qint32 IdAt(const Parents& parents, int index)
{
    if (index < 0 || index >= static_cast<int>(parents.size()))
        return 0;
    return parents[static_cast<size_t>(index)].id;
}

// A reference is an ID when it is a whole number, otherwise the (case-blind) name or file name
// of exactly one row; 0 when it names nothing (reported here, so the checker does not repeat it).
template <typename Rows>
qint32 Resolve(const Rows& rows, const QString& ref, const QString& table, const SourceMark& at,
               Diagnostics& diag)
{
    if (ref.isEmpty())
        return 0;
    bool isNumber = false;
    const qint32 id = ref.toInt(&isNumber);
    if (isNumber)
        return id;
    qint32 found = 0;
    int matches = 0;
    for (const auto& row : rows) {
        bool named = row.name.compare(ref, Qt::CaseInsensitive) == 0;
        if constexpr (requires { row.file; })
            named = named || row.file.compare(ref, Qt::CaseInsensitive) == 0;
        if (named) {
            found = row.id;
            ++matches;
        }
    }
    if (matches == 0)
        diag.Error(at, QStringLiteral("no %1 is named \"%2\"; write the name of a %1 of this "
                                      "course, or its ID")
                           .arg(table, ref));
    else if (matches > 1)
        diag.Error(at, QStringLiteral("%1 rows of %2 are named \"%3\"; refer to the one you mean "
                                      "by its ID")
                           .arg(matches)
                           .arg(table, ref));
    return matches == 1 ? found : 0;
}

void AssignAllIds(CourseModel& model)
{
    if (model.course.id == 0)
        model.course.id = 1;
    AssignIds(model.goals);
    AssignIds(model.skills);
    AssignIds(model.tasks);
    AssignIds(model.workbooks);
    AssignIds(model.platforms);
    AssignIds(model.datafiles);
    AssignIds(model.taskPlatforms);
    AssignIds(model.taskDatafiles);
    AssignIds(model.questions);
    AssignIds(model.choices);
    AssignIds(model.checks);
    AssignIds(model.preSkills);
    AssignIds(model.cleanup);
}

void LinkParents(CourseModel& model)
{
    for (auto& goal : model.goals)
        goal.parentId = model.course.id;
    for (auto& skill : model.skills)
        skill.parentId = IdAt(model.goals, skill.parentIndex);
    for (auto& task : model.tasks)
        task.parentId = IdAt(model.skills, task.parentIndex);
    for (auto& workbook : model.workbooks) {
        if (workbook.parentType == 1)
            workbook.parentId = model.course.id;
        else if (workbook.parentType == 2)
            workbook.parentId = IdAt(model.goals, workbook.parentIndex);
        else
            workbook.parentId = IdAt(model.skills, workbook.parentIndex);
    }
    for (auto& link : model.taskPlatforms)
        link.taskId = IdAt(model.tasks, link.taskIndex);
    for (auto& link : model.taskDatafiles)
        link.taskId = IdAt(model.tasks, link.taskIndex);
    for (auto& question : model.questions)
        question.taskId = IdAt(model.tasks, question.taskIndex);
    for (auto& choice : model.choices)
        choice.questionId = IdAt(model.questions, choice.questionIndex);
    for (auto& check : model.checks)
        check.taskId = IdAt(model.tasks, check.taskIndex);
    for (auto& pre : model.preSkills)
        pre.skillId = IdAt(model.skills, pre.skillIndex);
}

void ResolveReferences(CourseModel& model, Diagnostics& diag)
{
    const QString platform = QStringLiteral("platform");
    for (auto& datafile : model.datafiles)
        datafile.platformId = Resolve(model.platforms, datafile.platformRef, platform,
                                      datafile.origin.At(platform), diag);
    for (auto& link : model.taskPlatforms)
        link.targetId =
            Resolve(model.platforms, link.targetRef, platform, link.origin.At(platform), diag);
    const QString datafile = QStringLiteral("datafile");
    for (auto& link : model.taskDatafiles)
        link.targetId =
            Resolve(model.datafiles, link.targetRef, datafile, link.origin.At(datafile), diag);
    const QString skill = QStringLiteral("skill");
    for (auto& pre : model.preSkills)
        pre.preSkillId = Resolve(model.skills, pre.preSkillRef, skill, pre.origin.At(skill), diag);
}

// Position among siblings, 1-based, in source order.
template <typename Rows>
void NumberSiblings(Rows& rows, int (*parentOf)(const typename Rows::value_type&))
{
    QHash<int, int> counters;
    for (auto& row : rows)
        row.number = ++counters[parentOf(row)];
}

void ComputeCounts(CourseModel& model)
{
    NumberSiblings(model.goals, [](const CourseModel::Node&) { return 0; });
    NumberSiblings(model.skills, [](const CourseModel::Node& row) { return row.parentIndex; });
    // Tasks are numbered through the whole course (the source lists them in tree order): the
    // number names the task's lab and answer directory, which must not be shared.
    int taskNumber = 0;
    for (auto& task : model.tasks)
        task.number = ++taskNumber;
    NumberSiblings(model.questions, [](const CourseModel::Question& row) { return row.taskIndex; });
    NumberSiblings(model.choices, [](const CourseModel::Choice& row) { return row.questionIndex; });
    NumberSiblings(model.checks, [](const CourseModel::Check& row) { return row.taskIndex; });

    for (const auto& question : model.questions)
        ++model.tasks[static_cast<size_t>(question.taskIndex)].questions;
    for (const auto& task : model.tasks) {
        auto& skill = model.skills[static_cast<size_t>(task.parentIndex)];
        ++skill.numChildren;
        ++skill.numTasks;
        skill.questions += task.questions;
    }
    for (const auto& skill : model.skills) {
        auto& goal = model.goals[static_cast<size_t>(skill.parentIndex)];
        ++goal.numChildren;
        goal.numTasks += skill.numTasks;
        goal.questions += skill.questions;
    }
    model.course.numChildren = static_cast<int>(model.goals.size());
    for (const auto& goal : model.goals) {
        model.course.numTasks += goal.numTasks;
        model.course.questions += goal.questions;
    }
    for (const auto& workbook : model.workbooks) {
        if (workbook.parentType == 1)
            model.course.workbooks = true;
        else if (workbook.parentType == 2)
            model.goals[static_cast<size_t>(workbook.parentIndex)].workbooks = true;
        else
            model.skills[static_cast<size_t>(workbook.parentIndex)].workbooks = true;
    }
}

} // namespace

void CourseNumbering::Complete(CourseModel& model, Diagnostics& diagnostics)
{
    AssignAllIds(model);
    LinkParents(model);
    ResolveReferences(model, diagnostics);
    ComputeCounts(model);
}

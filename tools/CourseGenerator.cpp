#include "CourseGenerator.h"

#include "CourseModel.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

bool WriteFile(const QString& path, const QString& text, QString& error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0) {
        error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// Context IDs: goals 1000 + n, skills 2000 + n.
int GoalContext(int goal)
{
    return 1000 + goal + 1;
}
int SkillContext(int skill)
{
    return 2000 + skill + 1;
}

void WriteQuestion(QTextStream& y, int task, int number)
{
    const QString ask = QStringLiteral("            question: \"Question %1 of task %2?\"\n")
                            .arg(number + 1)
                            .arg(task + 1);
    switch (number % 3) {
    case 0:
        y << "          - type: true_false\n"
          << ask << "            answer: " << (number % 2 == 0 ? "true" : "false") << "\n";
        break;
    case 1:
        y << "          - type: multiple_choice\n"
          << ask << "            answer: " << (number % 4) + 1 << "\n"
          << "            choices: [\"First\", \"Second\", \"Third\", \"Fourth\"]\n";
        break;
    default:
        y << "          - type: short_answer\n"
          << ask << "            annotation: \"The answer is the task number.\"\n"
          << "            answer: \"" << task + 1 << "\"\n";
        break;
    }
}

QString Source(const CourseGenerator::Sizes& s)
{
    QString text;
    QTextStream y(&text);
    y << "# Generated benchmark course.\n"
         "platforms:\n"
         "  - {id: 1, name: FeatherPad, file: featherpad, def_path: /usr/bin, class_main: "
         "featherpad, save_keys: \"^s\", quit_keys: \"^q\"}\n"
         "datafiles:\n"
         "  - {id: 1, platform: 1, file: data.txt, name: Data}\n"
         "cleanup: [\"*.bak\", \"*~\"]\n"
         "course:\n"
         "  course_id: BENCH\n"
         "  name: Benchmark Course\n"
         "  version: \"1.0\"\n"
         "  goals:\n";
    int skill = 0;
    int task = 0;
    for (int goal = 0; goal < s.goals; ++goal) {
        y << "  - name: Goal " << goal + 1 << "\n    context_id: " << GoalContext(goal)
          << "\n    skills:\n";
        const int skillEnd = static_cast<int>(qint64(goal + 1) * s.skills / s.goals);
        for (; skill < skillEnd; ++skill) {
            y << "    - name: Skill " << skill + 1 << "\n      context_id: " << SkillContext(skill)
              << "\n";
            if (skill > 0)
                y << "      prerequisites: [" << skill << "]\n";
            y << "      tasks:\n";
            const int taskEnd = static_cast<int>(qint64(skill + 1) * s.tasks / s.skills);
            for (; task < taskEnd; ++task) {
                y << "      - name: Task " << task + 1
                  << "\n        task_file: " << TaskDirName(task + 1) << "/Lab.htm\n"
                  << "        platforms: [{platform: 1, lab: true, answer: true}]\n"
                  << "        datafiles: [{datafile: 1, lab: true, answer: true}]\n";
                if (s.questions > 0)
                    y << "        questions:\n";
                for (int q = 0; q < s.questions; ++q)
                    WriteQuestion(y, task, q);
            }
        }
    }
    y.flush();
    return text;
}

QString HelpFile(const CourseGenerator::Sizes& s)
{
    QString html = QStringLiteral("<html><body>\n<h1>Benchmark Course</h1>\n");
    for (int goal = 0; goal < s.goals; ++goal)
        html += QStringLiteral("<h2 id=\"%1\">Goal %2</h2>\n").arg(GoalContext(goal)).arg(goal + 1);
    for (int skill = 0; skill < s.skills; ++skill)
        html +=
            QStringLiteral("<h3 id=\"%1\">Skill %2</h3>\n").arg(SkillContext(skill)).arg(skill + 1);
    return html + QStringLiteral("</body></html>\n");
}

bool WriteTaskFiles(const QDir& root, int task, QString& error)
{
    const QString dir = TaskDirName(task + 1);
    const QString lab =
        QStringLiteral("<html><body><h1>Task %1</h1><p>Edit data.txt.</p></body></html>\n")
            .arg(task + 1);
    return WriteFile(root.filePath(QStringLiteral("LabFiles/") + dir + QStringLiteral("/Lab.htm")),
                     lab, error) &&
           WriteFile(root.filePath(QStringLiteral("LabFiles/") + dir + QStringLiteral("/data.txt")),
                     QStringLiteral("Lab data of task %1\n").arg(task + 1), error) &&
           WriteFile(root.filePath(QStringLiteral("Answers/") + dir + QStringLiteral("/data.txt")),
                     QStringLiteral("Answer data of task %1\n").arg(task + 1), error);
}

} // namespace

bool CourseGenerator::Generate(const QString& dir, const Sizes& sizes, QString& error)
{
    // The course row counts every question in a 16-bit column: more would not build.
    constexpr qint64 CourseQuestionLimit = 32767;
    if (sizes.goals < 1 || sizes.skills < sizes.goals || sizes.tasks < sizes.skills ||
        sizes.tasks > 1023 || sizes.questions < 0 || sizes.questions > 1000) {
        error = QStringLiteral("impossible sizes: need 1 <= goals <= skills <= tasks <= 1023 "
                               "and 0 to 1000 questions per task");
        return false;
    }
    if (qint64(sizes.tasks) * sizes.questions > CourseQuestionLimit) {
        error = QStringLiteral("impossible sizes: %1 tasks with %2 questions each make %3 "
                               "questions, more than the %4 a course holds; give at most %5 "
                               "questions per task or fewer tasks")
                    .arg(sizes.tasks)
                    .arg(sizes.questions)
                    .arg(qint64(sizes.tasks) * sizes.questions)
                    .arg(CourseQuestionLimit)
                    .arg(CourseQuestionLimit / sizes.tasks);
        return false;
    }
    const QDir root(dir);
    if (!WriteFile(root.filePath(QStringLiteral("course.yaml")), Source(sizes), error) ||
        !WriteFile(root.filePath(QStringLiteral("LabFiles/About.hlp")), HelpFile(sizes), error) ||
        !WriteFile(root.filePath(QStringLiteral("Answers/Answers.txt")),
                   QStringLiteral("Answers of the benchmark course.\n"), error))
        return false;
    for (int task = 0; task < sizes.tasks; ++task) {
        if (!WriteTaskFiles(root, task, error))
            return false;
    }
    return true;
}

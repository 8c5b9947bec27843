// Journal creation against a plain `cp` of the same course database. The 550 ms pause and the
// progress box's holds run on a fake clock, so the figures are the work alone.
#include "BenchServices.h"
#include "BenchSupport.h"
#include "course/CourseSchema.h"
#include "course/Database.h"
#include "course/Sql.h"
#include "session/SignIn.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>

namespace {

// A large course written by SQL: 20 goals, 400 skills, 10,000 tasks, 50,000 questions with long
// texts and 200,000 choices.
const char* const Fill[] = {
    "INSERT INTO Course (ID, CourseID, Name, Version) VALUES (1, 'LINUX', 'Bench', '1.0')",
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
    "INSERT INTO Goal (ID, ParentID, Number, Name) SELECT i, 1, i, 'Goal ' || i FROM n",
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
    "INSERT INTO Skill (ID, ParentID, Number, Name) SELECT i, (i - 1) / 20 + 1, i, 'Skill ' || i "
    "FROM n",
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
    "INSERT INTO Task (ID, ParentID, Number, Name) SELECT i, (i - 1) / 25 + 1, i, 'Task ' || i "
    "FROM n",
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) "
    "INSERT INTO Question (ID, TaskID, Number, Type, Name, Question, Annotation) SELECT i, "
    "(i - 1) / 5 + 1, i, 2, 'Question ' || i, printf('%.600c', 'q'), printf('%.300c', 'a') FROM n",
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
    "INSERT INTO Choice (ID, QuestionID, Number, Value) SELECT i, (i - 1) / 4 + 1, i, "
    "printf('%.60c', 'c') FROM n",
    "INSERT INTO Student (ID) VALUES (1)",
};

bool BuildCourse(const QString& courseDir)
{
    QDir().mkpath(courseDir);
    int error = 0;
    QString detail;
    auto database = Database::Create(courseDir + QStringLiteral("/Course.mdb"), error, detail);
    if (!database || CreateCourseSchema(*database, detail) != 0)
        return false;
    for (const char* statement : Fill) {
        if (database->Execute(Sql(QString::fromLatin1(statement)), detail) != 0) {
            std::fprintf(stderr, "%s\n", qPrintable(detail));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    BenchServices bench;
    const QString root = bench.dir.path();
    bench.globals.CoursePath = root + QStringLiteral("/course");
    bench.globals.DefStudentPath = root + QStringLiteral("/students");
    if (!BuildCourse(bench.globals.CoursePath))
        return 1;
    const QString course = bench.globals.CoursePath + QStringLiteral("/Course.mdb");
    // Runs alternate and each removes its copy, so neither side meets more dirty pages than the
    // other.
    constexpr int Runs = 9;
    double copy = 1e300;
    double create = 1e300;
    for (int run = 0; run < Runs; ++run) {
        const QString target = root + QStringLiteral("/cp");
        QDir().mkpath(target);
        copy = std::min(copy, BestOf(1, [&](int) {
                            QProcess::execute(QStringLiteral("cp"),
                                              {course, target + QStringLiteral("/Journal.mdb")});
                        }));
        QDir(target).removeRecursively();
        const QString id = QStringLiteral("s%1").arg(run);
        const QString studentDir = bench.globals.DefStudentPath + QLatin1Char('/') + id;
        bench.dialogs.AnswerNewStudent(ScriptedDialogs::NewStudentAnswer{
            id, QStringLiteral("Student ") + id, id, studentDir, false});
        bool created = false;
        create = std::min(create, BestOf(1, [&](int) {
                              QString studentID;
                              QString name;
                              QString dir;
                              QString sePassword;
                              bool retry = false;
                              created =
                                  CreateStudent(studentID, name, dir, sePassword, false, retry);
                          }));
        QDir(studentDir).removeRecursively();
        if (!created) {
            std::fprintf(stderr, "a student could not be created\n");
            return 1;
        }
    }
    std::printf("Course.mdb: %.1f MB\n", QFileInfo(course).size() / 1048576.0);
    std::printf("cp of Course.mdb:        %8.2f ms (best of %d)\n", copy, Runs);
    std::printf("CreateStudent (journal): %8.2f ms (best of %d)\n", create, Runs);
    std::printf("ratio CreateStudent / cp: %.2f (target <= 1.2)\n", create / copy);
    BenchResult(QStringLiteral("journal creation against cp (ms)"), create, copy, 1.2);
    return 0;
}

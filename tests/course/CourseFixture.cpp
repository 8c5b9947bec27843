#include "CourseFixture.h"

#include "TestServices.h"
#include "course/Course.h"
#include "course/CourseSchema.h"
#include "course/Database.h"
#include "course/Sql.h"
#include "session/Session.h"

#include <QDir>
#include <QFile>

namespace {

const QStringList Rows = {
    QStringLiteral("INSERT INTO Course (ID, CourseID, Name, Version, NumChildren, NumTasks, "
                   "ContextID, Workbooks) VALUES (1, 'LINUX', 'Linux Text', '1.0', 2, 4, 7, -1)"),
    QStringLiteral("INSERT INTO Goal (ID, ParentID, Number, Name, NumChildren, NumTasks, "
                   "ContextID) VALUES (10, 1, 1, 'Edit', 2, 4, 11), (11, 1, 2, 'Empty', 0, 0, 0)"),
    QStringLiteral("INSERT INTO Skill (ID, ParentID, Number, Name, NumChildren, NumTasks, "
                   "Workbooks) VALUES (100, 10, 1, 'Open', 3, 3, -1), (101, 10, 2, 'Save', 1, 1, "
                   "0)"),
    QStringLiteral("INSERT INTO Task (ID, ParentID, Number, Name, TaskFile, Questions) VALUES "
                   "(1000, 100, 3, 'Third', 'Task003/Lab.htm', 2), (1001, 100, 1, 'First', "
                   "'Task001/Lab.htm', 1), (1002, 100, 2, 'Second', '', 0), (1010, 101, 1, "
                   "'Only', '', 0)"),
    QStringLiteral("INSERT INTO Workbook (ID, ParentType, ParentID, Name, File) VALUES "
                   "(1, 1, 1, 'Guide', 'guide.htm'), (2, 3, 100, 'Keys', 'keys.htm')"),
    QStringLiteral("INSERT INTO Platform (ID, Name, File, DefPath, ClassMain, SaveKeys, QuitKeys) "
                   "VALUES (1, 'Editor', 'featherpad', '/usr/bin', 'featherpad', '^s', '^q')"),
    QStringLiteral("INSERT INTO Datafile (ID, PlatformID, File, Name) VALUES (5, 1, 'notes.txt', "
                   "'Notes')"),
    QStringLiteral("INSERT INTO TaskPlatform (TaskID, PlatformID, ForLab, ForAnswer) VALUES "
                   "(1001, 1, -1, -1)"),
    QStringLiteral("INSERT INTO TaskDatafile (TaskID, DatafileID, ForLab, ForAnswer) VALUES "
                   "(1001, 5, -1, 0)"),
    QStringLiteral("INSERT INTO Cleanup (FileSpec) VALUES ('*.bak'), ('*~')"),
    QStringLiteral("INSERT INTO Student (ID) VALUES (1)"),
};

void Touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
}

void Run(const QString& path, const QStringList& statements)
{
    int error = 0;
    QString detail;
    auto database = QFile::exists(path) ? Database::Open(path, false, error, detail)
                                        : Database::Create(path, error, detail);
    if (!database)
        qFatal("fixture database: %s", qPrintable(detail));
    for (const QString& statement : statements) {
        if (database->Execute(Sql(statement), detail) != 0)
            qFatal("fixture statement: %s", qPrintable(detail));
    }
}

} // namespace

CourseFixture::CourseFixture(TestServices& services, const QStringList& extraStatements)
{
    courseDir = services.Dir() + QStringLiteral("/courses/linux");
    studentDir = services.Dir() + QStringLiteral("/students/ann");
    journal = studentDir + QStringLiteral("/Journal.mdb");
    QDir().mkpath(courseDir);
    QDir().mkpath(studentDir);
    Touch(courseDir + QStringLiteral("/LabFiles/About.hlp"));
    Touch(courseDir + QStringLiteral("/Answers/Answers.txt"));
    const QString database = courseDir + QStringLiteral("/Course.mdb");
    {
        int error = 0;
        QString detail;
        auto created = Database::Create(database, error, detail);
        if (!created || CreateCourseSchema(*created, detail) != 0)
            qFatal("fixture schema: %s", qPrintable(detail));
    }
    Run(database, Rows + extraStatements);
    QFile::copy(database, journal);
    services.globals.CoursePath = courseDir;
}

void CourseFixture::ChangeJournal(const QStringList& statements) const
{
    Run(journal, statements);
}

std::unique_ptr<Course> CourseFixture::Open(TestServices& services) const
{
    auto course = std::make_unique<Course>();
    if (!course->Init(studentDir, QString()))
        return nullptr;
    services.dialogs.TakeTranscript();
    services.dialogs.TakeProgressLog();
    return course;
}

Course* CourseFixture::OpenForStudent(TestServices& services) const
{
    services.globals.StudentPath = studentDir;
    appSession().CurrentCourse = Open(services);
    return appSession().CurrentCourse.get();
}

void CourseFixture::WriteFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) < 0)
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray CourseFixture::ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

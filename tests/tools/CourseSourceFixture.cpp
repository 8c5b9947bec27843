#include "CourseSourceFixture.h"

#include "CourseTool.h"
#include "course/Database.h"
#include "course/Sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace CourseSourceFixture {

QString SourceText()
{
    return QStringLiteral(R"(platforms:
  - id: 1
    name: Editor
    file: featherpad
datafiles:
  - platform: Editor
    file: data.txt
cleanup:
  - "*.bak"
course:
  course_id: TEST
  name: Test course
  version: "2"
  goals:
    - name: G1
      skills:
        - name: S1
          tasks:
            - name: T1
              task_file: Task001/Lab.htm
              datafiles:
                - datafile: data.txt
                  answer: true
              questions:
                - type: true_false
                  question: Is this a test?
                  answer: true
            - name: T2
        - name: S2
          prerequisites: [S1]
          tasks:
            - name: T3
    - name: G2
      skills:
        - name: S3
          tasks:
            - name: T4
)");
}

void WriteFile(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(text.toUtf8());
}

void Write(const QString& dir, const QString& source)
{
    WriteFile(dir + QStringLiteral("/course.yaml"), source);
    WriteFile(dir + QStringLiteral("/LabFiles/About.hlp"), QStringLiteral("<p id=\"1\">x</p>"));
    WriteFile(dir + QStringLiteral("/LabFiles/Task001/Lab.htm"), QStringLiteral("<p>lab</p>"));
    WriteFile(dir + QStringLiteral("/LabFiles/Task001/data.txt"), QStringLiteral("lab"));
    WriteFile(dir + QStringLiteral("/Answers/Task001/data.txt"), QStringLiteral("answer"));
    WriteFile(dir + QStringLiteral("/Answers/Answers.txt"), QStringLiteral("answers"));
}

Result Run(const QStringList& arguments)
{
    Result result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    result.status = CourseTool::Run(arguments, out, err);
    return result;
}

namespace {

std::unique_ptr<Database> OpenOrDie(const QString& path)
{
    int error = 0;
    QString detail;
    auto database = Database::Open(path, false, error, detail);
    if (!database)
        qFatal("cannot open %s: %s", qPrintable(path), qPrintable(detail));
    return database;
}

} // namespace

QStringList Select(const QString& databasePath, const QString& select)
{
    auto database = OpenOrDie(databasePath);
    QStringList rows;
    int error = 0;
    QString detail;
    PooledStatement query = database->Prepare(select, error, detail);
    if (!query)
        qFatal("cannot run %s", qPrintable(select));
    while (query->Next()) {
        QStringList values;
        for (int i = 0; i < query->ColumnCount(); ++i)
            values.append(query->IsNull(i) ? QStringLiteral("NULL") : query->Value(i).toString());
        rows.append(values.join(QLatin1Char('|')));
    }
    return rows;
}

QMap<QString, QStringList> Tables(const QString& databasePath)
{
    QMap<QString, QStringList> tables;
    const QStringList names =
        Select(databasePath, QStringLiteral("SELECT name FROM sqlite_master WHERE type = "
                                            "'table' AND name NOT LIKE 'sqlite_%'"));
    for (const QString& name : names)
        tables.insert(
            name, Select(databasePath, QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(name)));
    return tables;
}

void Execute(const QString& databasePath, const QString& statement)
{
    auto database = OpenOrDie(databasePath);
    QString detail;
    if (database->Execute(Sql(statement), detail) != 0)
        qFatal("cannot run %s: %s", qPrintable(statement), qPrintable(detail));
}

} // namespace CourseSourceFixture

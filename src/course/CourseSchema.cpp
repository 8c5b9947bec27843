#include "course/CourseSchema.h"

#include "course/Database.h"
#include "course_schema_text.h"

#include <QRegularExpression>

QString CourseSchemaSql()
{
    return QString::fromUtf8(CourseSchemaText);
}

int CreateCourseSchema(Database& database, QString& detail)
{
    return database.ExecuteScript(CourseSchemaSql(), detail);
}

QString JournalAdditionsSql()
{
    const QString schema = CourseSchemaSql();
    const qsizetype start = schema.indexOf(QStringLiteral("-- journal additions:"));
    return start < 0 ? QString() : schema.mid(start);
}

namespace {

// Asked of the file itself: the database's column cache would remember a table as missing.
bool TableInFile(Database& database, const QString& table)
{
    int error = 0;
    QString detail;
    PooledStatement query = database.Prepare(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?"), error,
        detail);
    return query && query->Bind({table}) == 0 && query->Next();
}

} // namespace

int AddJournalTables(Database& database, QString& detail)
{
    const QString additions = JournalAdditionsSql();
    static const QRegularExpression created(QStringLiteral("CREATE TABLE IF NOT EXISTS (\\w+)"));
    bool complete = true;
    for (auto it = created.globalMatch(additions); it.hasNext();)
        complete = complete && TableInFile(database, it.next().captured(1));
    // A journal that has them all is not written to, so one on a read-only disk opens as before.
    return complete ? 0 : database.ExecuteScript(additions, detail);
}

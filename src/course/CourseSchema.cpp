#include "course/CourseSchema.h"

#include "course/Database.h"
#include "course_schema_text.h"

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
    // Plain text search: a regular expression would bring its engine's memory into every
    // course opening.
    const QString created = QStringLiteral("CREATE TABLE IF NOT EXISTS ");
    bool complete = true;
    for (qsizetype at = additions.indexOf(created); complete && at >= 0;
         at = additions.indexOf(created, at + created.size())) {
        const qsizetype start = at + created.size();
        qsizetype end = start;
        while (end < additions.size() &&
               (additions.at(end).isLetterOrNumber() || additions.at(end) == QLatin1Char('_')))
            ++end;
        complete = TableInFile(database, additions.mid(start, end - start));
    }
    // A journal that has them all is not written to, so one on a read-only disk opens as before.
    return complete ? 0 : database.ExecuteScript(additions, detail);
}

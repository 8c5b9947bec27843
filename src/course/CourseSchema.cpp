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

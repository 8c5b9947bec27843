#pragma once

#include <QString>

class Database;

// The layout every course and journal database has; see schema.sql.
QString CourseSchemaSql();
constexpr int CourseSchemaVersion = 1;
// Creates every table of the layout in an empty database; gives 0 or an error number.
int CreateCourseSchema(Database& database, QString& detail);

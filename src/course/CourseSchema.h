#pragma once

#include <QString>

class Database;

// The layout every course and journal database has; see schema.sql.
QString CourseSchemaSql();
constexpr int CourseSchemaVersion = 1;
// Creates every table of the layout in an empty database; gives 0 or an error number.
int CreateCourseSchema(Database& database, QString& detail);
// The part of the layout a journal older than it lacks, as statements that can run again.
QString JournalAdditionsSql();
// Gives an open journal the tables later releases added; 0 or an error number.
int AddJournalTables(Database& database, QString& detail);

#pragma once

#include "CourseModel.h"

#include <QVariant>
#include <vector>

// The model as the rows of each database table, in the order they are written: the one
// description of which column holds which value, shared by the writer and the checker.
class CourseTables
{
public:
    struct Field
    {
        QString column;
        QVariant value;
        QString key; // the source key the value came from, for messages
    };
    struct Row
    {
        QString label; // e.g. Task 7 "Save a copy"
        const CourseModel::Origin* origin = nullptr;
        std::vector<Field> fields;
    };
    struct Table
    {
        QString name;
        std::vector<Row> rows;
    };

    static std::vector<Table> FromModel(const CourseModel& model);

    // Characters a text column holds (its VARCHAR size in the schema); 0 for other columns.
    static int TextSize(const QString& table, const QString& column);
};

// A yes/no value as the database holds it: -1 true, 0 false.
inline int YesNo(bool value)
{
    return value ? -1 : 0;
}

#pragma once

#include "CourseModel.h"

class Diagnostics;

// Completes a model read from a source: IDs for rows that have none, parent IDs, references by
// name or ID, and the numbers and counts the database stores (Number, NumChildren, NumTasks,
// Questions, Workbooks).
class CourseNumbering
{
public:
    // Rows without an ID get the lowest ID of their table that no row claims, in source order,
    // so the same source always gives the same IDs.
    static void Complete(CourseModel& model, Diagnostics& diagnostics);
};

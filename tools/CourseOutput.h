#pragma once

#include "CourseModel.h"

#include <QString>

class Diagnostics;

// Where a build puts a course: Course.mdb beside copies of the source's LabFiles and Answers.
// Everything is made in a staging directory inside the output first and then swapped in, so the
// output holds the previous course or the new one, never parts of both; nothing outside the
// output directory is ever removed or changed.
namespace CourseOutput {

// Reports each entry of the source's LabFiles and Answers that a build does not copy: symbolic
// links that leave the source or point at nothing, links to directories (not followed), and
// anything that is neither a file nor a directory. A link to a file inside the source is copied
// as that file.
void CheckSourceTrees(const QString& sourceDir, Diagnostics& diagnostics);

// Writes the database and, unless the output is the source directory itself, the copies. False
// with the reason in error when nothing was changed (or the old course was put back).
bool Write(const CourseModel& model, const QString& sourceDir, const QString& outputDir,
           QString& error);

} // namespace CourseOutput

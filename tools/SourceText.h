#pragma once

#include "CourseModel.h"

#include <QByteArray>
#include <QString>
#include <functional>

// Reading the text files of a course source safely: only regular files (a device or a FIFO would
// never end or never start), never more than a limit, and only well-formed UTF-8 without NUL.
namespace SourceText {

// Larger than any course source or help file; a course at every limit is a few megabytes.
constexpr qint64 SizeLimit = 32 * 1024 * 1024;

// False with the reason in error when the file is not a regular file, cannot be read or is larger
// than the limit.
bool ReadRegularFile(const QString& path, qint64 limit, QByteArray& bytes, QString& error);

// Calls report for each NUL character and each byte that is not part of well-formed UTF-8, with
// its position (line and column counted in characters, from 1) and a description; stops after
// maxReports. Gives the number of problems reported.
int CheckUtf8(const QByteArray& text, int maxReports,
              const std::function<void(const SourceMark& at, const QString& problem)>& report);

// The same for one text that came from a source position: the position of the first problem
// within it, counted from the text's own start, or an empty description when it is well-formed.
QString FirstProblem(const std::string& text, int& offset);

} // namespace SourceText

#pragma once

#include <QString>
#include <QStringList>

// Starts program with an argument vector, detached from us (it outlives us and leaves no zombie),
// inheriting our working directory and environment. A program without a slash is looked up in
// PATH. Gives its process id, or 0 with error set to the run-time error number of the failure
// (53 when the program does not exist).
qint64 StartDetachedProcess(const QString& program, const QStringList& arguments, int& error);

// Whether pid is ancestor or descends from it, following parent links in /proc.
bool IsProcessDescendant(qint64 pid, qint64 ancestor);

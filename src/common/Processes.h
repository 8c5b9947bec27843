#pragma once

#include <QString>
#include <QStringList>

// Starts program with an argument vector, detached from us (it outlives us and leaves no zombie),
// in workingDir (ours when empty) with our environment; with privateBus under a session bus of
// its own (dbus-run-session) when that can be had. A program without a slash is looked up in
// PATH. Gives its process id, or 0 with error set to the run-time error number of the failure
// (53 when the program does not exist).
qint64 StartDetachedProcess(const QString& program, const QStringList& arguments,
                            const QString& workingDir, bool privateBus, int& error);

// Whether pid is ancestor or descends from it, following parent links in /proc.
bool IsProcessDescendant(qint64 pid, qint64 ancestor);

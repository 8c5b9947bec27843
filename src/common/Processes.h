#pragma once

#include <QString>
#include <QStringList>
#include <csignal>
#include <optional>

// Starts program with an argument vector, detached from us (it outlives us and leaves no zombie),
// in workingDir (ours when empty) with our environment and standard error (its standard input and
// output are /dev/null); with privateBus under a session bus of
// its own (dbus-run-session) when that can be had. A program without a slash is looked up in
// PATH. Gives its process id, or 0 with error set to the run-time error number of the failure
// (53 when the program does not exist). With environment ("NAME=value" entries) the program gets
// exactly that environment instead of ours.
qint64 StartDetachedProcess(const QString& program, const QStringList& arguments,
                            const QString& workingDir, bool privateBus, int& error,
                            const std::optional<QStringList>& environment = std::nullopt);

// The environment a program needs to open its windows on the X display in a desktop session that
// also offers Wayland (XWayland): environment (as "NAME=value" entries) without WAYLAND_DISPLAY,
// with each toolkit's back-end hint set to X11. A program that finds no Wayland display falls
// back to X by itself; the hints stop those that would try anyway, or that pick their back-end
// from the session type.
QStringList XDisplayEnvironment(const QStringList& environment);

// Whether pid is ancestor or descends from it, following parent links in /proc.
bool IsProcessDescendant(qint64 pid, qint64 ancestor);

// When the process started, in clock ticks since boot; 0 when there is no such process. With the
// id it names one process for good: an id reused later comes with another start time.
qint64 ProcessStartTime(qint64 pid);

// Asks a program we started to end (SIGTERM), with the processes it started in its own process
// group (a session-bus runner and its bus). Never signals our own group.
bool EndProcessGroup(qint64 pid);
// The signal by which a helper of ours learns that the sender owns it now and is the program it
// must end with.
constexpr int OwnerChangeSignal = SIGUSR1;
// Sends OwnerChangeSignal to pid, but only when that process is the helper program named (its
// command name), so no other program ever receives a signal it would die of.
bool AdoptHelperProcess(qint64 pid, const QString& helperName);

// Whether the desktop session offers a Wayland display.
bool WaylandSessionPresent();

#include "common/Processes.h"

#include "common/ErrorNumbers.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Only async-signal-safe calls between fork and exec: we may have other threads.
bool WriteAll(int fd, const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= size_t(written);
    }
    return true;
}

// Gives false at the end of the pipe before size bytes arrived.
bool ReadAll(int fd, void* data, size_t size)
{
    char* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = read(fd, bytes, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        size -= size_t(got);
    }
    return true;
}

QByteArray ResolveProgram(const QString& program)
{
    if (program.contains(QLatin1Char('/')))
        return QFile::encodeName(program);
    const QString found = QStandardPaths::findExecutable(program);
    return found.isEmpty() ? QByteArray() : QFile::encodeName(found);
}

// The middle process: starts the program in a new session and reports its pid (or -errno when
// it could not fork), then the program's exec failure as its errno. The program reports to the
// middle process alone, so the two reports cannot overtake each other.
[[noreturn]] void RunIntermediate(int reportFd, const char* path, char* const argv[],
                                  char* const envp[], const char* workingDir)
{
    setsid();
    int execFds[2];
    if (pipe2(execFds, O_CLOEXEC) != 0) {
        const pid_t failure = -errno;
        WriteAll(reportFd, &failure, sizeof failure);
        _exit(0);
    }
    const pid_t program = fork();
    if (program == 0) {
        // A detached program reads nothing of ours and writes nothing into our output (a lab
        // application's chatter would land in a report printed on it); its errors still reach
        // our standard error.
        if (const int null = open("/dev/null", O_RDWR); null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            if (null > STDERR_FILENO)
                close(null);
        }
        if (workingDir == nullptr || chdir(workingDir) == 0)
            envp ? execve(path, argv, envp) : execv(path, argv);
        const int failure = errno;
        WriteAll(execFds[1], &failure, sizeof failure);
        _exit(127);
    }
    close(execFds[1]);
    const pid_t report = program > 0 ? program : -errno;
    WriteAll(reportFd, &report, sizeof report);
    int execFailure = 0;
    if (program > 0 && ReadAll(execFds[0], &execFailure, sizeof execFailure))
        WriteAll(reportFd, &execFailure, sizeof execFailure);
    _exit(0);
}

qint64 AwaitStart(int readFd, pid_t intermediate, int& error)
{
    while (waitpid(intermediate, nullptr, 0) < 0 && errno == EINTR) {
    }
    pid_t program = 0;
    if (!ReadAll(readFd, &program, sizeof program)) {
        error = Err::PathFileAccess;
        return 0;
    }
    if (program < 0) {
        error = ErrorFromErrno(-program);
        return 0;
    }
    int execFailure = 0;
    if (ReadAll(readFd, &execFailure, sizeof execFailure)) {
        error = ErrorFromErrno(execFailure);
        return 0;
    }
    return program; // the pipe closed on exec: the program runs
}

} // namespace

qint64 StartDetachedProcess(const QString& program, const QStringList& arguments,
                            const QString& workingDir, bool privateBus, int& error,
                            const std::optional<QStringList>& environment)
{
    error = 0;
    QByteArray path = ResolveProgram(program);
    if (program.isEmpty() || path.isEmpty()) {
        error = program.isEmpty() ? Err::BadFileName : Err::FileNotFound;
        return 0;
    }
    std::vector<QByteArray> texts{QFile::encodeName(program)};
    // The program must exist before it is handed on: the runner would start without it.
    const QByteArray busRunner =
        privateBus && QFileInfo(QString::fromLocal8Bit(path)).isExecutable()
            ? ResolveProgram(QStringLiteral("dbus-run-session"))
            : QByteArray();
    if (!busRunner.isEmpty()) {
        texts = {busRunner, QByteArrayLiteral("--"), path};
        path = busRunner;
    }
    for (const QString& argument : arguments)
        texts.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> variables;
    std::vector<char*> envp;
    if (environment) {
        for (const QString& variable : *environment)
            variables.push_back(variable.toLocal8Bit());
        for (QByteArray& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
    }
    const QByteArray directory = QFile::encodeName(workingDir);

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error = ErrorFromErrno(errno);
        return 0;
    }
    const pid_t intermediate = fork();
    if (intermediate == 0) {
        close(fds[0]);
        RunIntermediate(fds[1], path.constData(), argv.data(), environment ? envp.data() : nullptr,
                        workingDir.isEmpty() ? nullptr : directory.constData());
    }
    const int forkErrno = errno;
    close(fds[1]);
    qint64 pid = 0;
    if (intermediate < 0)
        error = ErrorFromErrno(forkErrno);
    else
        pid = AwaitStart(fds[0], intermediate, error);
    close(fds[0]);
    return pid;
}

QStringList XDisplayEnvironment(const QStringList& environment)
{
    static const std::pair<const char*, const char*> hints[] = {
        {"GDK_BACKEND", "x11"},      {"QT_QPA_PLATFORM", "xcb"},
        {"SDL_VIDEODRIVER", "x11"},  {"CLUTTER_BACKEND", "x11"},
        {"MOZ_ENABLE_WAYLAND", "0"}, {"ELECTRON_OZONE_PLATFORM_HINT", "x11"}};
    const auto named = [](const QString& variable, const char* name) {
        return variable.startsWith(QLatin1String(name) + QLatin1Char('='));
    };
    QStringList result;
    for (const QString& variable : environment) {
        const bool replaced =
            named(variable, "WAYLAND_DISPLAY") || std::ranges::any_of(hints, [&](const auto& hint) {
                return named(variable, hint.first);
            });
        if (!replaced)
            result.append(variable);
    }
    for (const auto& [name, value] : hints)
        result.append(QLatin1String(name) + QLatin1Char('=') + QLatin1String(value));
    return result;
}

bool WaylandSessionPresent()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

bool EndProcessGroup(qint64 pid)
{
    if (pid <= 1)
        return false;
    const pid_t group = getpgid(pid_t(pid));
    if (group > 1 && group != getpgrp())
        return kill(-group, SIGTERM) == 0;
    return kill(pid_t(pid), SIGTERM) == 0;
}

bool AdoptHelperProcess(qint64 pid, const QString& helperName)
{
    if (pid <= 1)
        return false;
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly) ||
        QString::fromLocal8Bit(comm.readAll()).trimmed() != helperName.left(15))
        return false;
    return kill(pid_t(pid), OwnerChangeSignal) == 0;
}

qint64 ProcessStartTime(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return 0;
    // "pid (name) state ppid ...": the name may hold spaces and parentheses; the start time is
    // the 22nd field, the 20th after the name.
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    if (close < 0 || fields.size() < 20)
        return 0;
    return fields.at(19).toLongLong();
}

bool IsProcessDescendant(qint64 pid, qint64 ancestor)
{
    // The depth limit guards against a parent chain that changes while we walk it.
    for (int depth = 0; depth < 256 && pid > 0; ++depth) {
        if (pid == ancestor)
            return true;
        if (pid == 1)
            return false;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        // "pid (name) state ppid ...": the name may hold spaces and parentheses.
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (close < 0 || fields.size() < 2)
            return false;
        pid = fields.at(1).toLongLong();
    }
    return false;
}

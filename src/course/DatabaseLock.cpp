#include "course/DatabaseLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Closes a file descriptor when it goes out of scope.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

QString Key(const QString& databasePath)
{
    return QFileInfo(databasePath).absoluteFilePath();
}

// Every claim this program holds, by database path; a claim ends with its last holder. It
// outlives every holder, however late at exit a session's course goes.
QHash<QString, std::weak_ptr<DatabaseLock::Held>>& Claims()
{
    static auto* const claims = new QHash<QString, std::weak_ptr<DatabaseLock::Held>>;
    return *claims;
}

// Copies the bytes the fastest way the file system offers, as cp does: a shared clone where
// the file system has them, else an in-kernel copy, else reads and writes. Gives 0 or errno
// and whether the failure was on the writing side.
int CopyBytes(int in, int out, bool& writing)
{
    writing = true;
    if (::ioctl(out, FICLONE, in) == 0)
        return 0;
    for (;;) {
        const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
        if (copied == 0)
            return 0;
        if (copied > 0 || errno == EINTR)
            continue;
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
            return errno;
        break;
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            writing = false;
            return got < 0 ? errno : 0;
        }
        for (ssize_t put = 0; put < got;) {
            const ssize_t written = ::write(out, buffer + put, size_t(got - put));
            if (written < 0 && errno != EINTR)
                return errno;
            put += std::max<ssize_t>(written, 0);
        }
    }
}

// Copies that a killed session left beside the target; under the lock nobody else is copying.
void RemoveLeftoverCopies(const QString& to)
{
    const QFileInfo target(to);
    const QString prefix = target.fileName() + QLatin1Char('.');
    const QString suffix = QStringLiteral(".partial");
    // Matched by hand: a name filter compiles a pattern, which costs more than the listing.
    const QStringList names =
        QDir(target.absolutePath()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (name.size() > prefix.size() + suffix.size() && name.startsWith(prefix) &&
            name.endsWith(suffix))
            QFile::remove(target.absolutePath() + QLatin1Char('/') + name);
    }
}

// The engine's files that belong to one database file and would be applied to any file put
// in its place.
int RemoveCompanionFiles(const QString& to)
{
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const QByteArray name = QFile::encodeName(to + QLatin1String(suffix));
        if (::unlink(name.constData()) != 0 && errno != ENOENT)
            return errno;
    }
    return 0;
}

} // namespace

struct DatabaseLock::Held
{
    QString key;
    int fd = -1;
    ~Held()
    {
        if (fd >= 0)
            ::close(fd); // ends the lock
        Claims().remove(key);
    }
};

DatabaseLock::Outcome DatabaseLock::Acquire(const QString& databasePath)
{
    const QString key = Key(databasePath);
    if (m_held && m_held->key == key)
        return Outcome::Held;
    if (const std::shared_ptr<Held> held = Claims().value(key).lock()) {
        m_held = held;
        return Outcome::Held;
    }
    const QByteArray lockName = QFile::encodeName(key + QStringLiteral(".lock"));
    // Readable by anyone who may use the journal, so a lock made by one user never shuts out
    // another; a read-only descriptor can be locked as well (a network file system wants a
    // writable one, hence the first try).
    int fd = ::open(lockName.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        fd = ::open(lockName.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Outcome::Unlocked;
    Descriptor lock(fd);
    while (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return Outcome::InUse;
        if (errno != EINTR)
            return Outcome::Unlocked;
    }
    auto held = std::make_shared<Held>();
    held->key = key;
    held->fd = lock.release();
    Claims().insert(key, held);
    m_held = std::move(held);
    return Outcome::Held;
}

QString DatabaseLock::InUseMessage(const QString& databasePath)
{
    return QStringLiteral("The journal ") + databasePath +
           QStringLiteral(" is in use by another session of Korilo Workshop.  Close that "
                          "session first, then sign in again.");
}

DatabaseCopyResult ReplaceDatabaseFile(const QString& from, const QString& to)
{
    // The course's file may be anything: a pipe or device under its name is refused, never
    // waited on.
    const Descriptor in(
        ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (in.get() < 0)
        return {errno, false};
    struct stat info
    {
    };
    if (::fstat(in.get(), &info) != 0)
        return {errno, false};
    if (!S_ISREG(info.st_mode))
        return {EACCES, false};
    RemoveLeftoverCopies(to);
    QByteArray partial = QFile::encodeName(to + QStringLiteral(".XXXXXX.partial"));
    DatabaseCopyResult result;
    {
        const Descriptor out(::mkostemps(partial.data(), 8, O_CLOEXEC));
        if (out.get() < 0)
            return {errno, true};
        // The journal is written to even when an installed course database is read-only.
        ::fchmod(out.get(), 0644);
        result.error = CopyBytes(in.get(), out.get(), result.writing);
    }
    if (result.error == 0) {
        result.writing = true;
        result.error = RemoveCompanionFiles(to);
    }
    if (result.error == 0 && ::rename(partial.constData(), QFile::encodeName(to).constData()) != 0)
        result.error = errno;
    if (result.error != 0)
        ::unlink(partial.constData());
    return result;
}

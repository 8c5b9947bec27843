#include "common/Paths.h"

#include "common/ErrorLog.h"
#include "common/ErrorNumbers.h"
#include "common/Services.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

const QChar Separator = QLatin1Char('/');

bool IsQuietMissing(int number)
{
    return number == Err::FileNotFound || number == Err::BadFileName || number == Err::PathNotFound;
}

// The error a missing-parent walk gives on Linux is ENOENT for both a missing file and a
// missing directory on the way; a missing parent is "path not found", as a caller expects.
int MissingError(const QString& path)
{
    const QString parent = QFileInfo(path).absolutePath();
    return QFileInfo(parent).isDir() ? Err::FileNotFound : Err::PathNotFound;
}

bool StatPath(const QString& path, struct stat& info, int& error)
{
    if (::stat(QFile::encodeName(path).constData(), &info) == 0)
        return true;
    error = errno == ENOENT ? MissingError(path) : ErrorFromErrno(errno);
    return false;
}

} // namespace

QString JoinPath(const QString& dir, const QString& name)
{
    if (dir.endsWith(Separator))
        return dir + name;
    return dir + Separator + name;
}

bool DirExists(const QString& path)
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('.')))
        return false;
    struct stat info
    {
    };
    int error = 0;
    return StatPath(path, info, error) && S_ISDIR(info.st_mode);
}

bool DirWritable(const QString& path)
{
    return DirExists(path) && ::access(QFile::encodeName(path).constData(), W_OK | X_OK) == 0;
}

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    struct stat info
    {
    };
    int error = 0;
    if (StatPath(path, info, error))
        return !S_ISDIR(info.st_mode);
    if (!IsQuietMissing(error))
        DebugError(error, path);
    return false;
}

bool SplitPath(const QString& full, QString& dir, QString& name, QString& ext)
{
    dir.clear();
    name.clear();
    ext.clear();
    if (full.isEmpty())
        return false;
    qsizetype separator = -1;
    qsizetype dot = -1;
    for (qsizetype i = full.size() - 1; i >= 0; --i) {
        if (full.at(i) == Separator) {
            separator = i;
            break;
        }
        if (full.at(i) == QLatin1Char('.'))
            dot = i;
    }
    if (separator > 0)
        dir = full.left(separator);
    const qsizetype nameEnd = dot >= 0 ? dot : full.size();
    name = full.mid(separator + 1, nameEnd - separator - 1);
    if (dot >= 0)
        ext = full.mid(dot + 1);
    return true;
}

// The file system has one root, so every absolute path has an empty drive and is all "rest";
// a relative path has neither, which callers that need a location resolve first.
bool SplitDrive(const QString& path, QString& drive, QString& rest)
{
    drive.clear();
    rest.clear();
    if (path.isEmpty())
        return false;
    if (path.startsWith(Separator))
        rest = path;
    return true;
}

bool MakePath(const QString& path)
{
    const QString absolute = path.isEmpty() ? path : QDir::current().absoluteFilePath(path);
    QString drive;
    QString rest;
    if (!SplitDrive(absolute, drive, rest))
        return false;
    const QString root = drive + Separator;
    QString full = drive + rest;
    if (!QDir(root).isReadable()) {
        ErrorMessage(Err::DiskNotReady, path);
        return false;
    }
    if (full.endsWith(Separator) && full.size() > root.size())
        full.chop(1);
    qsizetype next = root.size();
    while (next <= full.size()) {
        qsizetype end = full.indexOf(Separator, next);
        if (end < 0)
            end = full.size();
        const QByteArray partial = QFile::encodeName(full.left(end));
        struct stat info
        {
        };
        // Another program may make the same directory between the look and the making.
        if (end > root.size() && ::lstat(partial.constData(), &info) != 0 &&
            ::mkdir(partial.constData(), 0777) != 0 && errno != EEXIST) {
            const int error = errno == ENOENT ? Err::PathNotFound : ErrorFromErrno(errno);
            ErrorMessage(error, path);
            return false;
        }
        next = end + 1;
    }
    return true;
}

bool IsInsideRelativePath(const QString& relative)
{
    if (relative.startsWith(Separator) || relative.startsWith(QLatin1Char('~')))
        return false;
    const QStringList parts =
        QString(relative).replace(QLatin1Char('\\'), Separator).split(Separator);
    return !parts.contains(QStringLiteral(".."));
}

QString JoinCoursePath(const QString& root, const QString& relative)
{
    if (IsInsideRelativePath(relative))
        return JoinPath(root, relative);
    ShowMessage(QStringLiteral("The course refers to a file outside its own directory: ") +
                relative + appGlobals().NL +
                QStringLiteral("Please ask the course author to correct the course."));
    return {};
}

void ReportCourseLink(const QString& path)
{
    ShowMessage(QStringLiteral("The course holds a link to another place, which the program does "
                               "not follow: ") +
                path + appGlobals().NL +
                QStringLiteral("Please ask the course author to correct the course."));
}

namespace {

// An open file descriptor, closed when it goes.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    // Hands the descriptor to another owner.
    int Release() { return std::exchange(m_fd, -1); }
    void Reset(int fd)
    {
        Close();
        m_fd = fd;
    }
    // A failed close can mean lost data on some file systems, so the caller hears of it.
    bool Close()
    {
        const int fd = std::exchange(m_fd, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

// A new temporary file beside a target, removed again unless it was renamed over the target.
class TemporaryFile
{
public:
    explicit TemporaryFile(const QString& target)
    {
        const QFileInfo info(target);
        m_path = QFile::encodeName(info.path() + Separator + QLatin1Char('.') + info.fileName() +
                                   QStringLiteral(".XXXXXX"));
        m_file.Reset(::mkostemp(m_path.data(), O_CLOEXEC));
        m_created = m_file.IsOpen();
    }
    ~TemporaryFile()
    {
        m_file.Close();
        if (m_created && !m_renamed)
            ::unlink(m_path.constData());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool IsCreated() const { return m_created; }
    int Get() const { return m_file.Get(); }
    bool Close() { return m_file.Close(); }
    bool RenameOver(const QByteArray& target)
    {
        m_renamed = ::rename(m_path.constData(), target.constData()) == 0;
        return m_renamed;
    }

private:
    QByteArray m_path;
    Descriptor m_file;
    bool m_created = false;
    bool m_renamed = false;
};

bool Fail(int& error, int number)
{
    error = number;
    return false;
}

bool CopyContents(int from, int to, int& error)
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Fail(error, ErrorFromErrno(errno));
        if (got == 0)
            return true;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(to, buffer + done, size_t(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0)
                return Fail(error, ErrorFromErrno(errno));
            done += put;
        }
    }
}

// Opens a regular file for reading; a directory, device, pipe or a symbolic link in the file's own
// place is refused before it is read.
bool OpenSourceFile(const QString& source, Descriptor& file, struct stat& info, int& error)
{
    file.Reset(::open(QFile::encodeName(source).constData(),
                      O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    if (!file.IsOpen())
        return Fail(error, errno == ENOENT ? MissingError(source) : ErrorFromErrno(errno));
    if (::fstat(file.Get(), &info) != 0)
        return Fail(error, ErrorFromErrno(errno));
    if (!S_ISREG(info.st_mode))
        return Fail(error, Err::PathFileAccess);
    return true;
}

// A file system that cannot sync (EINVAL) offers no better guarantee to wait for.
bool SyncFile(int fd)
{
    return ::fsync(fd) == 0 || errno == EINVAL;
}

// The rename itself reaches the disk only with its directory.
void SyncDirectoryOf(const QString& path)
{
    Descriptor directory(::open(QFile::encodeName(QFileInfo(path).path()).constData(),
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.IsOpen())
        ::fsync(directory.Get());
}

} // namespace

bool ReplaceFileSafely(const QString& source, const QString& target, int& error)
{
    error = 0;
    Descriptor input;
    struct stat info
    {
    };
    if (!OpenSourceFile(source, input, info, error))
        return false;
    if (QFileInfo(target).fileName().isEmpty())
        return Fail(error, Err::BadFileName);
    TemporaryFile copy(target);
    if (!copy.IsCreated())
        return Fail(error, errno == ENOENT ? MissingError(target) : ErrorFromErrno(errno));
    // The student works on the copy, so it stays writable for its owner.
    if (::fchmod(copy.Get(), (info.st_mode & 0777) | S_IWUSR) != 0 ||
        !CopyContents(input.Get(), copy.Get(), error) || !SyncFile(copy.Get()) || !copy.Close())
        return Fail(error, error != 0 ? error : ErrorFromErrno(errno));
    if (!copy.RenameOver(QFile::encodeName(target)))
        return Fail(error, ErrorFromErrno(errno));
    SyncDirectoryOf(target);
    return true;
}

OutsideFile ReadOutsideFile(const QString& path, qint64 limit, QByteArray& bytes, int& error,
                            bool noFollow)
{
    bytes.clear();
    error = 0;
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (noFollow ? O_NOFOLLOW : 0);
    Descriptor file(::open(QFile::encodeName(path).constData(), flags));
    if (!file.IsOpen()) {
        if (noFollow && errno == ELOOP)
            return OutsideFile::Link;
        error = errno == ENOENT ? MissingError(path) : ErrorFromErrno(errno);
        return OutsideFile::Failed;
    }
    struct stat info
    {
    };
    if (::fstat(file.Get(), &info) != 0) {
        error = ErrorFromErrno(errno);
        return OutsideFile::Failed;
    }
    if (!S_ISREG(info.st_mode))
        return OutsideFile::NotRegular;
    if (info.st_size > limit)
        return OutsideFile::TooLarge;
    // One byte past the limit tells a file that grew since it was measured.
    bytes.resize(limit + 1);
    qint64 got = 0;
    while (got < bytes.size()) {
        const ssize_t read = ::read(file.Get(), bytes.data() + got, size_t(bytes.size() - got));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0) {
            error = ErrorFromErrno(errno);
            bytes.clear();
            return OutsideFile::Failed;
        }
        if (read == 0)
            break;
        got += read;
    }
    bytes.resize(got);
    return got > limit ? OutsideFile::TooLarge : OutsideFile::Read;
}

bool OpenOutsideFile(const QString& path, QFile& file)
{
    Descriptor opened(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat info
    {
    };
    if (!opened.IsOpen() || ::fstat(opened.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    if (!file.open(opened.Get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return false;
    opened.Release();
    return true;
}

bool PathEntryExists(const QString& path)
{
    struct stat info
    {
    };
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool PassesThroughLink(const QString& root, const QString& relative)
{
    QString path = root;
    for (const QString& part : relative.split(Separator, Qt::SkipEmptyParts)) {
        path = JoinPath(path, part);
        struct stat info
        {
        };
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
            return false; // nothing below a missing entry exists either
        if (S_ISLNK(info.st_mode))
            return true;
    }
    return false;
}

#include "common/Paths.h"

#include "common/ErrorLog.h"
#include "common/ErrorNumbers.h"
#include "common/Services.h"

#include <QDir>
#include <cerrno>
#include <sys/stat.h>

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
        if (end > root.size() && ::lstat(partial.constData(), &info) != 0 &&
            ::mkdir(partial.constData(), 0777) != 0) {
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

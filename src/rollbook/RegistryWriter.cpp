#include "RegistryWriter.h"

#include "FileDescriptor.h"
#include "RegistrySnapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int maxKeyNameChars = 255;
constexpr qint64 maxFileBytes = 64 << 20;
const QString localRoot = u"HKEY_LOCAL_MACHINE"_s;
const QString studentsKey = u"Software\\Merrow\\Korilo\\Students"_s;

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool hasControlCharacter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control;
    });
}

QString quoted(const QString& text)
{
    QString out = u"\""_s;
    for (const QChar c : text) {
        if (c == u'\\' || c == u'"')
            out += u'\\';
        out += c;
    }
    return out + u'"';
}

QString writeTarget(const QString& path)
{
    QFileInfo info(path);
    for (int hops = 0; info.isSymLink() && hops < 40; ++hops)
        info = QFileInfo(info.symLinkTarget());
    return info.absoluteFilePath();
}

std::optional<QString> readWhole(int fd, QByteArray& data)
{
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0)
        return errnoText(errno);
    if (!S_ISREG(info.st_mode))
        return u"not a regular file"_s;
    if (info.st_size > maxFileBytes)
        return u"larger than a registry file can be"_s;
    data.resize(info.st_size);
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t got = ::pread(fd, data.data() + done, size_t(data.size() - done), done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errnoText(errno);
        if (got == 0)
            break;
        done += got;
    }
    data.truncate(done);
    return std::nullopt;
}

std::optional<QString> writeAtomically(const QByteArray& data, const QString& target,
                                       int lockedFile)
{
    struct stat original
    {
    };
    if (::fstat(lockedFile, &original) != 0)
        return errnoText(errno);
    QByteArray temp = QFile::encodeName(target + u".XXXXXX"_s);
    const FileDescriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return errnoText(errno);
    const auto fail = [&](int error) -> std::optional<QString> {
        ::unlink(temp.constData());
        return errnoText(error);
    };
    // Same mode (a private file stays private), same owner and group where this user may.
    if (::fchown(fd.get(), original.st_uid, original.st_gid) != 0)
        (void)!::fchown(fd.get(), uid_t(-1), original.st_gid);
    if (::fchmod(fd.get(), original.st_mode & 07777) != 0)
        return fail(errno);
    for (qsizetype written = 0; written < data.size();) {
        const ssize_t put = ::write(fd.get(), data.constData() + written, data.size() - written);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return fail(errno);
        written += put;
    }
    if (::fsync(fd.get()) != 0)
        return fail(errno);
    if (::rename(temp.constData(), QFile::encodeName(target).constData()) != 0)
        return fail(errno);
    const FileDescriptor dir(::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                                    O_RDONLY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
    return std::nullopt;
}

} // namespace

namespace RegistryWriter {

bool isValidKeyName(const QString& name)
{
    return !name.isEmpty() && name.size() <= maxKeyNameChars && !name.contains(u'\\') &&
           !hasControlCharacter(name);
}

bool isValidValue(const QString& value)
{
    return !hasControlCharacter(value);
}

std::optional<QString> addStudents(const QString& registryFilePath, const QString& courseId,
                                   const QList<NewStudent>& students, QStringList& alreadyThere)
{
    alreadyThere.clear();
    if (!isValidKeyName(courseId))
        return u"the course ID cannot name a registry key"_s;
    for (const NewStudent& student : students) {
        if (!isValidKeyName(student.studentId) || !isValidValue(student.name) ||
            !isValidValue(student.directory))
            return student.studentId + u": cannot be written to the registry"_s;
    }
    const QString target = writeTarget(registryFilePath);
    const QByteArray targetName = QFile::encodeName(target);
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return QFileInfo(target).absolutePath() + u": cannot be made"_s;
    for (;;) {
        // The lock is on the file itself, as korilon takes it.
        bool createdHere = false;
        int opened = ::open(targetName.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (opened < 0 && errno == ENOENT) {
            opened = ::open(targetName.constData(),
                            O_RDONLY | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, 0644);
            createdHere = opened >= 0;
            if (opened < 0 && errno == EEXIST)
                continue;
        }
        const FileDescriptor file(opened);
        if (file.get() < 0)
            return errnoText(errno);
        struct stat locked
        {
        };
        if (::fstat(file.get(), &locked) != 0 || !S_ISREG(locked.st_mode))
            return u"not a registry file"_s;
        while (::flock(file.get(), LOCK_EX) != 0) {
            if (errno != EINTR)
                return errnoText(errno);
        }
        // Another writer may have renamed a new file into place while we waited.
        struct stat current
        {
        };
        if (::stat(targetName.constData(), &current) != 0 || current.st_ino != locked.st_ino ||
            current.st_dev != locked.st_dev)
            continue;
        if (::faccessat(AT_FDCWD, targetName.constData(), W_OK, AT_EACCESS) != 0 ||
            (current.st_mode & 0222) == 0) {
            if (createdHere)
                ::unlink(targetName.constData());
            return u"the file may not be written"_s;
        }
        // Under the lock the file on disk is the truth: another program may have changed it.
        QByteArray data;
        if (const std::optional<QString> failure = readWhole(file.get(), data))
            return failure;
        const RegistrySnapshot registry = RegistrySnapshot::parse(data);
        const QString rosterPath = u"\\"_s + studentsKey + u'\\' + courseId;
        QByteArray added;
        for (const NewStudent& student : students) {
            if (registry.hasKey(rosterPath + u'\\' + student.studentId)) {
                alreadyThere.append(student.studentId);
                continue;
            }
            const QString section = u"\n["_s + localRoot + u'\\' + studentsKey + u'\\' + courseId +
                                    u'\\' + student.studentId + u"]\n"_s + quoted(u"Name"_s) +
                                    u'=' + quoted(student.name) + u'\n' + quoted(u"Path"_s) + u'=' +
                                    quoted(student.directory) + u'\n';
            added += section.toUtf8();
        }
        if (added.isEmpty()) {
            if (createdHere)
                ::unlink(targetName.constData()); // made only to be locked
            return std::nullopt;
        }
        if (data.trimmed().isEmpty())
            data = "REGEDIT4\n";
        else if (!data.endsWith('\n'))
            data += '\n';
        return writeAtomically(data + added, target, file.get());
    }
}

} // namespace RegistryWriter

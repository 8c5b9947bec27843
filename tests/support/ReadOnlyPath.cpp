#include "ReadOnlyPath.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

ReadOnlyPath::ReadOnlyPath(const QString& path) : m_path(path), m_isDir(QFileInfo(path).isDir())
{
    ::chmod(QFile::encodeName(m_path).constData(), m_isDir ? 0555 : 0444);
    if (::geteuid() == 0)
        m_immutable = SetImmutable(true);
}

ReadOnlyPath::~ReadOnlyPath()
{
    if (m_immutable)
        SetImmutable(false);
    ::chmod(QFile::encodeName(m_path).constData(), m_isDir ? 0755 : 0644);
}

bool ReadOnlyPath::Works() const
{
    return ::access(QFile::encodeName(m_path).constData(), W_OK) != 0;
}

bool ReadOnlyPath::SetImmutable(bool on) const
{
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

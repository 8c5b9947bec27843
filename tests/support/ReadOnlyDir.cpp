#include "ReadOnlyDir.h"

#include <QFile>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

ReadOnlyDir::ReadOnlyDir(const QString& path) : m_path(path)
{
    ::chmod(QFile::encodeName(m_path).constData(), 0555);
    if (::geteuid() == 0)
        m_immutable = SetImmutable(true);
}

ReadOnlyDir::~ReadOnlyDir()
{
    if (m_immutable)
        SetImmutable(false);
    ::chmod(QFile::encodeName(m_path).constData(), 0755);
}

bool ReadOnlyDir::Works() const
{
    return ::access(QFile::encodeName(m_path).constData(), W_OK) != 0;
}

bool ReadOnlyDir::SetImmutable(bool on) const
{
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_DIRECTORY);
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

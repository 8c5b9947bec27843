#pragma once

#include <QString>

// Makes a directory read-only for the running test and writable again when it goes out of scope.
// Permission bits do not stop root, so under root the directory is also made immutable, which
// holds for everyone. Works() is false where neither could be had (a file system without the
// immutable flag, say); a case then skips.
class ReadOnlyDir
{
public:
    explicit ReadOnlyDir(const QString& path);
    ~ReadOnlyDir();
    ReadOnlyDir(const ReadOnlyDir&) = delete;
    ReadOnlyDir& operator=(const ReadOnlyDir&) = delete;

    bool Works() const;

private:
    bool SetImmutable(bool on) const;

    QString m_path;
    bool m_immutable = false;
};

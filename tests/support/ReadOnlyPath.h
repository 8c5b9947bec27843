#pragma once

#include <QString>

// Makes a directory or a file read-only for the running test and writable again when it goes out
// of scope. Permission bits do not stop root, so under root it is also made immutable, which
// holds for everyone. Works() is false where neither could be had (a file system without the
// immutable flag, say); a case then skips.
class ReadOnlyPath
{
public:
    explicit ReadOnlyPath(const QString& path);
    ~ReadOnlyPath();
    ReadOnlyPath(const ReadOnlyPath&) = delete;
    ReadOnlyPath& operator=(const ReadOnlyPath&) = delete;

    bool Works() const;

private:
    bool SetImmutable(bool on) const;

    QString m_path;
    bool m_isDir = false;
    bool m_immutable = false;
};

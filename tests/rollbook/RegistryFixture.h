#pragma once

#include <QByteArray>
#include <QTemporaryDir>

// A registry file of a test's own, written as text into a private temporary directory the way
// the main program writes it: a temporary file renamed over the old one.
class RegistryFixture
{
public:
    QString path() const;
    QString directory() const { return m_dir.path(); }

    bool write(const QByteArray& contents) const;
    QByteArray read() const;

private:
    QTemporaryDir m_dir;
};

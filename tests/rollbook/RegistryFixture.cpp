#include "RegistryFixture.h"

#include <QFile>
#include <QSaveFile>

QString RegistryFixture::path() const
{
    return m_dir.filePath(QStringLiteral("registry.reg"));
}

bool RegistryFixture::write(const QByteArray& contents) const
{
    QSaveFile file(path());
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() &&
           file.commit();
}

QByteArray RegistryFixture::read() const
{
    QFile file(path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

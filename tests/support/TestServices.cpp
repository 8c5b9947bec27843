#include "TestServices.h"

#include <QDir>
#include <QFile>

TestServices::TestServices()
{
    globals.ProgramTitle = QStringLiteral("Korilo Workshop");
    globals.ErrorLogPath = m_dir.filePath(QStringLiteral("KoErrors.txt"));
    globals.RegistryPath = m_dir.filePath(QStringLiteral("registry.reg"));
    globals.ProgramDir = m_dir.filePath(QStringLiteral("program"));
    QDir().mkpath(globals.ProgramDir);
    m_services = std::make_unique<Services>(globals, dialogs, clock);
    m_services->SetWindowSystem(windows);
}

QString TestServices::LogText() const
{
    QFile file(globals.ErrorLogPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QStringList TestServices::LogLines() const
{
    QStringList lines = LogText().split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

QString TestServices::RegistryText() const
{
    QFile file(globals.RegistryPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void TestServices::WriteRegistry(const QByteArray& text) const
{
    QFile file(globals.RegistryPath);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text);
}

#include "RegistryLocation.h"

#include <QDir>

using namespace Qt::StringLiterals;

QString RegistryLocation::filePath()
{
    const QString explicitPath = qEnvironmentVariable("KORILO_REGISTRY");
    if (!explicitPath.isEmpty())
        return explicitPath;
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty())
        configHome = QDir::homePath() + u"/.config"_s;
    return configHome + u"/korilo/registry.reg"_s;
}

#include "common/ProgramFiles.h"

#include "common/Paths.h"

#include <QDir>
#include <QFileInfo>

QString ProgramFileDir(const QString& programDir, const QString& name)
{
    if (QFileInfo::exists(JoinPath(programDir, name)))
        return programDir;
    const QString installed =
        QDir::cleanPath(JoinPath(programDir, QStringLiteral("../lib/korilo")));
    if (QFileInfo::exists(JoinPath(installed, name)))
        return installed;
    return programDir;
}

QString ProgramFilePath(const QString& programDir, const QString& name)
{
    return JoinPath(ProgramFileDir(programDir, name), name);
}

#include "common/ProgramModule.h"

#include "common/Globals.h"
#include "common/Services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

QString ProgramDirectory()
{
    const QString dir = appGlobals().ProgramDir;
    if (!dir.isEmpty() || !QCoreApplication::instance())
        return dir;
    return QCoreApplication::applicationDirPath();
}

} // namespace

QStringList ModuleCandidates(const QString& programDir, const QString& module)
{
    const QString file = module + QStringLiteral(".so");
    const QDir dir(programDir);
    return {dir.filePath(file),
            QDir::cleanPath(dir.filePath(QStringLiteral("../lib/korilo/") + file))};
}

QFunctionPointer ResolveModuleFunction(const QString& module, const char* function, QString& error)
{
    const QStringList candidates = ModuleCandidates(ProgramDirectory(), module);
    for (const QString& path : candidates) {
        if (!QFileInfo(path).isFile())
            continue;
        // Never unloaded: objects the module made may live until the program ends.
        QLibrary library(path);
        if (!library.load()) {
            error = library.errorString();
            return nullptr;
        }
        if (QFunctionPointer found = library.resolve(function))
            return found;
        error = QStringLiteral("%1 has no %2").arg(path, QString::fromLatin1(function));
        return nullptr;
    }
    error = QStringLiteral("Module not found: ") + candidates.join(QStringLiteral(", "));
    return nullptr;
}

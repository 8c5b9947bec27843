#include "tutor/DetachedProgramStarter.h"

#include <QProcess>

qint64 DetachedProgramStarter::Start(const QString& program, const QStringList& arguments,
                                     const QString& workingDir)
{
    qint64 pid = 0;
    if (!QProcess::startDetached(program, arguments, workingDir, &pid))
        return 0;
    return pid;
}

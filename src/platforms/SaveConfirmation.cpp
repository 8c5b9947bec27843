#include "platforms/SaveConfirmation.h"

#include "common/Paths.h"
#include "common/Services.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Programs that write in the background (GIO's asynchronous saves) may finish a moment after
// they handled the keys; a file that could not be written is given this long to change anyway.
constexpr qint64 SettleMs = 2000;
constexpr qint64 SettlePollMs = 110;

// Root passes the permission bits, but not a read-only file system or an immutable file.
bool FileWritable(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

QByteArray ContentHash(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return hash.result();
}

} // namespace

SaveConfirmation::SaveConfirmation(const QStringList& files)
{
    for (const QString& file : files)
        m_before.append(Take(file));
}

SaveConfirmation::Snapshot SaveConfirmation::Take(const QString& path)
{
    Snapshot snapshot;
    snapshot.path = path;
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return snapshot;
    snapshot.exists = true;
    snapshot.size = qint64(info.st_size);
    snapshot.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    snapshot.hash = ContentHash(path);
    return snapshot;
}

bool SaveConfirmation::Written(const Snapshot& before)
{
    const Snapshot now = Take(before.path);
    if (!now.exists)
        return false;
    // A save within the file system's time resolution that keeps the size shows in the contents.
    return now.modifiedNs != before.modifiedNs || now.size != before.size ||
           now.hash != before.hash;
}

QString SaveConfirmation::Obstacle(const Snapshot& before, WindowId window,
                                   const QString& programName)
{
    if (!QFileInfo::exists(before.path))
        return QStringLiteral("the file is no longer there");
    const QString dir = QFileInfo(before.path).absolutePath();
    // Programs that save safely write a new file beside the old one and rename it over.
    if (!DirWritable(dir))
        return QStringLiteral("the directory ") + QDir::toNativeSeparators(dir) +
               QStringLiteral(" is read-only");
    if (!FileWritable(before.path))
        return QStringLiteral("the file is read-only");
    WindowSystem& windows = appWindows();
    if (window != 0 && windows.WindowExists(window) && !windows.WindowEnabled(window))
        return programName + QStringLiteral(" has a dialog box open");
    return {};
}

QList<SaveConfirmation::Unsaved> SaveConfirmation::Check(WindowId window,
                                                         const QString& programName) const
{
    QList<Unsaved> unsaved;
    for (const Snapshot& before : m_before) {
        if (Written(before))
            continue;
        if (const QString reason = Obstacle(before, window, programName); !reason.isEmpty())
            unsaved.append({before.path, reason});
    }
    return unsaved;
}

QList<SaveConfirmation::Unsaved> SaveConfirmation::Confirm(WindowId window,
                                                           const QString& programName) const
{
    Clock& clock = appClock();
    const qint64 deadline = clock.TickCount() + SettleMs;
    QList<Unsaved> unsaved = Check(window, programName);
    while (!unsaved.isEmpty() && clock.TickCount() < deadline) {
        clock.Sleep(SettlePollMs);
        unsaved = Check(window, programName);
    }
    return unsaved;
}

QString SaveConfirmation::Message(const QList<Unsaved>& unsaved)
{
    const QString& nl = appGlobals().NL;
    QStringList lines;
    for (const Unsaved& file : unsaved)
        lines.append(QDir::toNativeSeparators(file.file) + QStringLiteral(" was not saved: ") +
                     file.reason + QLatin1Char('.'));
    return lines.join(nl) + nl + nl +
           QStringLiteral("The lab stays open so that your work is not lost.");
}

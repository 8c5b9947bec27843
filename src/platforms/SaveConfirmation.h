#pragma once

#include "common/WindowSystem.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Confirms from the files themselves that a program's save reached the disk: each lab data file
// is looked at just before the save keys and again afterwards. A file that was written counts as
// saved; so does one left as it was when nothing stood in its way, since a program with nothing
// new to write may write nothing. A file left as it was while its directory or itself could not
// be written, while it had gone, or while the program had a dialog box open, was not saved.
class SaveConfirmation
{
public:
    struct Unsaved
    {
        QString file;
        QString reason; // in plain words, for the student
    };

    // Takes the snapshot of every file (full paths).
    explicit SaveConfirmation(const QStringList& files);

    // After the save keys: waits a short while for the files that were not written yet, then
    // gives each one that was not saved with the reason. window is the program's main window,
    // whose dialog box would have kept the save from happening.
    QList<Unsaved> Confirm(WindowId window, const QString& programName) const;

    // What the student is told about the files a lab could not save.
    static QString Message(const QList<Unsaved>& unsaved);

private:
    struct Snapshot
    {
        QString path;
        bool exists = false;
        qint64 size = -1;
        qint64 modifiedNs = 0;
        QByteArray hash;
    };

    static Snapshot Take(const QString& path);
    static bool Written(const Snapshot& before);
    // Why before's file could not have been written; "" when nothing stood in the way.
    static QString Obstacle(const Snapshot& before, WindowId window, const QString& programName);
    QList<Unsaved> Check(WindowId window, const QString& programName) const;

    QList<Snapshot> m_before;
};

#include "students/StudentFiles.h"

#include "common/ErrorLog.h"
#include "common/Paths.h"
#include "common/Services.h"
#include "course/DatabaseAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

QString SysBlockFlag(const QString& blockDir, const QString& name)
{
    QFile file(blockDir + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).trimmed();
}

// The kernel marks removable disks; a partition carries the mark on its disk.
bool IsRemovableDevice(const QByteArray& device)
{
    if (!device.startsWith("/dev/"))
        return false;
    const QString name =
        QFileInfo(QString::fromLocal8Bit(device)).canonicalFilePath().section(QLatin1Char('/'), -1);
    QString blockDir = QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
    if (blockDir.isEmpty())
        return false;
    if (QFileInfo::exists(blockDir + QStringLiteral("/partition")))
        blockDir = QFileInfo(blockDir).absolutePath();
    return SysBlockFlag(blockDir, QStringLiteral("removable")) == QLatin1String("1");
}

bool IsInside(const QString& path, const QString& dir)
{
    if (path.isEmpty())
        return false;
    const QString inner = QFileInfo(path).absoluteFilePath();
    const QString outer = QFileInfo(dir).absoluteFilePath();
    return inner == outer || inner.startsWith(outer + QLatin1Char('/'));
}

QString JournalOwner(const QString& journal)
{
    std::unique_ptr<Database> database;
    int error = 0;
    QString detail;
    database = Database::Open(journal, true, error, detail);
    if (!database)
        return {};
    std::unique_ptr<RecordSet> row =
        RecordSet::OpenTable(*database, QStringLiteral("Student"), error, detail);
    if (!row || row->IsEOF())
        return {};
    QVariant owner;
    if (row->Value(QStringLiteral("StudentID"), owner) != 0)
        return {};
    return owner.toString();
}

bool RemoveDirectory(const QString& dir, int choice)
{
    if (choice == MsgBox::RecycleBin)
        return QFile::moveToTrash(dir);
    const int answer = ShowQuestion(QStringLiteral("Are you sure you want to permanently delete "
                                                   "the folder ") +
                                        dir + QStringLiteral(" and all of its contents?"),
                                    MsgBox::YesNo | MsgBox::DefaultButton2);
    if (answer != MsgBox::Yes)
        return true; // the user kept them: nothing failed
    return QDir(dir).removeRecursively();
}

} // namespace

bool IsNetworkFileSystem(const QString& type)
{
    return type.startsWith(QLatin1String("nfs")) || type == QLatin1String("cifs") ||
           type.startsWith(QLatin1String("smb")) || type == QLatin1String("fuse.sshfs");
}

bool IsNetworkPath(const QString& dir)
{
    return !dir.startsWith(QLatin1Char('/')) || dir.startsWith(QLatin1String("//")) ||
           dir.startsWith(QLatin1String("\\\\"));
}

DriveKind DriveKindOf(const QString& dir)
{
    if (!QFileInfo(dir).isDir())
        return DriveKind::Missing;
    const QStorageInfo storage(dir);
    const QString type = QString::fromLatin1(storage.fileSystemType());
    if (IsNetworkFileSystem(type))
        return DriveKind::Network;
    if (type == QLatin1String("iso9660") || type == QLatin1String("udf") ||
        IsRemovableDevice(storage.device()))
        return DriveKind::Removable;
    return DriveKind::Fixed;
}

bool MayRemoveStudentDirectory(const QString& dir, const QString& studentID)
{
    const QString journal = JoinPath(dir, QStringLiteral("Journal.mdb"));
    if (!FileExists(journal) ||
        JournalOwner(journal).compare(studentID, Qt::CaseInsensitive) != 0) {
        ShowMessage(QStringLiteral("The directory ") + dir +
                    QStringLiteral(" does not hold the journal of student ") + studentID +
                    QStringLiteral(", so its files were left as they are."));
        return false;
    }
    const Globals& globals = appGlobals();
    if (IsInside(globals.CoursePath, dir) ||
        (globals.StudentLoggedIn && IsInside(globals.StudentPath, dir))) {
        ShowMessage(QStringLiteral("The directory ") + dir +
                    QStringLiteral(" holds files in use, so its files were left as they are."));
        return false;
    }
    return true;
}

void OfferToRemoveStudentFiles(const QString& dir, const QString& studentID, const QString& name)
{
    if (IsNetworkPath(dir))
        return;
    const DriveKind kind = DriveKindOf(dir);
    if (kind == DriveKind::Missing)
        return; // nothing on disk to ask about
    const int style = kind == DriveKind::Fixed ? MsgBox::RecycleDeleteLeave : MsgBox::DeleteLeave;
    const int choice = appDialogs().RequestBox(
        QStringLiteral("What would you like done with the journal and lab files for ") + name +
            QLatin1Char('?'),
        style, std::nullopt, QStringLiteral("Delete Student"));
    if (choice != MsgBox::RecycleBin && choice != MsgBox::Delete)
        return;
    if (!MayRemoveStudentDirectory(dir, studentID))
        return;
    if (!RemoveDirectory(dir, choice))
        ShowMessage(QStringLiteral("An error occured trying remove the student's files."));
}

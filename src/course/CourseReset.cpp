#include "common/ErrorLog.h"
#include "common/ErrorNumbers.h"
#include "common/Paths.h"
#include "common/Services.h"
#include "course/Course.h"
#include "course/DatabaseAccess.h"
#include "course/Datafile.h"
#include "course/Labfile.h"
#include "course/Platform.h"
#include "course/Task.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <cerrno>
#include <dirent.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint32 TaskIDLimit = 1024;
constexpr qint32 DatafileIDLimit = 1 << 21;

// Beyond these limits two pairs would share a key, or the key would not fit in 32 bits.
std::optional<qint32> LabfileKey(qint32 datafileID, qint32 taskID)
{
    if (datafileID >= 0 && datafileID < DatafileIDLimit && taskID >= 0 && taskID < TaskIDLimit)
        return datafileID * TaskIDLimit + taskID;
    DebugMessage(QStringLiteral("No lab file key for datafile id %1 and task id %2")
                     .arg(datafileID)
                     .arg(taskID));
    return std::nullopt;
}

enum class EntryKind { Missing, File, Directory, Link, Other };

// What a name stands for itself; a symbolic link is never looked through.
EntryKind KindOf(const QString& path)
{
    struct stat info
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return EntryKind::Missing;
    if (S_ISLNK(info.st_mode))
        return EntryKind::Link;
    if (S_ISDIR(info.st_mode))
        return EntryKind::Directory;
    return S_ISREG(info.st_mode) ? EntryKind::File : EntryKind::Other;
}

// The names in a directory in name order, without "." and ".."; any other name is a real entry,
// "notes." included.
bool ListDirectory(const QString& path, QStringList& names, int& error)
{
    names.clear();
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(QFile::encodeName(path).constData()),
                                            &::closedir);
    if (!dir) {
        error = ErrorFromErrno(errno);
        return false;
    }
    for (errno = 0; const dirent* entry = ::readdir(dir.get()); errno = 0) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name != QLatin1String(".") && name != QLatin1String(".."))
            names.append(name);
    }
    if (errno != 0) {
        error = ErrorFromErrno(errno);
        return false;
    }
    names.sort();
    return true;
}

QString Below(const QString& root, const QString& relative)
{
    return relative.isEmpty() ? root : JoinPath(root, relative);
}

QString ChildPath(const QString& relative, const QString& name)
{
    return relative.isEmpty() ? name : relative + QLatin1Char('/') + name;
}

void ReportLink(const QString& path)
{
    DebugMessage(QStringLiteral("A symbolic link in a lab directory was left alone: ") + path);
}

// Patterns name files of one directory, without regard to case; one that holds a path leads
// elsewhere and matches nothing.
QList<QRegularExpression> CleanupPatterns(const QStringList& fileSpecs)
{
    QList<QRegularExpression> patterns;
    for (const QString& fileSpec : fileSpecs) {
        if (fileSpec.isEmpty() || fileSpec.contains(QLatin1Char('/')) ||
            fileSpec.contains(QLatin1Char('\\')))
            continue;
        patterns.append(
            QRegularExpression(QRegularExpression::wildcardToRegularExpression(fileSpec),
                               QRegularExpression::CaseInsensitiveOption));
    }
    return patterns;
}

bool MatchesAny(const QList<QRegularExpression>& patterns, const QString& name)
{
    for (const QRegularExpression& pattern : patterns) {
        if (pattern.match(name).hasMatch())
            return true;
    }
    return false;
}

} // namespace

void Course::LabfileDeleter::operator()(Labfile* labfile) const
{
    delete labfile;
}

bool Course::Reset(const QList<CourseObject*>& list, const ObjectCollection<Labfile>& labfiles,
                   bool done, bool answers, bool files)
{
    for (CourseObject* item : list) {
        if (!ResetItem(item, done, answers, files))
            return false;
        if (!(done || answers))
            continue;
        for (CourseObject* ancestor = item->Parent; ancestor; ancestor = ancestor->Parent) {
            if (!UpdateParent(*ancestor))
                return false;
        }
    }
    const QList<Labfile*> marked(labfiles.begin(), labfiles.end());
    for (Labfile* labfile : marked) {
        if (labfile->ToDo != 0 && labfile->Task && labfile->Datafile)
            RestoreFile(*labfile->Task, *labfile->Datafile);
    }
    return true;
}

namespace {

void CollectTaskIDs(CourseObject* object, QSet<qint32>& ids)
{
    if (!object)
        return;
    if (object->ObjType() == ObjectType::Task) {
        ids.insert(object->ID);
        return;
    }
    for (CourseObject* child : object->Children())
        CollectTaskIDs(child, ids);
}

} // namespace

void Course::MarkLabfiles(const CourseObject* object, bool mark)
{
    for (Labfile* labfile : Labfiles) {
        for (const CourseObject* above = labfile->Task; above; above = above->Parent) {
            if (above == object) {
                labfile->ToDo = mark ? 1 : 0;
                break;
            }
        }
    }
}

int Course::TasksWithAnswers(const QList<CourseObject*>& list)
{
    QSet<qint32> ids;
    for (CourseObject* item : list)
        CollectTaskIDs(item, ids);
    int count = 0;
    for (const qint32 id : std::as_const(ids)) {
        std::unique_ptr<RecordSet> rows;
        const Sql select(QStringLiteral("SELECT ID FROM Answers WHERE TaskID = ? UNION ALL "
                                        "SELECT ID FROM PreAnswers WHERE TaskID = ?"),
                         {id, id});
        if (OpenRecords(*DB, select, rows) && !rows->IsEOF())
            ++count;
    }
    return count;
}

bool Course::ResetItem(CourseObject* object, bool done, bool answers, bool files)
{
    if (!object) {
        DebugError(Err::ObjectNotSet, QStringLiteral("Reset"));
        return false;
    }
    if (object->ObjType() == ObjectType::Task)
        return ResetTask(static_cast<class Task&>(*object), done, answers, files);
    const ObjectCollection<CourseObject>& loaded = GetChildren(object);
    const QList<CourseObject*> children(loaded.begin(), loaded.end());
    for (CourseObject* child : children) {
        if (!ResetItem(child, done, answers, files))
            return false;
    }
    return !(done || answers) || UpdateParent(*object);
}

bool Course::ResetTask(class Task& task, bool done, bool answers, bool files)
{
    if (answers) {
        for (const char* table : {"Answers", "PreAnswers"}) {
            if (!ExecuteSQL(*DB, Sql(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table) +
                                         QStringLiteral(" WHERE TaskID = ?"),
                                     {task.ID})))
                return false;
        }
    }
    if (done || answers) {
        bool notDone = false;
        bool notSkipped = false;
        if (!UpdateTask(task, notDone, notSkipped, done, answers, false))
            return false;
    }
    return !files || RestoreTaskFiles(task);
}

bool Course::RestoreTaskFiles(class Task& task)
{
    for (Datafile* datafile : task.Datafiles) {
        Labfile* labfile = nullptr;
        if (GetLabfile(task, *datafile, labfile)) {
            if (labfile->ToDo == 0)
                continue;
            labfile->ToDo = 0;
        }
        if (!RestoreFile(task, *datafile))
            return false;
    }
    return true;
}

bool Course::RestoreFile(class Task& task, Datafile& datafile)
{
    if (FileExists(datafile.Labfile(task.ID)))
        datafile.RestoreFile(task.ID);
    return true;
}

bool Course::GetLabfile(const class Task& task, const Datafile& datafile, Labfile*& labfile) const
{
    labfile = nullptr;
    const std::optional<qint32> key = LabfileKey(datafile.ID, task.ID);
    if (key)
        labfile = Labfiles.Item(KeyOf(*key));
    return labfile != nullptr;
}

bool Course::AddLabfile(Datafile& datafile, class Task& task, Labfile*& labfile)
{
    labfile = nullptr;
    const std::optional<qint32> key = LabfileKey(datafile.ID, task.ID);
    if (!key)
        return false;
    std::unique_ptr<Labfile, LabfileDeleter> created(new Labfile);
    if (!created->Init(*key, &datafile, &task))
        return false;
    if (!Labfiles.Add(KeyOf(*key), created.get())) {
        DebugError(Err::DuplicateKey, QStringLiteral("Labfile id ") + KeyOf(*key));
        return false;
    }
    labfile = created.get();
    m_labfileStore.push_back(std::move(created));
    return true;
}

void Course::FreeLabfiles()
{
    Labfiles.Clear();
    m_labfileStore.clear();
}

void Course::ResetPlatforms()
{
    for (Platform* platform : Platforms)
        platform->InUse = 0;
    for (Datafile* datafile : Datafiles)
        datafile->InUse = 0;
}

void Course::ClosePlatforms(int close)
{
    if (close != 1 && close != 2)
        return;
    for (Platform* platform : Platforms) {
        if (close == 1 || platform->InUse == 0)
            platform->ShutDown();
    }
}

void Course::EndPlatformPrograms()
{
    for (Platform* platform : Platforms)
        platform->EndPrograms();
}

QString Course::StudentDir() const
{
    return appGlobals().StudentPath;
}

QString Course::StudentTaskPath(qint32 taskID)
{
    // Without a student directory the path would lead to the root of the file system.
    if (StudentDir().isEmpty()) {
        DebugMessage(QStringLiteral("No student directory for the lab files of task id ") +
                     KeyOf(taskID));
        return {};
    }
    if (!GetObject(ObjectType::Task, taskID))
        return {};
    return JoinPath(StudentDir(), TaskDir(taskID));
}

bool Course::CopyTaskFiles(qint32 taskID)
{
    m_writeError = 0;
    const QString targetRoot = StudentTaskPath(taskID);
    if (targetRoot.isEmpty())
        return false;
    if (PassesThroughLink(StudentDir(), TaskDir(taskID))) {
        ReportLink(targetRoot);
        return false;
    }
    const QString sourceRoot = TaskPath(taskID);
    // A linked task directory would bring in whatever it leads to.
    if (PassesThroughLink(appGlobals().LabsPath, TaskDir(taskID))) {
        ReportCourseLink(sourceRoot);
        return false;
    }
    if (!DirExists(sourceRoot)) {
        MakePath(targetRoot);
        return true;
    }
    QStringList queue{QString()};
    while (!queue.isEmpty()) {
        if (!CopyLevel(sourceRoot, targetRoot, queue))
            return false;
    }
    return true;
}

bool Course::CopyLevel(const QString& sourceRoot, const QString& targetRoot, QStringList& queue)
{
    const QString relative = queue.takeFirst();
    const QString source = Below(sourceRoot, relative);
    const QString target = Below(targetRoot, relative);
    if (!MakePath(target))
        return false;
    QStringList names;
    if (int error = 0; !ListDirectory(source, names, error)) {
        DebugError(error, source);
        return false;
    }
    for (const QString& name : names) {
        const QString from = JoinPath(source, name);
        const QString to = JoinPath(target, name);
        switch (KindOf(from)) {
        case EntryKind::Directory:
            if (KindOf(to) == EntryKind::Link)
                ReportLink(to);
            else
                queue.append(ChildPath(relative, name));
            break;
        case EntryKind::File:
            // Whatever already has the name may hold the student's work: it stays.
            if (int error = 0; !PathEntryExists(to) && !ReplaceFileSafely(from, to, error)) {
                m_writeError = error;
                DebugError(error, to);
                return false;
            }
            break;
        case EntryKind::Link:
            ReportLink(from);
            break;
        default:
            break;
        }
    }
    return true;
}

bool Course::CleanupTaskFiles(qint32 taskID)
{
    if (CleanupFiles.isEmpty())
        return true;
    const QString root = StudentTaskPath(taskID);
    if (root.isEmpty())
        return false;
    if (PassesThroughLink(StudentDir(), TaskDir(taskID))) {
        ReportLink(root);
        return false;
    }
    if (!DirExists(root))
        return true;
    QStringList queue{QString()};
    while (!queue.isEmpty()) {
        if (!CleanLevel(root, queue))
            return false;
    }
    return true;
}

bool Course::CleanLevel(const QString& root, QStringList& queue)
{
    const QString relative = queue.takeFirst();
    const QString dir = Below(root, relative);
    const QList<QRegularExpression> patterns = CleanupPatterns(CleanupFiles);
    QStringList names;
    if (int error = 0; !ListDirectory(dir, names, error)) {
        if (error == Err::FileNotFound || error == Err::PathNotFound)
            return true;
        DebugError(error, dir);
        return false;
    }
    for (const QString& name : names) {
        const QString path = JoinPath(dir, name);
        const EntryKind kind = KindOf(path);
        if (kind == EntryKind::Directory) {
            queue.append(ChildPath(relative, name));
        } else if (kind == EntryKind::File && MatchesAny(patterns, name) &&
                   ::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT) {
            DebugError(ErrorFromErrno(errno), path);
            return false;
        }
    }
    return true;
}

#include "CourseOutput.h"

#include "CourseDatabase.h"
#include "Diagnostics.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const DatabaseName = "Course.mdb";
const char* const CopiedTrees[] = {"LabFiles", "Answers"};
// What a build puts into the output, in the order it is swapped in. A journal left beside an
// old Course.mdb by an interrupted write goes with it: SQLite would roll it into the new file.
const char* const OutputEntries[] = {"LabFiles",       "Answers",        "Course.mdb-journal",
                                     "Course.mdb-wal", "Course.mdb-shm", "Course.mdb"};

fs::path ToPath(const QString& path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

QString ToText(const fs::path& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

QString Reason(const std::error_code& error)
{
    return QString::fromLocal8Bit(error.message().c_str());
}

// True when inner is outer or lies below it; both canonical.
bool IsWithin(const fs::path& inner, const fs::path& outer)
{
    auto in = inner.begin();
    for (auto out = outer.begin(); out != outer.end(); ++out, ++in) {
        if (in == inner.end() || *in != *out)
            return false;
    }
    return true;
}

bool Exists(const fs::path& path)
{
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

// Why the link at path is not copied, or "" when it is copied as the file it names.
QString LinkProblem(const fs::path& path, const fs::path& sourceRoot)
{
    std::error_code error;
    const QString target = ToText(fs::read_symlink(path, error));
    const fs::path resolved = fs::canonical(path, error);
    if (error)
        return QStringLiteral("a symbolic link to \"%1\", which does not exist; remove the link "
                              "or put its target back")
            .arg(target);
    if (!IsWithin(resolved, sourceRoot))
        return QStringLiteral("a symbolic link to \"%1\", outside the course source; put the "
                              "file itself into the course")
            .arg(target);
    if (fs::is_directory(resolved, error))
        return QStringLiteral("a symbolic link to the directory \"%1\", which the build does not "
                              "follow; put the directory itself there")
            .arg(target);
    if (!fs::is_regular_file(resolved, error))
        return QStringLiteral("a symbolic link to \"%1\", which is not a regular file; remove "
                              "it")
            .arg(target);
    return {};
}

// Why the entry is not copied, or "" when it is.
QString EntryProblem(const fs::directory_entry& entry, const fs::path& sourceRoot)
{
    std::error_code error;
    const fs::file_status status = entry.symlink_status(error);
    if (error)
        return QStringLiteral("cannot be read: %1").arg(Reason(error));
    if (fs::is_symlink(status))
        return LinkProblem(entry.path(), sourceRoot);
    if (fs::is_directory(status) || fs::is_regular_file(status))
        return {};
    return QStringLiteral("is neither a file nor a directory (a FIFO, a socket or a device); "
                          "remove it");
}

// Calls visit for the root's entries, depth first; never follows a link to a directory.
// False when the tree cannot be read.
template <typename Visit> bool Walk(const fs::path& root, std::error_code& error, Visit visit)
{
    fs::recursive_directory_iterator it(root, fs::directory_options::none, error);
    for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
        if (!visit(*it))
            return false;
    }
    return !error;
}

bool CopyTree(const fs::path& from, const fs::path& to, const fs::path& sourceRoot, QString& error)
{
    std::error_code failure;
    if (!fs::create_directory(to, failure) && failure) {
        error = QStringLiteral("cannot create %1: %2").arg(ToText(to), Reason(failure));
        return false;
    }
    if (!Exists(from))
        return true;
    const bool walked = Walk(from, failure, [&](const fs::directory_entry& entry) {
        const fs::path target = to / entry.path().lexically_relative(from);
        // Checked before the build started; checked again in case the source changed since.
        const QString problem = EntryProblem(entry, sourceRoot);
        if (!problem.isEmpty()) {
            error = ToText(entry.path()) + QStringLiteral(": ") + problem;
            return false;
        }
        std::error_code copied;
        if (entry.is_directory(copied) && !entry.is_symlink(copied))
            fs::create_directory(target, copied);
        else
            fs::copy_file(entry.path(), target, copied);
        if (copied) {
            error = QStringLiteral("cannot copy %1 to %2: %3")
                        .arg(ToText(entry.path()), ToText(target), Reason(copied));
            return false;
        }
        return true;
    });
    if (!walked && error.isEmpty())
        error = QStringLiteral("cannot read %1: %2").arg(ToText(from), Reason(failure));
    return walked;
}

// Swaps what the two names hold (either may hold nothing); doing it again undoes it.
bool SwapPair(const fs::path& a, const fs::path& b)
{
    const bool hasA = Exists(a);
    const bool hasB = Exists(b);
    if (hasA && hasB)
        return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
    if (hasA)
        return std::rename(a.c_str(), b.c_str()) == 0;
    if (hasB)
        return std::rename(b.c_str(), a.c_str()) == 0;
    return true;
}

// Puts the staged entries in place of the output's, the output's old ones into staging. On a
// failure the entries already swapped are swapped back.
bool SwapIn(const fs::path& staging, const fs::path& output, QString& error)
{
    std::vector<const char*> swapped;
    for (const char* name : OutputEntries) {
        if (SwapPair(staging / name, output / name)) {
            swapped.push_back(name);
            continue;
        }
        error = QStringLiteral("cannot put the new %1 in place in %2: %3; the previous course "
                               "is left as it was")
                    .arg(QLatin1String(name), ToText(output),
                         QString::fromLocal8Bit(std::strerror(errno)));
        for (auto it = swapped.rbegin(); it != swapped.rend(); ++it)
            SwapPair(staging / *it, output / *it);
        return false;
    }
    return true;
}

void MakeReadableByAll(const fs::path& file)
{
    // SQLite creates files private enough; the course is for everyone the umask allows.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(file.c_str(), 0666 & ~mask);
}

// Why the output cannot take a build from the source, or "".
QString OutputProblem(const fs::path& source, const fs::path& output)
{
    if (IsWithin(output, source) || IsWithin(source, output))
        return QStringLiteral("the output directory %1 overlaps the course source %2 (one holds "
                              "the other), so the build could replace the source's own files; "
                              "build into a directory outside the source")
            .arg(ToText(output), ToText(source));
    std::error_code error;
    if (Exists(output) && !fs::is_directory(output, error))
        return QStringLiteral("%1 is not a directory").arg(ToText(output));
    for (const char* name : OutputEntries) {
        if (fs::is_symlink(fs::symlink_status(output / name, error)))
            return QStringLiteral("%1 is a symbolic link; the build replaces it and must not "
                                  "touch what it points to; remove the link or build into "
                                  "another directory")
                .arg(ToText(output / name));
    }
    return {};
}

bool WriteStaged(const CourseModel& model, const fs::path& source, const fs::path& staging,
                 QString& error)
{
    const fs::path database = staging / DatabaseName;
    if (!CourseDatabase::Write(model, ToText(database), error))
        return false;
    MakeReadableByAll(database);
    for (const char* name : CopiedTrees) {
        if (!CopyTree(source / name, staging / name, source, error))
            return false;
    }
    return true;
}

// Built in place: the files are already there, only the database is new.
bool WriteInPlace(const CourseModel& model, const fs::path& output, QString& error)
{
    std::string pattern = (output / ".korilo-build-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        error = QStringLiteral("cannot create a directory in %1: %2")
                    .arg(ToText(output), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    const fs::path staging(pattern);
    const fs::path database = staging / DatabaseName;
    bool ok = CourseDatabase::Write(model, ToText(database), error);
    if (ok) {
        MakeReadableByAll(database);
        for (const char* name : OutputEntries) {
            if (std::string(name).starts_with(DatabaseName))
                ok = ok && SwapPair(staging / name, output / name);
        }
        if (!ok)
            error = QStringLiteral("cannot put the new database in place in %1: %2")
                        .arg(ToText(output), QString::fromLocal8Bit(std::strerror(errno)));
    }
    std::error_code ignored;
    fs::remove_all(staging, ignored);
    return ok;
}

} // namespace

namespace CourseOutput {

void CheckSourceTrees(const QString& sourceDir, Diagnostics& diagnostics)
{
    std::error_code error;
    const fs::path source = fs::canonical(ToPath(sourceDir), error);
    if (error)
        return; // the source itself was read from there; nothing to copy otherwise
    for (const char* name : CopiedTrees) {
        const fs::path root = source / name;
        const QString rootName = QLatin1String(name);
        if (fs::is_symlink(fs::symlink_status(root, error))) {
            diagnostics.Error(rootName + QStringLiteral(": ") + LinkProblem(root, source));
            continue;
        }
        if (!fs::is_directory(root, error))
            continue; // the checks name the files it lacks
        const bool walked = Walk(root, error, [&](const fs::directory_entry& entry) {
            const QString problem = EntryProblem(entry, source);
            if (!problem.isEmpty())
                diagnostics.Error(ToText(entry.path().lexically_relative(source)) +
                                  QStringLiteral(": ") + problem);
            return true;
        });
        if (!walked)
            diagnostics.Error(rootName + QStringLiteral(": cannot be read: ") + Reason(error));
    }
}

bool Write(const CourseModel& model, const QString& sourceDir, const QString& outputDir,
           QString& error)
{
    std::error_code failure;
    const fs::path source = fs::canonical(ToPath(sourceDir), failure);
    const fs::path output =
        failure ? fs::path() : fs::weakly_canonical(fs::absolute(ToPath(outputDir)), failure);
    if (failure) {
        error = QStringLiteral("cannot resolve %1: %2").arg(outputDir, Reason(failure));
        return false;
    }
    if (source == output)
        return WriteInPlace(model, output, error);
    error = OutputProblem(source, output);
    if (!error.isEmpty())
        return false;
    if (!fs::create_directories(output, failure) && failure) {
        error =
            QStringLiteral("cannot create the directory %1: %2").arg(outputDir, Reason(failure));
        return false;
    }
    std::string pattern = (output / ".korilo-build-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        error = QStringLiteral("cannot create a directory in %1: %2")
                    .arg(outputDir, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    const fs::path staging(pattern);
    const bool ok = WriteStaged(model, source, staging, error) && SwapIn(staging, output, error);
    // Holds the new course after a failure, the old one after success: ours either way.
    fs::remove_all(staging, failure);
    return ok;
}

} // namespace CourseOutput

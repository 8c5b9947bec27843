#include "StudentAccounts.h"

#include "FileDescriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sodium.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// As cp does: a shared clone where the file system has them, else an in-kernel copy, else reads
// and writes. 0 or errno.
int copyBytes(int in, int out)
{
    if (::ioctl(out, FICLONE, in) == 0)
        return 0;
    for (;;) {
        const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
        if (copied == 0)
            return 0;
        if (copied > 0 || errno == EINTR)
            continue;
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
            return errno;
        break;
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got < 0 ? errno : 0;
        for (ssize_t put = 0; put < got;) {
            const ssize_t written = ::write(out, buffer + put, size_t(got - put));
            if (written < 0 && errno != EINTR)
                return errno;
            put += std::max<ssize_t>(written, 0);
        }
    }
}

void removeLeftoverCopies(const QString& to)
{
    const QFileInfo target(to);
    const QString prefix = target.fileName() + u'.';
    const QString suffix = u".partial"_s;
    const QStringList names =
        QDir(target.absolutePath()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (name.size() > prefix.size() + suffix.size() && name.startsWith(prefix) &&
            name.endsWith(suffix))
            QFile::remove(target.absolutePath() + u'/' + name);
    }
}

ushort foldCode(ushort code)
{
    if ((code >= 'A' && code <= 'Z') || (code >= 0xC0 && code <= 0xDE && code != 0xD7))
        return code + 0x20;
    switch (code) {
    case 0x8A:
    case 0x8C:
    case 0x8E:
        return code + 0x10;
    case 0x9F:
        return 0xFF;
    default:
        return code;
    }
}

bool isAsciiLetterOrDigit(QChar c)
{
    const ushort code = c.unicode();
    return (code >= '0' && code <= '9') || (code >= 'a' && code <= 'z') ||
           (code >= 'A' && code <= 'Z');
}

} // namespace

namespace StudentAccounts {

JournalClaim::~JournalClaim()
{
    release();
}

void JournalClaim::release()
{
    if (m_fd >= 0)
        ::close(m_fd); // ends the lock
    m_fd = -1;
}

JournalClaim::Outcome JournalClaim::acquire(const QString& journalPath)
{
    release();
    const QByteArray lockName =
        QFile::encodeName(QFileInfo(journalPath).absoluteFilePath() + u".lock"_s);
    int fd = ::open(lockName.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        fd = ::open(lockName.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Outcome::Unlocked;
    FileDescriptor lock(fd);
    while (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return Outcome::InUse;
        if (errno != EINTR)
            return Outcome::Unlocked;
    }
    m_fd = lock.release();
    return Outcome::Held;
}

std::optional<QString> copyCourseDatabase(const QString& courseDatabase, const QString& journal)
{
    const FileDescriptor in(
        ::open(QFile::encodeName(courseDatabase).constData(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0)
        return courseDatabase + u": "_s + errnoText(errno);
    removeLeftoverCopies(journal);
    QByteArray partial = QFile::encodeName(journal + u".XXXXXX.partial"_s);
    int error = 0;
    {
        const FileDescriptor out(::mkostemps(partial.data(), 8, O_CLOEXEC));
        if (out.get() < 0)
            return journal + u": "_s + errnoText(errno);
        // The journal is written to even when an installed course database is read-only.
        ::fchmod(out.get(), 0644);
        error = copyBytes(in.get(), out.get());
    }
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        if (error != 0)
            break;
        const QByteArray name = QFile::encodeName(journal + QLatin1String(suffix));
        if (::unlink(name.constData()) != 0 && errno != ENOENT)
            error = errno;
    }
    if (error == 0 && ::rename(partial.constData(), QFile::encodeName(journal).constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(partial.constData());
        return journal + u": "_s + errnoText(error);
    }
    return std::nullopt;
}

std::optional<QString> fillStudentRow(const QString& journal, const QString& studentId,
                                      const QString& fullName, const QString& firstName,
                                      const QString& storedPassword)
{
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(QFile::encodeName(journal).constData(), &raw,
                                       SQLITE_OPEN_READWRITE, nullptr);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> database(raw, sqlite3_close_v2);
    const auto failure = [&] {
        return journal + u": "_s + QString::fromUtf8(sqlite3_errmsg(database.get()));
    };
    if (opened != SQLITE_OK)
        return failure();
    sqlite3_busy_timeout(database.get(), 5000);
    // A fresh copy holds nothing of the student's yet; korilon too writes it unsynced.
    sqlite3_exec(database.get(), "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    // The course's one Student row holds every new student's defaults; korilon edits the first.
    if (sqlite3_prepare_v2(database.get(),
                           "UPDATE Student SET StudentID = ?1, Name = ?2, FirstName = ?3, "
                           "Password = ?4, OfferedHelp = '0,0,0,0', Inited = -1 "
                           "WHERE rowid = (SELECT MIN(rowid) FROM Student)",
                           -1, &statement, nullptr) != SQLITE_OK)
        return failure();
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> update(statement,
                                                                            sqlite3_finalize);
    int index = 1;
    for (const QString& text : {studentId, fullName, firstName, storedPassword}) {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(statement, index++, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(statement) != SQLITE_DONE)
        return failure();
    if (sqlite3_changes(database.get()) != 1)
        return journal + u": the journal holds no Student row"_s;
    return std::nullopt;
}

QString passwordKey(const QString& stored)
{
    const bool valid = stored.size() == 8 && std::all_of(stored.begin(), stored.end(), [](QChar c) {
                           return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
                       });
    return valid ? stored : u"Workshop"_s;
}

bool isValidPassword(const QString& password)
{
    return std::all_of(password.begin(), password.end(), isAsciiLetterOrDigit);
}

std::optional<QString> storedPassword(const QString& password, const QString& key)
{
    if (password.isEmpty())
        return QString();
    if (!isValidPassword(password) || key.size() != 8)
        return std::nullopt;
    // Each character rotated right within its byte by a shift the key word's letter gives, the
    // way korilon's password boxes scramble what is typed; then folded to one letter case.
    QByteArray input;
    for (qsizetype i = 0; i < password.size(); ++i) {
        const ushort code = password.at(i).unicode();
        const int shift = key.at(int((i + 1) % 8)).unicode() % 7 + 1;
        const int low = code & ((1 << shift) - 1);
        const int high = code & (256 - (1 << shift));
        const ushort scrambled = ushort((low << (8 - shift)) | (high >> shift));
        input.append(char(foldCode(scrambled) & 0xFF));
    }
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        return std::nullopt;
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, input.constData(), input.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return std::nullopt;
    return QString::fromLatin1(hash);
}

} // namespace StudentAccounts

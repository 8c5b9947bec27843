#include "SourceText.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Length of the well-formed UTF-8 sequence starting at text[i], or 0 when there is none there
// (a stray continuation byte, an overlong form, a surrogate, a value past U+10FFFF, a cut end).
int SequenceLength(const char* text, qsizetype size, qsizetype i)
{
    const auto byte = [&](qsizetype at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return 1;
    int length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (i + length > size || byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (int k = 2; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

QString Describe(const char* text, qsizetype i)
{
    const auto value = static_cast<unsigned char>(text[i]);
    if (value == 0)
        return QStringLiteral("a NUL character");
    const QString hex = QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    return QStringLiteral("the byte 0x%1, which is not UTF-8").arg(hex);
}

} // namespace

namespace SourceText {

bool ReadRegularFile(const QString& path, qint64 limit, QByteArray& bytes, QString& error)
{
    bytes.clear();
    const QByteArray name = QFile::encodeName(path);
    struct stat before
    {
    };
    if (::stat(name.constData(), &before) != 0) {
        error = QStringLiteral("cannot read %1: %2")
                    .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (!S_ISREG(before.st_mode)) {
        error = QStringLiteral("%1 is not a regular file; name a file").arg(path);
        return false;
    }
    // Not blocking: should the name have become a FIFO since, opening it must not wait.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = QStringLiteral("cannot read %1: %2")
                    .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat opened
    {
    };
    bool ok = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
    if (!ok)
        error = QStringLiteral("%1 is not a regular file; name a file").arg(path);
    else if (opened.st_size > limit)
        error = QStringLiteral("%1 has %2 bytes, more than the limit of %3")
                    .arg(path)
                    .arg(opened.st_size)
                    .arg(limit);
    ok = ok && opened.st_size <= limit;
    char buffer[65536];
    while (ok) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = QStringLiteral("cannot read %1: %2")
                        .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
            ok = false;
        } else if (got == 0) {
            break;
        } else if (bytes.size() + got > limit) { // it grew while we read
            error = QStringLiteral("%1 is larger than the limit of %2 bytes").arg(path).arg(limit);
            ok = false;
        } else {
            bytes.append(buffer, got);
        }
    }
    ::close(fd);
    if (!ok)
        bytes.clear();
    return ok;
}

int CheckUtf8(const QByteArray& text, int maxReports,
              const std::function<void(const SourceMark& at, const QString& problem)>& report)
{
    const char* data = text.constData();
    const qsizetype size = text.size();
    int reports = 0;
    SourceMark at{1, 1};
    for (qsizetype i = 0; i < size && reports < maxReports;) {
        const int length = data[i] == '\0' ? 0 : SequenceLength(data, size, i);
        if (length == 0) {
            report(at, Describe(data, i));
            ++reports;
            ++i;
            ++at.column;
            continue;
        }
        if (data[i] == '\n') {
            ++at.line;
            at.column = 1;
        } else {
            ++at.column;
        }
        i += length;
    }
    return reports;
}

QString FirstProblem(const std::string& text, int& offset)
{
    const qsizetype size = static_cast<qsizetype>(text.size());
    int characters = 0;
    for (qsizetype i = 0; i < size; ++characters) {
        const int length =
            text[static_cast<size_t>(i)] == '\0' ? 0 : SequenceLength(text.data(), size, i);
        if (length == 0) {
            offset = characters;
            return Describe(text.data(), i);
        }
        i += length;
    }
    offset = 0;
    return {};
}

} // namespace SourceText

#include "common/RegistryFile.h"

#include "common/ErrorLog.h"
#include "common/Services.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString LocalRoot = QStringLiteral("HKEY_LOCAL_MACHINE");
const QChar KeySeparator = QLatin1Char('\\');

// Closes a file descriptor when it goes out of scope.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }

private:
    int m_fd;
};

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool IsBelow(const QString& path, const QString& key)
{
    if (key.isEmpty())
        return !path.isEmpty();
    return path.size() > key.size() + 1 && path.at(key.size()) == KeySeparator &&
           path.startsWith(key, Qt::CaseInsensitive);
}

QString NormalizeKey(QString key)
{
    while (key.endsWith(KeySeparator))
        key.chop(1);
    while (key.startsWith(KeySeparator))
        key.remove(0, 1);
    return key;
}

// The system registry orders sub-keys by their upper-case names.
void SortSystemOrder(QStringList& names)
{
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.toUpper() < b.toUpper(); });
}

std::optional<QString> DecodeUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    if (decoder.hasError() || text.contains(QChar(0)))
        return std::nullopt;
    return text;
}

// Reads a quoted string starting at text[pos] == '"'; pos ends after the closing quote.
std::optional<QString> ReadQuoted(const QString& text, qsizetype& pos)
{
    QString out;
    for (++pos; pos < text.size(); ++pos) {
        const QChar c = text.at(pos);
        if (c == QLatin1Char('"')) {
            ++pos;
            return out;
        }
        if (c == QLatin1Char('\\')) {
            if (++pos >= text.size())
                return std::nullopt;
            // A hand-edited unknown escape such as "C:\dir" keeps its backslash.
            if (text.at(pos) != QLatin1Char('\\') && text.at(pos) != QLatin1Char('"'))
                out += QLatin1Char('\\');
        }
        out += text.at(pos);
    }
    return std::nullopt;
}

QString Quote(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('"');
}

QByteArray SectionHeader(const QString& key)
{
    const QString path = key.isEmpty() ? LocalRoot : LocalRoot + KeySeparator + key;
    return (QLatin1Char('[') + path + QLatin1Char(']')).toUtf8();
}

bool IsBlank(const RegistryFile::Entry& entry)
{
    return !entry.isString && !entry.isNamed && entry.raw.trimmed().isEmpty();
}

// The parser's state while it walks the lines of one file.
class Parser
{
public:
    explicit Parser(RegistryFile::Document& document) : m_doc(document) {}

    void Line(const QByteArray& raw, int number)
    {
        if (m_continuing) {
            m_continuing = raw.endsWith('\\');
            Last().raw += '\n' + raw;
            return;
        }
        const std::optional<QString> decoded = DecodeUtf8(raw);
        if (!decoded)
            return Unreadable(raw, number);
        const QString text = decoded->trimmed();
        if (text.isEmpty() || text.startsWith(QLatin1Char(';')))
            return Keep(raw);
        if (text.startsWith(QLatin1Char('[')))
            return SectionLine(raw, text, number);
        if (text.startsWith(QLatin1Char('"')) && m_section)
            return ValueLine(raw, text, number);
        if (text.startsWith(QLatin1String("@=")) && m_section)
            return Keep(raw);
        Unreadable(raw, number);
    }

private:
    RegistryFile::Entry& Last() { return m_doc.sections.back().entries.back(); }

    void Keep(const QByteArray& raw, const QString& name = {})
    {
        RegistryFile::Entry entry;
        entry.raw = raw;
        entry.name = name;
        entry.isNamed = !name.isEmpty();
        if (m_section)
            m_doc.sections.back().entries.append(entry);
        else
            m_doc.preamble.append(raw);
    }

    void Unreadable(const QByteArray& raw, int number)
    {
        MarkUnreadable(raw, number);
        Keep(raw);
    }

    void SectionLine(const QByteArray& raw, const QString& text, int number)
    {
        RegistryFile::Section section;
        section.header = raw;
        section.local = false;
        m_doc.sections.append(section);
        m_section = true;
        // A broken section line still ends the section before it: its values belong to no key.
        if (!text.endsWith(QLatin1Char(']')))
            return MarkUnreadable(raw, number);
        const QString path = text.mid(1, text.size() - 2).trimmed();
        if (!path.startsWith(LocalRoot, Qt::CaseInsensitive))
            return; // another root: kept, not ours to read
        const QString rest = path.mid(LocalRoot.size());
        if (rest.isEmpty() || rest == KeySeparator)
            return SetLocal({});
        if (!rest.startsWith(KeySeparator))
            return; // HKEY_LOCAL_MACHINEX, another root
        if (!RegistryFile::IsValidKeyPath(rest.mid(1)))
            return MarkUnreadable(raw, number);
        SetLocal(rest.mid(1));
    }

    void SetLocal(const QString& key)
    {
        m_doc.sections.back().key = key;
        m_doc.sections.back().local = true;
    }

    void MarkUnreadable(const QByteArray& raw, int number)
    {
        m_doc.unreadableLines.append(number);
        m_doc.unreadableDigest += raw + '\n';
    }

    void ValueLine(const QByteArray& raw, const QString& text, int number)
    {
        qsizetype pos = 0;
        const std::optional<QString> name = ReadQuoted(text, pos);
        if (!name || pos >= text.size() || text.at(pos) != QLatin1Char('='))
            return Unreadable(raw, number);
        if (!m_doc.sections.back().local) {
            // Nobody reads it, so it goes back into the file exactly as it came.
            Keep(raw, name->isEmpty() ? QStringLiteral("@") : *name);
            m_continuing = raw.endsWith('\\');
            return;
        }
        ++pos;
        if (pos < text.size() && text.at(pos) == QLatin1Char('"')) {
            const std::optional<QString> value = ReadQuoted(text, pos);
            if (!value || pos != text.size())
                return Unreadable(raw, number);
            RegistryFile::Entry entry;
            entry.name = *name;
            entry.value = *value;
            entry.isString = true;
            entry.isNamed = true;
            m_doc.sections.back().entries.append(entry);
            return;
        }
        // A value of another type (dword:, hex:...), possibly continued on following lines.
        Keep(raw, name->isEmpty() ? QStringLiteral("@") : *name);
        m_continuing = raw.endsWith('\\');
    }

    RegistryFile::Document& m_doc;
    bool m_section = false;
    bool m_continuing = false;
};

QList<RegistryFile::Section*> SectionsOf(RegistryFile::Document& doc, const QString& key)
{
    QList<RegistryFile::Section*> found;
    for (RegistryFile::Section& section : doc.sections) {
        if (section.local && SameName(section.key, key))
            found.append(&section);
    }
    return found;
}

bool Exists(const RegistryFile::Document& doc, const QString& key)
{
    if (key.isEmpty())
        return true;
    return std::any_of(doc.sections.begin(), doc.sections.end(), [&](const auto& section) {
        return section.local && (SameName(section.key, key) || IsBelow(section.key, key));
    });
}

QStringList SubKeys(const RegistryFile::Document& doc, const QString& key)
{
    QStringList names;
    const qsizetype skip = key.isEmpty() ? 0 : key.size() + 1;
    for (const RegistryFile::Section& section : doc.sections) {
        if (!section.local || !IsBelow(section.key, key))
            continue;
        const QString child = section.key.mid(skip).section(KeySeparator, 0, 0);
        const bool known = std::any_of(names.begin(), names.end(),
                                       [&](const QString& name) { return SameName(name, child); });
        if (!known && !child.isEmpty())
            names.append(child);
    }
    SortSystemOrder(names);
    return names;
}

RegistryFile::Section& AppendSection(RegistryFile::Document& doc, const QString& key)
{
    const auto endsBlank = [&] {
        if (doc.sections.isEmpty())
            return !doc.preamble.isEmpty() && doc.preamble.back().trimmed().isEmpty();
        const auto& entries = doc.sections.back().entries;
        return !entries.isEmpty() && IsBlank(entries.back());
    };
    if (!endsBlank()) {
        if (doc.sections.isEmpty())
            doc.preamble.append(QByteArray());
        else
            doc.sections.back().entries.append(RegistryFile::Entry{});
    }
    RegistryFile::Section section;
    section.key = key;
    section.header = SectionHeader(key);
    doc.sections.append(section);
    return doc.sections.back();
}

// Writing a value changes nothing when the key's sections hold it as a string under one entry
// of that very name (no duplicate, no other spelling of the name).
bool HoldsValue(const QList<RegistryFile::Section*>& sections, const QString& name,
                const QString& value)
{
    const RegistryFile::Entry* only = nullptr;
    for (const RegistryFile::Section* section : sections) {
        for (const RegistryFile::Entry& entry : section->entries) {
            if (!entry.isNamed || !SameName(entry.name, name))
                continue;
            if (only)
                return false;
            only = &entry;
        }
    }
    return only && only->isString && only->name == name && only->value == value;
}

// Gives whether the document changed: writing the value an entry already holds changes nothing.
// Duplicates of the name go, and the one line left stands where the last of them stood, the one
// every reader took.
bool PutValue(RegistryFile::Document& doc, const QString& key, const QString& name,
              const QString& value)
{
    const RegistryFile::Entry wanted{name, value, {}, true, true};
    const QList<RegistryFile::Section*> sections = SectionsOf(doc, key);
    if (HoldsValue(sections, name, value))
        return false;
    QList<std::pair<RegistryFile::Section*, qsizetype>> found;
    for (RegistryFile::Section* section : sections) {
        for (qsizetype i = 0; i < section->entries.size(); ++i) {
            const RegistryFile::Entry& entry = section->entries.at(i);
            if (entry.isNamed && SameName(entry.name, name))
                found.append({section, i});
        }
    }
    if (!found.isEmpty()) {
        RegistryFile::Entry& last = found.back().first->entries[found.back().second];
        last = wanted;
        for (qsizetype k = found.size() - 2; k >= 0; --k)
            found[k].first->entries.removeAt(found[k].second);
        return true;
    }
    RegistryFile::Section& section =
        sections.isEmpty() ? AppendSection(doc, key) : *sections.back();
    qsizetype at = section.entries.size();
    while (at > 0 && IsBlank(section.entries.at(at - 1)))
        --at;
    section.entries.insert(at, wanted);
    return true;
}

bool HasControlCharacter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control;
    });
}

long OpenErrorCode(int error)
{
    return error == EACCES || error == EROFS || error == EPERM ? RegCode::AccessDenied
                                                               : RegCode::CantWrite;
}

// Where a write goes: a symbolic link is followed to its target, so that a link an
// administrator made stays a link.
QString WriteTarget(const QString& path)
{
    QFileInfo info(path);
    for (int hops = 0; info.isSymLink() && hops < 40; ++hops)
        info = QFileInfo(info.symLinkTarget());
    return info.absoluteFilePath();
}

// Whether this user may change the file: its permissions, and for root at least one write bit,
// since a file made read-only for everyone is an administrator's decision.
bool MayWrite(const QByteArray& path, const struct stat& info)
{
    return ::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) == 0 &&
           (info.st_mode & 0222) != 0;
}

} // namespace

RegistryFile::RegistryFile(QString path) : m_path(std::move(path))
{
}

QString RegistryFile::DefaultPath()
{
    const QString explicitPath = qEnvironmentVariable("KORILO_REGISTRY");
    if (!explicitPath.isEmpty())
        return explicitPath;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/korilo/registry.reg");
}

RegistryFile::Document RegistryFile::Parse(const QByteArray& data)
{
    Document document;
    QList<QByteArray> lines = data.split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    Parser parser(document);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        if (i == 0 && line.startsWith("\xEF\xBB\xBF"))
            line.remove(0, 3);
        if (i == 0 && line.trimmed() == "REGEDIT4")
            continue;
        parser.Line(line, int(i + 1));
    }
    return document;
}

QByteArray RegistryFile::Serialize(const Document& document)
{
    QByteArray out = "REGEDIT4\n";
    for (const QByteArray& line : document.preamble)
        out += line + '\n';
    for (const Section& section : document.sections) {
        out += section.header + '\n';
        for (const Entry& entry : section.entries) {
            if (entry.isString)
                out += (Quote(entry.name) + QLatin1Char('=') + Quote(entry.value)).toUtf8();
            else
                out += entry.raw;
            out += '\n';
        }
    }
    return out;
}

namespace {

// Reads a whole regular file from an open descriptor. A device, FIFO or directory is not a
// registry file and a file beyond the size limit is not one we wrote: both are refused rather
// than read forever.
long ReadWhole(int fd, const struct stat& info, QByteArray& data)
{
    if (!S_ISREG(info.st_mode) || info.st_size > RegLimit::FileBytes)
        return RegCode::CantRead;
    data.reserve(qsizetype(info.st_size));
    char buffer[65536];
    for (off_t offset = 0;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return RegCode::CantRead;
        if (got == 0)
            return RegCode::Success;
        if (data.size() + got > RegLimit::FileBytes)
            return RegCode::CantRead;
        data.append(buffer, got);
        offset += got;
    }
}

} // namespace

long RegistryFile::ReadFile(Document& document, Signature& signature) const
{
    // Non-blocking, so that a FIFO put in the file's place cannot hang the program in open().
    const FileDescriptor fd(
        ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno != ENOENT)
            return RegCode::CantRead;
        document = Document{};
        signature = Signature{};
        return RegCode::Success;
    }
    return ReadLocked(fd.get(), document, signature);
}

long RegistryFile::ReadLocked(int fd, Document& document, Signature& signature) const
{
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0)
        return RegCode::CantRead;
    QByteArray data;
    if (const long result = ReadWhole(fd, info, data); result != RegCode::Success)
        return result;
    signature = Signature{true, info.st_dev, info.st_ino, info.st_size,
                          qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
    document = Parse(data);
    return RegCode::Success;
}

void RegistryFile::ReportUnreadable(const Document& document)
{
    if (document.unreadableLines.isEmpty() || !Services::Exists())
        return;
    const QByteArray digest =
        QCryptographicHash::hash(document.unreadableDigest, QCryptographicHash::Sha1);
    if (digest == m_reportedDigest)
        return;
    m_reportedDigest = digest;
    DebugMessage(QStringLiteral("Registry file %1: %2 unreadable line(s) skipped and kept as "
                                "they are, the first at line %3.")
                     .arg(m_path)
                     .arg(document.unreadableLines.size())
                     .arg(document.unreadableLines.first()));
}

RegistryFile::ReadScope::ReadScope(RegistryFile& file) : m_file(file)
{
    ++m_file.m_readScopes;
}

RegistryFile::ReadScope::~ReadScope()
{
    if (--m_file.m_readScopes == 0)
        m_file.m_lookedInScope = false;
}

long RegistryFile::Load()
{
    if (m_readScopes > 0 && m_lookedInScope)
        return RegCode::Success;
    const long result = LoadChanges();
    m_lookedInScope = m_readScopes > 0 && result == RegCode::Success;
    return result;
}

long RegistryFile::LoadChanges()
{
    struct stat info
    {
    };
    Signature current;
    if (::stat(QFile::encodeName(m_path).constData(), &info) == 0)
        current = Signature{true, info.st_dev, info.st_ino, info.st_size,
                            qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
    else if (errno != ENOENT)
        return RegCode::CantRead;
    if (m_loaded && current == m_signature)
        return RegCode::Success;
    Document document;
    Signature signature;
    const long result = ReadFile(document, signature);
    if (result != RegCode::Success)
        return result;
    Replace(std::move(document), signature);
    return RegCode::Success;
}

void RegistryFile::Replace(Document document, const Signature& signature)
{
    m_document = std::move(document);
    m_index.reset();
    m_signature = signature;
    m_loaded = true;
    ReportUnreadable(m_document);
}

int RegistryFile::KeyIndex::Find(const QString& key) const
{
    int node = 0;
    if (key.isEmpty())
        return node;
    for (const QStringView part : QStringView(key).split(KeySeparator)) {
        const auto child = nodes[size_t(node)].children.constFind(part.toString().toCaseFolded());
        if (child == nodes[size_t(node)].children.cend())
            return -1;
        node = child.value();
    }
    return node;
}

const RegistryFile::KeyIndex& RegistryFile::Index()
{
    if (m_index)
        return *m_index;
    KeyIndex index;
    index.nodes.emplace_back();
    QList<QString> names{QString()}; // node -> its name as first spelled
    for (qsizetype i = 0; i < m_document.sections.size(); ++i) {
        const Section& section = m_document.sections.at(i);
        if (!section.local)
            continue;
        int node = 0;
        if (!section.key.isEmpty()) {
            for (const QStringView part : QStringView(section.key).split(KeySeparator)) {
                const QString folded = part.toString().toCaseFolded();
                const auto child = index.nodes[size_t(node)].children.constFind(folded);
                if (child != index.nodes[size_t(node)].children.cend()) {
                    node = child.value();
                    continue;
                }
                const int added = int(index.nodes.size());
                index.nodes.emplace_back();
                names.append(part.toString());
                index.nodes[size_t(node)].children.insert(folded, added);
                node = added;
            }
        }
        index.nodes[size_t(node)].sections.append(int(i));
    }
    for (KeyNode& node : index.nodes) {
        for (const int child : std::as_const(node.children))
            node.subKeys.append(names.at(child));
        SortSystemOrder(node.subKeys);
    }
    m_index = std::move(index);
    return *m_index;
}

QList<RegistryFile::Section*> RegistryFile::IndexedSections(const QString& key)
{
    QList<Section*> found;
    const KeyIndex& index = Index();
    const int node = index.Find(key);
    if (node < 0)
        return found;
    for (int i : index.nodes[size_t(node)].sections)
        found.append(&m_document.sections[i]);
    return found;
}

long RegistryFile::WriteAtomically(const Document& document, const QString& target, int lockedFile,
                                   Signature& signature) const
{
    struct stat original
    {
    };
    if (::fstat(lockedFile, &original) != 0)
        return RegCode::CantWrite;
    const QByteArray data = Serialize(document);
    QByteArray temp = QFile::encodeName(target + QStringLiteral(".XXXXXX"));
    const FileDescriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (!fd.valid())
        return OpenErrorCode(errno);
    const auto fail = [&](long code) {
        ::unlink(temp.constData());
        return code;
    };
    // The new file is the old one with other contents: same mode (a private file stays
    // private), same owner and group where this user may give them.
    if (::fchown(fd.get(), original.st_uid, original.st_gid) != 0)
        (void)!::fchown(fd.get(), uid_t(-1), original.st_gid);
    if (::fchmod(fd.get(), original.st_mode & 07777) != 0)
        return fail(RegCode::CantWrite);
    for (qsizetype written = 0; written < data.size();) {
        const ssize_t put = ::write(fd.get(), data.constData() + written, data.size() - written);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return fail(RegCode::CantWrite);
        written += put;
    }
    if (::fsync(fd.get()) != 0)
        return fail(RegCode::CantWrite);
    struct stat info
    {
    };
    if (::fstat(fd.get(), &info) != 0)
        return fail(RegCode::CantWrite);
    if (::rename(temp.constData(), QFile::encodeName(target).constData()) != 0)
        return fail(RegCode::CantWrite);
    const FileDescriptor dir(::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                                    O_RDONLY | O_CLOEXEC));
    if (dir.valid())
        ::fsync(dir.get());
    signature = Signature{true, info.st_dev, info.st_ino, info.st_size,
                          qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
    return RegCode::Success;
}

long RegistryFile::Modify(const std::function<long(Document&, bool& changed)>& change)
{
    const QString target = WriteTarget(m_path);
    const QByteArray targetName = QFile::encodeName(target);
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return RegCode::AccessDenied;
    for (;;) {
        // The lock is on the file itself, so whoever may read the registry can take it: a lock
        // file made by the first user would shut out every other one.
        bool createdHere = false;
        int opened = ::open(targetName.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (opened < 0 && errno == ENOENT) {
            opened = ::open(targetName.constData(),
                            O_RDONLY | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, 0644);
            createdHere = opened >= 0;
            if (opened < 0 && errno == EEXIST)
                continue;
        }
        const FileDescriptor file(opened);
        if (!file.valid())
            return OpenErrorCode(errno);
        struct stat locked
        {
        };
        if (::fstat(file.get(), &locked) != 0 || !S_ISREG(locked.st_mode))
            return RegCode::CantRead; // not a registry file: it cannot be read, so not changed
        while (::flock(file.get(), LOCK_EX) != 0) {
            if (errno != EINTR)
                return RegCode::CantWrite;
        }
        // Another writer may have renamed a new file into place while we waited: lock that one.
        struct stat current
        {
        };
        if (::stat(targetName.constData(), &current) != 0 || current.st_ino != locked.st_ino ||
            current.st_dev != locked.st_dev)
            continue;
        if (!MayWrite(targetName, current))
            return RegCode::AccessDenied;
        return ModifyLocked(file.get(), target, createdHere, change);
    }
}

long RegistryFile::ModifyLocked(int lockedFile, const QString& target, bool createdHere,
                                const std::function<long(Document&, bool& changed)>& change)
{
    // Under the lock the file on disk is the truth: another program may have changed it.
    Document document;
    Signature signature;
    long result = ReadLocked(lockedFile, document, signature);
    if (result != RegCode::Success)
        return result;
    bool changed = false;
    result = change(document, changed);
    if (changed) {
        const long written = WriteAtomically(document, target, lockedFile, signature);
        if (written != RegCode::Success)
            return written;
    } else if (createdHere) {
        ::unlink(QFile::encodeName(target).constData()); // made only to be locked
        signature = Signature{};
    }
    Replace(std::move(document), signature);
    return result; // the lock is released when its descriptor closes
}

bool RegistryFile::IsValidKeyName(const QString& name)
{
    return !name.isEmpty() && name.size() <= RegLimit::KeyNameChars &&
           !name.contains(KeySeparator) && !HasControlCharacter(name);
}

bool RegistryFile::IsValidKeyPath(const QString& key)
{
    if (key.isEmpty())
        return true; // HKEY_LOCAL_MACHINE itself
    if (key.count(KeySeparator) >= RegLimit::KeyDepth)
        return false;
    const QList<QStringView> parts = QStringView(key).split(KeySeparator);
    return std::all_of(parts.begin(), parts.end(),
                       [](QStringView part) { return IsValidKeyName(part.toString()); });
}

long RegistryFile::KeyExists(const QString& key, bool& exists)
{
    exists = false;
    const long result = Load();
    if (result == RegCode::Success)
        exists = Index().Find(NormalizeKey(key)) >= 0;
    return result;
}

long RegistryFile::CreateKey(const QString& key, bool& created)
{
    return CreateKeyWithValues(key, {}, created);
}

long RegistryFile::CreateKeyWithValues(const QString& key,
                                       const QList<std::pair<QString, QString>>& values,
                                       bool& created)
{
    created = false;
    const QString path = NormalizeKey(key);
    // A broken name would write a section line that reads as another key, or as none.
    if (!IsValidKeyPath(path))
        return RegCode::InvalidParameter;
    for (const auto& [name, value] : values) {
        if (!IsValidValue(name, value))
            return RegCode::InvalidParameter;
    }
    const long loaded = Load();
    if (loaded == RegCode::Success && Index().Find(path) >= 0)
        return RegCode::Success;
    return Modify([&](Document& doc, bool& changed) {
        if (Exists(doc, path))
            return RegCode::Success; // another program made it a moment ago
        AppendSection(doc, path);
        for (const auto& [name, value] : values)
            PutValue(doc, path, name, value);
        created = changed = true;
        return RegCode::Success;
    });
}

long RegistryFile::QueryValue(const QString& key, const QString& name, QString& value,
                              int bufferBytes)
{
    value.clear();
    const long loaded = Load();
    if (loaded != RegCode::Success)
        return loaded;
    const QString path = NormalizeKey(key);
    if (Index().Find(path) < 0)
        return RegCode::FileNotFound;
    // The last of two values of the same name counts.
    const QList<Section*> sections = IndexedSections(path);
    for (auto it = sections.rbegin(); it != sections.rend(); ++it) {
        const auto& entries = (*it)->entries;
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            if (!entry->isNamed || !SameName(entry->name, name))
                continue;
            const QString text = entry->isString ? entry->value : QString::fromUtf8(entry->raw);
            if (text.toUtf8().size() + 1 > bufferBytes)
                return RegCode::MoreData;
            value = text;
            return RegCode::Success;
        }
    }
    return RegCode::FileNotFound;
}

bool RegistryFile::IsValidValue(const QString& name, const QString& value)
{
    const auto isControl = [](QChar c) { return c.unicode() < 0x20; };
    // A line break inside a value would end its line and could forge other entries.
    return name.size() <= RegLimit::ValueNameChars &&
           std::none_of(value.begin(), value.end(), isControl) &&
           std::none_of(name.begin(), name.end(), isControl);
}

long RegistryFile::SetValue(const QString& key, const QString& name, const QString& value)
{
    const QString path = NormalizeKey(key);
    if (!IsValidValue(name, value) || !IsValidKeyPath(path))
        return RegCode::InvalidParameter;
    // Start-up writes many settings unchanged: what the file holds now needs neither the lock
    // nor a write. The file is looked at afresh even inside a ReadScope, lest another program's
    // newer value stand.
    if (LoadChanges() == RegCode::Success && HoldsValue(IndexedSections(path), name, value))
        return RegCode::Success;
    return Modify([&](Document& doc, bool& changed) {
        // Each real write syncs the file to disk.
        changed = PutValue(doc, path, name, value);
        return RegCode::Success;
    });
}

long RegistryFile::EnumSubKey(const QString& key, int index, QString& name, int bufferChars)
{
    name.clear();
    const long loaded = Load();
    if (loaded != RegCode::Success)
        return loaded;
    const KeyIndex& keys = Index();
    const int node = keys.Find(NormalizeKey(key));
    if (node < 0)
        return RegCode::FileNotFound;
    // A reference into the index: enumerating one by one must not copy or sort the list again.
    const QStringList& names = keys.nodes[size_t(node)].subKeys;
    if (index < 0 || index >= names.size())
        return RegCode::NoMoreItems;
    if (names.at(index).size() >= bufferChars)
        return RegCode::MoreData;
    name = names.at(index);
    return RegCode::Success;
}

long RegistryFile::DeleteKey(const QString& parent, const QString& subKey)
{
    const QString parentPath = NormalizeKey(parent);
    const QString child = NormalizeKey(subKey);
    if (child.isEmpty())
        return RegCode::InvalidParameter;
    const QString path = parentPath.isEmpty() ? child : parentPath + KeySeparator + child;
    return Modify([&](Document& doc, bool& changed) {
        if (!Exists(doc, parentPath) || !Exists(doc, path))
            return RegCode::FileNotFound;
        if (!SubKeys(doc, path).isEmpty())
            return RegCode::AccessDenied; // as the system does: sub-keys go first
        // The parent stays, even when this key was all that made it exist.
        if (SectionsOf(doc, parentPath).isEmpty() && !parentPath.isEmpty())
            AppendSection(doc, parentPath);
        doc.sections.removeIf(
            [&](const Section& section) { return section.local && SameName(section.key, path); });
        changed = true;
        return RegCode::Success;
    });
}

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

QString Folded(const QString& key)
{
    return key.toCaseFolded();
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
        m_doc.unreadableLines.append(number);
        m_doc.unreadableDigest += raw + '\n';
        Keep(raw);
    }

    void SectionLine(const QByteArray& raw, const QString& text, int number)
    {
        if (!text.endsWith(QLatin1Char(']')))
            return Unreadable(raw, number);
        const QString path = text.mid(1, text.size() - 2).trimmed();
        RegistryFile::Section section;
        section.header = raw;
        if (SameName(path, LocalRoot)) {
            section.key.clear();
        } else if (path.startsWith(LocalRoot + KeySeparator, Qt::CaseInsensitive)) {
            section.key = NormalizeKey(path.mid(LocalRoot.size() + 1));
        } else {
            section.local = false;
        }
        m_doc.sections.append(section);
        m_section = true;
    }

    void ValueLine(const QByteArray& raw, const QString& text, int number)
    {
        qsizetype pos = 0;
        const std::optional<QString> name = ReadQuoted(text, pos);
        if (!name || pos >= text.size() || text.at(pos) != QLatin1Char('='))
            return Unreadable(raw, number);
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

// Gives whether the document changed: writing the value an entry already holds changes nothing.
bool PutValue(RegistryFile::Document& doc, const QString& key, const QString& name,
              const QString& value)
{
    const QList<RegistryFile::Section*> sections = SectionsOf(doc, key);
    for (auto it = sections.rbegin(); it != sections.rend(); ++it) {
        for (RegistryFile::Entry& entry : (*it)->entries) {
            if (entry.isNamed && SameName(entry.name, name)) {
                if (entry.isString && entry.name == name && entry.value == value)
                    return false;
                entry = RegistryFile::Entry{name, value, {}, true, true};
                return true;
            }
        }
    }
    RegistryFile::Section& section =
        sections.isEmpty() ? AppendSection(doc, key) : *sections.back();
    qsizetype at = section.entries.size();
    while (at > 0 && IsBlank(section.entries.at(at - 1)))
        --at;
    section.entries.insert(at, RegistryFile::Entry{name, value, {}, true, true});
    return true;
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

long RegistryFile::ReadFile(Document& document, Signature& signature) const
{
    const FileDescriptor fd(::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno != ENOENT)
            return RegCode::CantRead;
        document = Document{};
        signature = Signature{};
        return RegCode::Success;
    }
    struct stat info
    {
    };
    if (::fstat(fd.get(), &info) != 0)
        return RegCode::CantRead;
    QByteArray data;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return RegCode::CantRead;
        if (got == 0)
            break;
        data.append(buffer, got);
    }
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

long RegistryFile::Load()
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

const RegistryFile::KeyIndex& RegistryFile::Index()
{
    if (m_index)
        return *m_index;
    KeyIndex index;
    index.existing.insert(QString());
    QHash<QString, QHash<QString, QString>> children; // folded parent -> folded child -> name
    for (qsizetype i = 0; i < m_document.sections.size(); ++i) {
        const Section& section = m_document.sections.at(i);
        if (!section.local)
            continue;
        const QString key = Folded(section.key);
        index.sections[key].append(int(i));
        const QStringList parts = section.key.split(KeySeparator);
        QString parent;
        for (const QString& part : parts) {
            if (part.isEmpty())
                break;
            QHash<QString, QString>& known = children[parent];
            const QString child = Folded(part);
            if (!known.contains(child))
                known.insert(child, part);
            parent = parent.isEmpty() ? child : parent + KeySeparator + child;
            index.existing.insert(parent);
        }
    }
    for (auto it = children.cbegin(); it != children.cend(); ++it) {
        QStringList names = it.value().values();
        SortSystemOrder(names);
        index.subKeys.insert(it.key(), names);
    }
    m_index = std::move(index);
    return *m_index;
}

QList<RegistryFile::Section*> RegistryFile::IndexedSections(const QString& key)
{
    QList<Section*> found;
    for (int i : Index().sections.value(Folded(key)))
        found.append(&m_document.sections[i]);
    return found;
}

long RegistryFile::WriteAtomically(const Document& document, Signature& signature) const
{
    const QFileInfo target(m_path);
    const QByteArray data = Serialize(document);
    QByteArray temp = QFile::encodeName(m_path + QStringLiteral(".XXXXXX"));
    const FileDescriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (!fd.valid())
        return errno == EACCES || errno == EROFS ? RegCode::AccessDenied : RegCode::CantWrite;
    const auto fail = [&](long code) {
        ::unlink(temp.constData());
        return code;
    };
    ::fchmod(fd.get(), 0644);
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
    if (::rename(temp.constData(), QFile::encodeName(m_path).constData()) != 0)
        return fail(RegCode::CantWrite);
    const FileDescriptor dir(
        ::open(QFile::encodeName(target.absolutePath()).constData(), O_RDONLY | O_CLOEXEC));
    if (dir.valid())
        ::fsync(dir.get());
    signature = Signature{true, info.st_dev, info.st_ino, info.st_size,
                          qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
    return RegCode::Success;
}

long RegistryFile::Modify(const std::function<long(Document&, bool& changed)>& change)
{
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return RegCode::AccessDenied;
    const FileDescriptor lock(
        ::open(QFile::encodeName(m_path + QStringLiteral(".lock")).constData(),
               O_RDWR | O_CREAT | O_CLOEXEC, 0644));
    if (!lock.valid())
        return RegCode::AccessDenied;
    while (::flock(lock.get(), LOCK_EX) != 0) {
        if (errno != EINTR)
            return RegCode::CantWrite;
    }
    // Under the lock the file on disk is the truth: another program may have changed it.
    Document document;
    Signature signature;
    long result = ReadFile(document, signature);
    if (result != RegCode::Success)
        return result;
    bool changed = false;
    result = change(document, changed);
    if (changed) {
        const long written = WriteAtomically(document, signature);
        if (written != RegCode::Success)
            return written;
    }
    Replace(std::move(document), signature);
    return result; // the lock is released when its descriptor closes
}

long RegistryFile::KeyExists(const QString& key, bool& exists)
{
    exists = false;
    const long result = Load();
    if (result == RegCode::Success)
        exists = Index().existing.contains(Folded(NormalizeKey(key)));
    return result;
}

long RegistryFile::CreateKey(const QString& key, bool& created)
{
    created = false;
    const QString path = NormalizeKey(key);
    const long loaded = Load();
    if (loaded == RegCode::Success && Index().existing.contains(Folded(path)))
        return RegCode::Success;
    return Modify([&](Document& doc, bool& changed) {
        if (!Exists(doc, path)) {
            AppendSection(doc, path);
            created = changed = true;
        }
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
    if (!Index().existing.contains(Folded(path)))
        return RegCode::FileNotFound;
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

long RegistryFile::SetValue(const QString& key, const QString& name, const QString& value)
{
    const auto isControl = [](QChar c) { return c.unicode() < 0x20; };
    // A line break inside a value would end its line and could forge other entries.
    if (std::any_of(value.begin(), value.end(), isControl) ||
        std::any_of(name.begin(), name.end(), isControl))
        return RegCode::InvalidParameter;
    const QString path = NormalizeKey(key);
    return Modify([&](Document& doc, bool& changed) {
        // Start-up writes many settings unchanged; each real write syncs the file to disk.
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
    const QString path = Folded(NormalizeKey(key));
    const KeyIndex& keys = Index();
    if (!keys.existing.contains(path))
        return RegCode::FileNotFound;
    // A reference into the index: enumerating one by one must not copy or sort the list again.
    const auto found = keys.subKeys.constFind(path);
    if (found == keys.subKeys.cend())
        return RegCode::NoMoreItems;
    const QStringList& names = found.value();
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

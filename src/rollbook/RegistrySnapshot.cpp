#include "RegistrySnapshot.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString rootName = u"HKEY_LOCAL_MACHINE"_s;
constexpr QChar separator = u'\\';
constexpr QChar quote = u'"';
// The system registry's limits, which korilon's registry store keeps too: a section line beyond
// them is read as broken.
constexpr qsizetype maxKeyNameChars = 255;
constexpr qsizetype maxKeyDepth = 512;
constexpr qint64 maxFileBytes = 64 << 20;

bool isKeyName(QStringView name)
{
    return !name.isEmpty() && name.size() <= maxKeyNameChars &&
           std::none_of(name.begin(), name.end(), [](QChar c) {
               return c.unicode() < 0x20 || c.unicode() == 0x7f ||
                      c.category() == QChar::Other_Control;
           });
}

// Empty components would let "Students\" + "" open the roster key itself; no such key exists.
std::optional<QStringList> splitKeyPath(QStringView keyPath)
{
    if (keyPath.startsWith(separator))
        keyPath = keyPath.mid(1);
    if (keyPath.isEmpty())
        return QStringList();
    if (keyPath.count(separator) >= maxKeyDepth)
        return std::nullopt;
    QStringList components;
    for (const QStringView component : keyPath.split(separator)) {
        if (!isKeyName(component))
            return std::nullopt;
        components.append(component.toString());
    }
    return components;
}

// "[HKEY_LOCAL_MACHINE\A\B]" -> {A, B}; other roots and broken lines give nothing: they start a
// section whose values belong to no key.
std::optional<QStringList> parseSectionLine(QStringView line)
{
    if (!line.endsWith(u']'))
        return std::nullopt;
    const QStringView path = line.mid(1, line.size() - 2).trimmed();
    if (!path.startsWith(rootName, Qt::CaseInsensitive))
        return std::nullopt;
    const QStringView rest = path.mid(rootName.size());
    if (!rest.isEmpty() && !rest.startsWith(separator))
        return std::nullopt;
    return splitKeyPath(rest);
}

// Reads a quoted string at pos and leaves pos after its closing quote.
std::optional<QString> readQuoted(QStringView line, qsizetype& pos)
{
    if (pos >= line.size() || line[pos] != quote)
        return std::nullopt;
    QString text;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == quote) {
            ++pos;
            return text;
        }
        if (c == separator) {
            if (++pos >= line.size())
                return std::nullopt;
            // A hand-edited unknown escape such as "C:\dir" keeps its backslash.
            if (line[pos] != separator && line[pos] != quote)
                text.append(separator);
        }
        text.append(line[pos]);
    }
    return std::nullopt;
}

// "\"Name\"=\"value\"" -> {Name, value}; typed values (dword:, hex:) are not strings and give
// nothing.
std::optional<std::pair<QString, QString>> parseValueLine(QStringView line)
{
    qsizetype pos = 0;
    const std::optional<QString> name = readQuoted(line, pos);
    if (!name || pos >= line.size() || line[pos] != u'=')
        return std::nullopt;
    ++pos;
    const std::optional<QString> value = readQuoted(line, pos);
    if (!value || pos != line.size())
        return std::nullopt;
    return std::pair(*name, *value);
}

QStringList splitLines(QByteArrayView fileContents)
{
    QString text = QString::fromUtf8(fileContents);
    if (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        line = line.trimmed();
    return lines;
}

} // namespace

RegistrySnapshot RegistrySnapshot::readFile(const QString& filePath)
{
    // A FIFO or device would block or never end; the registry is a plain file of a sane size.
    const QFileInfo info(filePath);
    if (!info.isFile() || info.size() > maxFileBytes)
        return {};
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(file.read(maxFileBytes + 1));
}

RegistrySnapshot RegistrySnapshot::parse(QByteArrayView fileContents)
{
    RegistrySnapshot snapshot;
    const QStringList lines = splitLines(fileContents);
    // Without its header the file is not a registry export; regedit refuses such files too.
    if (lines.isEmpty() || lines.first() != u"REGEDIT4"_s)
        return snapshot;
    snapshot.parseLines(lines);
    return snapshot;
}

void RegistrySnapshot::parseLines(const QStringList& lines)
{
    Key* section = nullptr;
    for (const QString& line : lines) {
        if (line.startsWith(u'[')) {
            const std::optional<QStringList> components = parseSectionLine(line);
            section = components ? &addKey(*components) : nullptr;
        } else if (section) {
            if (const auto nameAndValue = parseValueLine(line))
                section->values.insert(nameAndValue->first.toCaseFolded(), nameAndValue->second);
        }
    }
}

// Parents exist implicitly, as they do in the system registry.
RegistrySnapshot::Key& RegistrySnapshot::addKey(const QStringList& components)
{
    size_t key = 0;
    for (const QString& name : components) {
        const QString folded = name.toCaseFolded();
        const auto found = m_keys[key].subKeys.constFind(folded);
        if (found != m_keys[key].subKeys.cend()) {
            key = size_t(found.value());
            continue;
        }
        m_keys[key].subKeySpellings.try_emplace(folded, name);
        m_keys[key].subKeys.insert(folded, int(m_keys.size()));
        m_keys.emplace_back(); // may move the keys: indexes only across it
        key = m_keys.size() - 1;
    }
    return m_keys[key];
}

const RegistrySnapshot::Key* RegistrySnapshot::findKey(QStringView keyPath) const
{
    const std::optional<QStringList> components = splitKeyPath(keyPath);
    if (!components)
        return nullptr;
    size_t key = 0;
    for (const QString& name : *components) {
        const auto found = m_keys[key].subKeys.constFind(name.toCaseFolded());
        if (found == m_keys[key].subKeys.cend())
            return nullptr;
        key = size_t(found.value());
    }
    return &m_keys[key];
}

bool RegistrySnapshot::hasKey(QStringView keyPath) const
{
    return findKey(keyPath) != nullptr;
}

QStringList RegistrySnapshot::subKeyNames(QStringView keyPath) const
{
    QStringList names;
    if (const Key* key = findKey(keyPath)) {
        for (const auto& [folded, spelling] : key->subKeySpellings)
            names.append(spelling);
    }
    // The system registry orders sub-keys by their upper-case names ("_" after the letters).
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.toUpper() < b.toUpper(); });
    return names;
}

std::optional<QString> RegistrySnapshot::value(QStringView keyPath, QStringView valueName) const
{
    const Key* key = findKey(keyPath);
    if (!key)
        return std::nullopt;
    const auto found = key->values.constFind(valueName.toString().toCaseFolded());
    if (found == key->values.cend())
        return std::nullopt;
    return found.value();
}

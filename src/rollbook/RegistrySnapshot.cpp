#include "RegistrySnapshot.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString rootName = u"HKEY_LOCAL_MACHINE"_s;
constexpr QChar separator = u'\\';
constexpr QChar quote = u'"';

// Empty components would let "Students\" + "" open the roster key itself; no such key exists.
std::optional<QStringList> splitKeyPath(QStringView keyPath)
{
    if (keyPath.startsWith(separator))
        keyPath = keyPath.mid(1);
    if (keyPath.isEmpty())
        return QStringList();
    QStringList components;
    for (const QStringView component : keyPath.split(separator)) {
        if (component.isEmpty())
            return std::nullopt;
        components.append(component.toString());
    }
    return components;
}

QString foldedPath(const QStringList& components)
{
    return components.join(separator).toCaseFolded();
}

// "[HKEY_LOCAL_MACHINE\A\B]" -> {A, B}; other roots and broken lines give nothing.
std::optional<QStringList> parseSectionLine(QStringView line)
{
    if (!line.endsWith(u']'))
        return std::nullopt;
    const QStringView path = line.mid(1, line.size() - 2);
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
    // A FIFO or device would block or never end; the registry is a plain file.
    if (!QFileInfo(filePath).isFile())
        return {};
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(file.readAll());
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
    Key* key = &m_keys[QString()];
    for (qsizetype depth = 0; depth < components.size(); ++depth) {
        const QString& name = components[depth];
        key->subKeySpellings.try_emplace(name.toCaseFolded(), name);
        key = &m_keys[foldedPath(components.first(depth + 1))];
    }
    return *key;
}

const RegistrySnapshot::Key* RegistrySnapshot::findKey(QStringView keyPath) const
{
    const std::optional<QStringList> components = splitKeyPath(keyPath);
    if (!components)
        return nullptr;
    const auto found = m_keys.constFind(foldedPath(*components));
    return found == m_keys.cend() ? nullptr : &found.value();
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

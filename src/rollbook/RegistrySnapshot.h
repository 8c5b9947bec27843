#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

// A read-only copy of the keys below HKEY_LOCAL_MACHINE in the registry file, taken at one
// moment. Key paths are written like "\Software\Merrow\Korilo"; key and value names compare
// without letter case.
class RegistrySnapshot
{
public:
    // The file is opened once and read whole, so a writer that renames a new file over it
    // cannot hand us a mixture of two versions. A missing or unreadable file reads as empty.
    static RegistrySnapshot readFile(const QString& filePath);
    static RegistrySnapshot parse(QByteArrayView fileContents);

    bool hasKey(QStringView keyPath) const;
    // In the system registry's order (by upper-case name), each in the spelling it first
    // appeared in.
    QStringList subKeyNames(QStringView keyPath) const;
    std::optional<QString> value(QStringView keyPath, QStringView valueName) const;

private:
    // The keys form a tree, so a deep key costs space in proportion to its path, not its square.
    struct Key
    {
        std::map<QString, QString> subKeySpellings; // case-folded name -> first spelling
        QHash<QString, int> subKeys;                // case-folded name -> index in m_keys
        QHash<QString, QString> values;             // case-folded name -> value
    };

    const Key* findKey(QStringView keyPath) const;
    Key& addKey(const QStringList& components);
    void parseLines(const QStringList& lines);

    std::vector<Key> m_keys{Key()}; // [0] is HKEY_LOCAL_MACHINE
};

#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <sys/types.h>

// Return codes of registry calls, the same numbers the system registry gives.
namespace RegCode {
constexpr long Success = 0;
constexpr long FileNotFound = 2;
constexpr long AccessDenied = 5;
constexpr long InvalidParameter = 87;
constexpr long MoreData = 234;
constexpr long NoMoreItems = 259;
constexpr long CantRead = 1012;
constexpr long CantWrite = 1013;
} // namespace RegCode

// The machine-wide settings, kept as one text file in the registry export format so that an
// administrator can read and edit it:
//
//   REGEDIT4
//
//   [HKEY_LOCAL_MACHINE\Software\Merrow\Korilo\Tutor 1.0]
//   "WavePath"="/usr/share/korilo/Waves"
//
// Key paths given to this class are below HKEY_LOCAL_MACHINE. A key exists when a section names
// it or a key below it. Names compare without letter case. Lines this class does not understand
// are kept as they are. Every change re-reads the file under an exclusive lock, then replaces it
// atomically, so two programs writing at once lose nothing and readers never see half a file.
class RegistryFile
{
public:
    explicit RegistryFile(QString path);

    // $KORILO_REGISTRY, else $XDG_CONFIG_HOME/korilo/registry.reg, else ~/.config/korilo/...
    static QString DefaultPath();
    const QString& Path() const { return m_path; }

    long KeyExists(const QString& key, bool& exists);
    long CreateKey(const QString& key, bool& created);
    long QueryValue(const QString& key, const QString& name, QString& value,
                    int bufferBytes = 1024);
    long SetValue(const QString& key, const QString& name, const QString& value);
    // Name of the sub-key at a zero-based index, in case-insensitive alphabetical order.
    long EnumSubKey(const QString& key, int index, QString& name, int bufferChars = 128);
    long DeleteKey(const QString& parent, const QString& subKey);

    struct Entry
    {
        QString name;   // value name; empty for lines without one
        QString value;  // the text of a string value
        QByteArray raw; // the line(s) as read, for anything but a string value
        bool isString = false;
        bool isNamed = false;
    };
    struct Section
    {
        QString key;       // path below HKEY_LOCAL_MACHINE
        QByteArray header; // the section line as read; empty for sections we add
        bool local = true; // false: another root, or a line we keep without reading
        QList<Entry> entries;
    };
    struct Document
    {
        QList<QByteArray> preamble;
        QList<Section> sections;
        QList<int> unreadableLines; // 1-based line numbers
        QByteArray unreadableDigest;
    };

    static Document Parse(const QByteArray& data);
    static QByteArray Serialize(const Document& document);

private:
    struct Signature
    {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        qint64 mtimeNs = 0;
        bool operator==(const Signature&) const = default;
    };

    // Where each key of m_document lives, so that reading a key or enumerating its n-th sub-key
    // costs the same however large the file is. Built on first use after the document changes.
    struct KeyIndex
    {
        QHash<QString, QList<int>> sections; // folded key -> its local sections, in file order
        QSet<QString> existing;              // folded keys named by a section or below one
        QHash<QString, QStringList> subKeys; // folded key -> sub-key names in system order
    };

    long Load(); // refreshes m_document when the file changed
    void Replace(Document document, const Signature& signature);
    const KeyIndex& Index();
    QList<Section*> IndexedSections(const QString& key);
    long ReadFile(Document& document, Signature& signature) const;
    long Modify(const std::function<long(Document&, bool& changed)>& change);
    long WriteAtomically(const Document& document, Signature& signature) const;
    void ReportUnreadable(const Document& document);

    QString m_path;
    Document m_document;
    std::optional<KeyIndex> m_index;
    Signature m_signature;
    bool m_loaded = false;
    QByteArray m_reportedDigest;
};

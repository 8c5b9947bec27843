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
#include <utility>
#include <vector>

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

// The system registry's own limits, which the file keeps as well: a longer name cannot have come
// from the system registry and is refused where keys and values are made and skipped where read.
namespace RegLimit {
constexpr int KeyNameChars = 255;      // one part of a key path
constexpr int KeyDepth = 512;          // parts of a key path below HKEY_LOCAL_MACHINE
constexpr int ValueNameChars = 16383;  // a value name
constexpr qint64 FileBytes = 64 << 20; // a larger file is not a registry export we wrote
} // namespace RegLimit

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
// are kept as they are. Every change re-reads the file under an exclusive lock on the file itself,
// then replaces it atomically, so two programs writing at once lose nothing and readers never see
// half a file. A rewrite keeps the file's mode and owner, writes through a symbolic link to its
// target and leaves a file nobody may write alone.
//
// One rule for duplicates and broken lines, which the student directory tool follows too: of two
// values with the same name in a key the last counts, and a write leaves one line in its place; a
// section line that cannot be read (no closing bracket, an empty or overlong key name) starts a
// section whose values belong to no key: kept in the file, read by nobody.
class RegistryFile
{
public:
    explicit RegistryFile(QString path);

    // $KORILO_REGISTRY, else $XDG_CONFIG_HOME/korilo/registry.reg, else ~/.config/korilo/...
    static QString DefaultPath();
    const QString& Path() const { return m_path; }

    // Whether a key path (parts joined by backslashes) can name a key: no empty part, no control
    // character, within the registry's limits.
    static bool IsValidKeyPath(const QString& key);
    // Whether one part of a key path (a course or student ID, say) can name a key.
    static bool IsValidKeyName(const QString& name);

    long KeyExists(const QString& key, bool& exists);
    // A key that exists already, made by this program or another one a moment ago, is success
    // with created false.
    long CreateKey(const QString& key, bool& created);
    // Creates a key together with its first values, in one write, so that no other program ever
    // sees the key without them. When the key exists already nothing is written and created is
    // false.
    long CreateKeyWithValues(const QString& key, const QList<std::pair<QString, QString>>& values,
                             bool& created);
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

    // While one lives, reads look at the file once and then answer from that version: a list
    // read entry by entry (the roster, say) sees one consistent file and costs one look, not
    // several per entry. Writes still lock and re-read the file as always.
    class ReadScope
    {
    public:
        explicit ReadScope(RegistryFile& file);
        ~ReadScope();
        ReadScope(const ReadScope&) = delete;
        ReadScope& operator=(const ReadScope&) = delete;

    private:
        RegistryFile& m_file;
    };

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
    // costs the same however large the file is. A tree of the key names, so its size grows with
    // the file's and not with the square of a deep key's path. Built on first use after the
    // document changes.
    struct KeyNode
    {
        QHash<QString, int> children; // folded name -> node
        QStringList subKeys;          // children's names in system order
        QList<int> sections;          // local sections naming this key, in file order
    };
    struct KeyIndex
    {
        std::vector<KeyNode> nodes;         // [0] is HKEY_LOCAL_MACHINE itself
        int Find(const QString& key) const; // -1: no such key
    };

    long Load(); // refreshes m_document when the file changed; once within a ReadScope
    long LoadChanges();
    void Replace(Document document, const Signature& signature);
    const KeyIndex& Index();
    QList<Section*> IndexedSections(const QString& key);
    long ReadFile(Document& document, Signature& signature) const;
    long ReadLocked(int fd, Document& document, Signature& signature) const;
    static bool IsValidValue(const QString& name, const QString& value);
    long ModifyLocked(int lockedFile, const QString& target, bool createdHere,
                      const std::function<long(Document&, bool& changed)>& change);
    long Modify(const std::function<long(Document&, bool& changed)>& change);
    long WriteAtomically(const Document& document, const QString& target, int lockedFile,
                         Signature& signature) const;
    void ReportUnreadable(const Document& document);

    QString m_path;
    Document m_document;
    std::optional<KeyIndex> m_index;
    Signature m_signature;
    bool m_loaded = false;
    int m_readScopes = 0;
    bool m_lookedInScope = false;
    QByteArray m_reportedDigest;
};

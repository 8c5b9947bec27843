#include "RegistryFixture.h"
#include "RegistrySnapshot.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>
#include <atomic>
#include <optional>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

const QByteArray sample = "REGEDIT4\n"
                          "\n"
                          "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\C1]\n"
                          "\"Name\"=\"Intro Course\"\n"
                          "\"CoursePath\"=\"/srv/c1\"\n"
                          "\n"
                          "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\Students\\C1\\ann]\n"
                          "\"Name\"=\"Ann Lee\"\n"
                          "\"Path\"=\"/home/ann/Korilo/ann\"\n";

QByteArray withHeader(const QByteArray& body)
{
    return "REGEDIT4\n" + body;
}

constexpr int keysPerFile = 500;

// A file whose every value names its version, large enough that a read mixing two versions
// would show.
QByteArray versionedFile(char version)
{
    QByteArray text = "REGEDIT4\n";
    for (int key = 0; key < keysPerFile; ++key) {
        text += "[HKEY_LOCAL_MACHINE\\Software\\Test\\K" + QByteArray::number(key) + "]\n";
        text += "\"Version\"=\"" + QByteArray(1, version) + "\"\n";
    }
    return text;
}

std::optional<QString> versionOfKey(const RegistrySnapshot& registry, int key)
{
    return registry.value(u"\\Software\\Test\\K"_s + QString::number(key), u"Version"_s);
}

} // namespace

Q_DECLARE_METATYPE(std::optional<QString>)

class RegistrySnapshotTest : public QObject
{
    Q_OBJECT

private slots:
    void readsValues_data();
    void readsValues();
    void findsKeys_data();
    void findsKeys();
    void enumeratesSubKeys_data();
    void enumeratesSubKeys();
    void survivesMalformedLines_data();
    void survivesMalformedLines();
    void survivesBinaryGarbage();
    void readsMissingOrOddFilesAsEmpty();
    void neverModifiesTheFile();
    void readsASnapshotWhileTheFileIsReplaced();
};

void RegistrySnapshotTest::readsValues_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("keyPath");
    QTest::addColumn<QString>("valueName");
    QTest::addColumn<std::optional<QString>>("expected");

    const QString course = u"\\Software\\Merrow\\Korilo\\C1"_s;
    const QString ann = u"\\Software\\Merrow\\Korilo\\Students\\C1\\ann"_s;
    const std::optional<QString> none;
    QTest::newRow("course name") << sample << course << u"NAME"_s
                                 << std::optional(u"Intro Course"_s);
    QTest::newRow("student path") << sample << ann << u"PATH"_s
                                  << std::optional(u"/home/ann/Korilo/ann"_s);
    QTest::newRow("value name in any case")
        << sample << ann << u"nAmE"_s << std::optional(u"Ann Lee"_s);
    QTest::newRow("key path in any case")
        << sample << u"\\SOFTWARE\\merrow\\KORILO\\students\\c1\\ANN"_s << u"Name"_s
        << std::optional(u"Ann Lee"_s);
    QTest::newRow("without leading backslash") << sample << u"Software\\Merrow\\Korilo\\C1"_s
                                               << u"Name"_s << std::optional(u"Intro Course"_s);
    QTest::newRow("root spelled in lower case")
        << withHeader("[hkey_local_machine\\A]\n\"N\"=\"v\"\n") << u"\\A"_s << u"N"_s
        << std::optional(u"v"_s);
    QTest::newRow("missing value") << sample << course << u"LabPath"_s << none;
    QTest::newRow("missing key") << sample << u"\\Software\\Merrow\\Korilo\\C2"_s << u"Name"_s
                                 << none;
    QTest::newRow("implicit parent has no values")
        << sample << u"\\Software\\Merrow\\Korilo\\Students"_s << u"Name"_s << none;
    QTest::newRow("escaped backslash and quote")
        << withHeader("[HKEY_LOCAL_MACHINE\\A]\n\"P\"=\"C:\\\\dir \\\"x\\\"\"\n") << u"\\A"_s
        << u"P"_s << std::optional(u"C:\\dir \"x\""_s);
    QTest::newRow("unknown escape keeps its backslash")
        << withHeader("[HKEY_LOCAL_MACHINE\\A]\n\"P\"=\"C:\\dir\"\n") << u"\\A"_s << u"P"_s
        << std::optional(u"C:\\dir"_s);
    QTest::newRow("empty value") << withHeader("[HKEY_LOCAL_MACHINE\\A]\n\"P\"=\"\"\n") << u"\\A"_s
                                 << u"P"_s << std::optional(QString());
    QTest::newRow("UTF-8 text")
        << withHeader("[HKEY_LOCAL_MACHINE\\A]\n\"N\"=\"J\xc3\xbcrgen \xe5\xad\xa6\"\n") << u"\\A"_s
        << u"N"_s << std::optional(u"J\u00fcrgen \u5b66"_s);
    QTest::newRow("CRLF line ends")
        << QByteArray("REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\"N\"=\"v\"\r\n") << u"\\A"_s
        << u"N"_s << std::optional(u"v"_s);
    QTest::newRow("byte order mark")
        << QByteArray("\xef\xbb\xbfREGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"N\"=\"v\"\n") << u"\\A"_s
        << u"N"_s << std::optional(u"v"_s);
    QTest::newRow("later line wins")
        << withHeader("[HKEY_LOCAL_MACHINE\\A]\n\"N\"=\"old\"\n\"n\"=\"new\"\n") << u"\\A"_s
        << u"N"_s << std::optional(u"new"_s);
    QTest::newRow("repeated section adds values")
        << withHeader(
               "[HKEY_LOCAL_MACHINE\\A]\n\"N\"=\"1\"\n[HKEY_LOCAL_MACHINE\\a]\n\"M\"=\"2\"\n")
        << u"\\A"_s << u"N"_s << std::optional(u"1"_s);
    QTest::newRow("value before any section")
        << withHeader("\"N\"=\"v\"\n[HKEY_LOCAL_MACHINE\\A]\n") << u"\\A"_s << u"N"_s << none;
    QTest::newRow("other root's values are not ours")
        << withHeader("[HKEY_LOCAL_MACHINE\\A]\n[HKEY_CURRENT_USER\\A]\n\"N\"=\"v\"\n") << u"\\A"_s
        << u"N"_s << none;
    QTest::newRow("dword value skipped")
        << withHeader("[HKEY_LOCAL_MACHINE\\A]\n\"N\"=dword:00000001\n") << u"\\A"_s << u"N"_s
        << none;
    QTest::newRow("comment skipped")
        << withHeader("[HKEY_LOCAL_MACHINE\\A]\n;\"N\"=\"v\"\n") << u"\\A"_s << u"N"_s << none;
    QTest::newRow("no header, no registry")
        << QByteArray("[HKEY_LOCAL_MACHINE\\A]\n\"N\"=\"v\"\n") << u"\\A"_s << u"N"_s << none;
}

void RegistrySnapshotTest::readsValues()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, keyPath);
    QFETCH(QString, valueName);
    QFETCH(std::optional<QString>, expected);

    QCOMPARE(RegistrySnapshot::parse(file).value(keyPath, valueName), expected);
}

void RegistrySnapshotTest::findsKeys_data()
{
    QTest::addColumn<QString>("keyPath");
    QTest::addColumn<bool>("exists");

    QTest::newRow("named by a section") << u"\\Software\\Merrow\\Korilo\\C1"_s << true;
    QTest::newRow("implicit parent") << u"\\Software\\Merrow\\Korilo\\Students"_s << true;
    QTest::newRow("implicit parent in other case") << u"\\software\\MERROW"_s << true;
    QTest::newRow("trailing backslash") << u"\\Software\\Merrow\\"_s << false;
    QTest::newRow("empty component") << u"\\Software\\\\Merrow"_s << false;
    QTest::newRow("missing") << u"\\Software\\Merrow\\Korilo\\C2"_s << false;
    QTest::newRow("below a value-only key") << u"\\Software\\Merrow\\Korilo\\C1\\Name"_s << false;
}

void RegistrySnapshotTest::findsKeys()
{
    QFETCH(QString, keyPath);
    QFETCH(bool, exists);

    QCOMPARE(RegistrySnapshot::parse(sample).hasKey(keyPath), exists);
}

void RegistrySnapshotTest::enumeratesSubKeys_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("keyPath");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("implicit and named sub-keys")
        << sample << u"\\Software\\Merrow\\Korilo"_s << QStringList{u"C1"_s, u"Students"_s};
    QTest::newRow("alphabetical without case")
        << withHeader("[HKEY_LOCAL_MACHINE\\S\\bob]\n[HKEY_LOCAL_MACHINE\\S\\Carl]\n"
                      "[HKEY_LOCAL_MACHINE\\S\\ann]\n[HKEY_LOCAL_MACHINE\\S\\Anna]\n")
        << u"\\S"_s << QStringList{u"ann"_s, u"Anna"_s, u"bob"_s, u"Carl"_s};
    QTest::newRow("each name once, first spelling")
        << withHeader("[HKEY_LOCAL_MACHINE\\S\\Ann\\x]\n[HKEY_LOCAL_MACHINE\\S\\ANN]\n"
                      "[HKEY_LOCAL_MACHINE\\S\\ann\\y]\n")
        << u"\\S"_s << QStringList{u"Ann"_s};
    QTest::newRow("key without sub-keys")
        << sample << u"\\Software\\Merrow\\Korilo\\C1"_s << QStringList();
    QTest::newRow("missing key") << sample << u"\\Nowhere"_s << QStringList();
    QTest::newRow("other roots not listed")
        << withHeader("[HKEY_CURRENT_USER\\S\\x]\n[HKEY_LOCAL_MACHINE\\S\\y]\n") << u"\\S"_s
        << QStringList{u"y"_s};
}

void RegistrySnapshotTest::enumeratesSubKeys()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, keyPath);
    QFETCH(QStringList, expected);

    QCOMPARE(RegistrySnapshot::parse(file).subKeyNames(keyPath), expected);
}

void RegistrySnapshotTest::survivesMalformedLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("sectionGoesOn");

    QTest::newRow("unterminated name") << QByteArray("\"Name") << true;
    QTest::newRow("unterminated value") << QByteArray("\"Name\"=\"Ann") << true;
    QTest::newRow("backslash at the end") << QByteArray("\"Name\"=\"Ann\\") << true;
    QTest::newRow("no equals sign") << QByteArray("\"Name\" \"Ann\"") << true;
    QTest::newRow("text after the value") << QByteArray("\"Name\"=\"Ann\" junk") << true;
    QTest::newRow("bare text") << QByteArray("Name=Ann") << true;
    QTest::newRow("lone bracket") << QByteArray("[") << false;
    QTest::newRow("empty brackets") << QByteArray("[]") << false;
    QTest::newRow("unclosed section") << QByteArray("[HKEY_LOCAL_MACHINE\\S\\x") << false;
    QTest::newRow("section with empty component")
        << QByteArray("[HKEY_LOCAL_MACHINE\\S\\\\x]") << false;
    QTest::newRow("root with a longer name") << QByteArray("[HKEY_LOCAL_MACHINEX\\S\\x]") << false;
    QTest::newRow("deleted key syntax") << QByteArray("[-HKEY_LOCAL_MACHINE\\S\\x]") << false;
    QTest::newRow("hex continuation") << QByteArray("\"Bin\"=hex:00,01,\\\n  02,03") << true;
    QTest::newRow("NUL bytes") << QByteArray("\"Na\0me\"=\"\0\"", 11) << true;
    QTest::newRow("invalid UTF-8") << QByteArray("\"\xff\xfe\"=\"\xc3\"") << true;
}

// A bad line is skipped and the lines around it still count. Values after a broken section
// line belong to that section, not to the one before it, so they are skipped with it.
void RegistrySnapshotTest::survivesMalformedLines()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, sectionGoesOn);

    const QByteArray file =
        withHeader("[HKEY_LOCAL_MACHINE\\S\\ann]\n\"Path\"=\"/a\"\n" + line +
                   "\n\"Name\"=\"Ann Lee\"\n[HKEY_LOCAL_MACHINE\\S\\bob]\n\"Name\"=\"Bob\"\n");
    const RegistrySnapshot registry = RegistrySnapshot::parse(file);
    QCOMPARE(registry.value(u"\\S\\ann"_s, u"Path"_s), std::optional(u"/a"_s));
    QCOMPARE(registry.value(u"\\S\\ann"_s, u"Name"_s).has_value(), sectionGoesOn);
    QCOMPARE(registry.value(u"\\S\\bob"_s, u"Name"_s), std::optional(u"Bob"_s));
    QCOMPARE(registry.subKeyNames(u"\\S"_s), (QStringList{u"ann"_s, u"bob"_s}));
}

void RegistrySnapshotTest::survivesBinaryGarbage()
{
    QRandomGenerator random(20261216);
    for (int round = 0; round < 200; ++round) {
        QByteArray garbage(random.bounded(1, 4096), Qt::Uninitialized);
        for (char& byte : garbage)
            byte = static_cast<char>(random.bounded(256));
        // Sprinkle the characters the parser looks for, so it gets past its first checks.
        for (int i = 0; i < garbage.size(); i += 7)
            garbage[i] = "\n[]\"\\="[random.bounded(6)];
        const RegistrySnapshot registry = RegistrySnapshot::parse(withHeader(garbage));
        registry.subKeyNames(u"\\"_s);
        registry.hasKey(u"\\Software"_s);
    }
}

void RegistrySnapshotTest::readsMissingOrOddFilesAsEmpty()
{
    const RegistryFixture fixture;
    QVERIFY(!RegistrySnapshot::readFile(fixture.path()).hasKey(u"\\Software"_s));
    QVERIFY(!QFileInfo::exists(fixture.path()));
    QVERIFY(!RegistrySnapshot::readFile(fixture.directory()).hasKey(u"\\Software"_s));
    QVERIFY(!RegistrySnapshot::readFile(QString()).hasKey(u"\\Software"_s));
}

void RegistrySnapshotTest::neverModifiesTheFile()
{
    const RegistryFixture fixture;
    QVERIFY(fixture.write(sample));
    const QDateTime backThen = QDateTime::currentDateTimeUtc().addSecs(-3600);
    {
        QFile file(fixture.path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.setFileTime(backThen, QFileDevice::FileModificationTime));
    }
    const QStringList entriesBefore = QDir(fixture.directory()).entryList(QDir::AllEntries);

    const RegistrySnapshot registry = RegistrySnapshot::readFile(fixture.path());
    QCOMPARE(registry.value(u"\\Software\\Merrow\\Korilo\\C1"_s, u"Name"_s),
             std::optional(u"Intro Course"_s));

    QCOMPARE(fixture.read(), sample);
    QCOMPARE(QFileInfo(fixture.path()).lastModified().toUTC(), backThen);
    QCOMPARE(QDir(fixture.directory()).entryList(QDir::AllEntries), entriesBefore);
}

// The writer renames whole new files over the old one; every read must see one whole version.
void RegistrySnapshotTest::readsASnapshotWhileTheFileIsReplaced()
{
    const RegistryFixture fixture;
    const QByteArray versionA = versionedFile('a');
    const QByteArray versionB = versionedFile('b');
    QVERIFY(fixture.write(versionA));

    std::atomic<bool> writerFailed = false;
    std::jthread writer([&](std::stop_token stop) {
        for (int round = 0; !stop.stop_requested(); ++round) {
            if (!fixture.write(round % 2 ? versionA : versionB))
                writerFailed = true;
        }
    });
    for (int read = 0; read < 100; ++read) {
        const RegistrySnapshot registry = RegistrySnapshot::readFile(fixture.path());
        const std::optional<QString> first = versionOfKey(registry, 0);
        QVERIFY(first == u"a"_s || first == u"b"_s);
        QCOMPARE(versionOfKey(registry, keysPerFile - 1), first);
        QCOMPARE(registry.subKeyNames(u"\\Software\\Test"_s).size(), qsizetype(keysPerFile));
    }
    writer.request_stop();
    writer.join();
    QVERIFY(!writerFailed);
}

QTEST_GUILESS_MAIN(RegistrySnapshotTest)
#include "tst_registrysnapshot.moc"

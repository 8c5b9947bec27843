#include "TestServices.h"
#include "common/RegistryFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
const QString Tutor = QStringLiteral("Software\\Merrow\\Korilo\\Tutor 1.0");

QString Query(RegistryFile& file, const QString& key, const QString& name)
{
    QString value;
    const long code = file.QueryValue(key, name, value);
    return code == RegCode::Success ? value : QStringLiteral("<%1>").arg(code);
}
} // namespace

// The registry file: reading hand-written files, keeping what it does not understand, atomic
// locked writes, and the system registry's return codes.
class TestRegistryFile : public QObject
{
    Q_OBJECT

private slots:
    void readsHandWrittenMixedCaseFile();
    void quotesAndBackslashesSurvive_data();
    void quotesAndBackslashesSurvive();
    void unknownLinesSurviveAWrite();
    void malformedFileIsReadAndReportedOnce();
    void writesAFileAnAdministratorCanRead();
    void keysExistThroughTheirChildren();
    void subKeysEnumerateAlphabetically();
    void deleteKeyFollowsTheSystemRules();
    void longValuesAndNamesGiveMoreData();
    void lineBreaksInValuesAreRefused();
    void writingTheSameValueLeavesTheFileAlone();
    void seesChangesMadeByOthers();
    void readScopeLooksOnceButWritesLookAgain();
    void twoProcessesWritingAtOnceLoseNothing();
    void anotherUserCanWriteAfterTheFirst();
    void rewriteKeepsModeAndLinks();
    void readOnlyFileIsLeftAlone();
    void keyNamesAreChecked_data();
    void keyNamesAreChecked();
    void lastDuplicateWinsAndAWriteLeavesOne();
    void brokenSectionLineHidesItsValues();
    void namesOverTheLimitsAreSkipped_data();
    void namesOverTheLimitsAreSkipped();
    void onlyRegularFilesAreRead();
    void createKeyMadeByAnotherProgramIsSuccess();
};

void TestRegistryFile::readsHandWrittenMixedCaseFile()
{
    TestServices t;
    t.WriteRegistry("REGEDIT4\r\n\r\n"
                    "[hkey_local_machine\\SOFTWARE\\merrow\\KORILO\\tutor 1.0]\r\n"
                    "\"wavepath\"=\"/usr/share/waves\"\r\n"
                    "  \"DebugMode\"=\"True\"  \r\n");
    RegistryFile file(t.globals.RegistryPath);
    QCOMPARE(Query(file, Tutor, QStringLiteral("WavePath")), QStringLiteral("/usr/share/waves"));
    QCOMPARE(Query(file, Tutor, QStringLiteral("DEBUGMODE")), QStringLiteral("True"));
    QCOMPARE(Query(file, Tutor, QStringLiteral("Missing")), QStringLiteral("<2>"));
    QCOMPARE(Query(file, Tutor + QStringLiteral("\\Nope"), QStringLiteral("x")),
             QStringLiteral("<2>"));
}

void TestRegistryFile::quotesAndBackslashesSurvive_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("backslashes") << QStringLiteral("C:\\Korilo\\Waves\\");
    QTest::newRow("quotes") << QStringLiteral("say \"hi\"");
    QTest::newRow("both at the end") << QStringLiteral("\\\"\\");
    QTest::newRow("empty") << QString();
    QTest::newRow("non-ascii") << QStringLiteral("Jos\u00e9 M\u00fcller \u6f22");
    QTest::newRow("brackets and equals") << QStringLiteral("[x]=\"y\"");
}

void TestRegistryFile::quotesAndBackslashesSurvive()
{
    TestServices t;
    QFETCH(QString, value);
    {
        RegistryFile writer(t.globals.RegistryPath);
        QCOMPARE(writer.SetValue(Tutor, QStringLiteral("Odd \"name\" \\"), value),
                 RegCode::Success);
    }
    RegistryFile reader(t.globals.RegistryPath);
    QCOMPARE(Query(reader, Tutor, QStringLiteral("odd \"NAME\" \\")), value);
}

void TestRegistryFile::unknownLinesSurviveAWrite()
{
    TestServices t;
    const QByteArray original = "REGEDIT4\n"
                                "; written by hand\n"
                                "\n"
                                "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"
                                "\"DragFullWindows\"=\"1\"\n"
                                "\n"
                                "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\Tutor 1.0]\n"
                                "\"Count\"=dword:00000010\n"
                                "\"Blob\"=hex:01,02,\\\n"
                                "  03,04\n"
                                "@=\"default\"\n"
                                "\"WavePath\"=\"/old\"\n";
    t.WriteRegistry(original);
    RegistryFile file(t.globals.RegistryPath);
    QCOMPARE(file.SetValue(Tutor, QStringLiteral("WavePath"), QStringLiteral("/new")),
             RegCode::Success);
    QCOMPARE(file.SetValue(Tutor, QStringLiteral("Added"), QStringLiteral("yes")),
             RegCode::Success);
    QByteArray expected = original;
    expected.replace("\"WavePath\"=\"/old\"\n", "\"WavePath\"=\"/new\"\n\"Added\"=\"yes\"\n");
    QCOMPARE(t.RegistryText().toUtf8(), expected);
    // A value of another type is replaced, not doubled, when written as text.
    QCOMPARE(Query(file, Tutor, QStringLiteral("Count")),
             QStringLiteral("\"Count\"=dword:00000010"));
    QCOMPARE(file.SetValue(Tutor, QStringLiteral("count"), QStringLiteral("16")), RegCode::Success);
    QVERIFY(!t.RegistryText().contains(QStringLiteral("dword")));
    QCOMPARE(Query(file, Tutor, QStringLiteral("Count")), QStringLiteral("16"));
    QVERIFY(t.LogText().isEmpty());
}

void TestRegistryFile::malformedFileIsReadAndReportedOnce()
{
    TestServices t;
    QByteArray garbage = "REGEDIT4\n"
                         "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\Tutor 1.0\n"
                         "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\Tutor 1.0]\n"
                         "\"Good\"=\"value\"\n"
                         "\"Unterminated\"=\"value\n"
                         "\"Tail\"=\"x\"junk\n";
    garbage += QByteArray("\x00\xff\xfe binary\n", 12);
    garbage += "just words\n";
    t.WriteRegistry(garbage);
    RegistryFile file(t.globals.RegistryPath);
    QCOMPARE(Query(file, Tutor, QStringLiteral("Good")), QStringLiteral("value"));
    QCOMPARE(Query(file, Tutor, QStringLiteral("Unterminated")), QStringLiteral("<2>"));
    QCOMPARE(Query(file, Tutor, QStringLiteral("Tail")), QStringLiteral("<2>"));
    QCOMPARE(file.SetValue(Tutor, QStringLiteral("New"), QStringLiteral("v")), RegCode::Success);
    QCOMPARE(Query(file, Tutor, QStringLiteral("New")), QStringLiteral("v"));
    RegistryFile other(t.globals.RegistryPath);
    QCOMPARE(Query(other, Tutor, QStringLiteral("Good")), QStringLiteral("value"));

    QFile raw(t.globals.RegistryPath);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    for (const QByteArray& kept :
         {QByteArray("[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\Tutor 1.0\n"),
          QByteArray("\"Unterminated\"=\"value\n"), QByteArray("\x00\xff\xfe binary\n", 12),
          QByteArray("just words\n")})
        QVERIFY2(bytes.contains(kept), kept.constData());
    const QStringList log = t.LogLines();
    QCOMPARE(log.size(), 2); // once per reader object, never again for the same lines
    QVERIFY(log.at(0).endsWith(QStringLiteral("5 unreadable line(s) skipped and kept as they "
                                              "are, the first at line 2.")));
}

void TestRegistryFile::writesAFileAnAdministratorCanRead()
{
    TestServices t;
    RegistryFile file(t.globals.RegistryPath);
    bool created = false;
    QCOMPARE(file.CreateKey(QStringLiteral("Software\\Merrow\\Korilo\\C1"), created),
             RegCode::Success);
    QVERIFY(created);
    QCOMPARE(file.SetValue(QStringLiteral("Software\\Merrow\\Korilo\\C1"), QStringLiteral("Name"),
                           QStringLiteral("Intro")),
             RegCode::Success);
    QCOMPARE(file.SetValue(Tutor, QStringLiteral("WavePath"), QStringLiteral("/w")),
             RegCode::Success);
    QCOMPARE(t.RegistryText(),
             QStringLiteral("REGEDIT4\n"
                            "\n"
                            "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\C1]\n"
                            "\"Name\"=\"Intro\"\n"
                            "\n"
                            "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\Tutor "
                            "1.0]\n"
                            "\"WavePath\"=\"/w\"\n"));
    QCOMPARE(file.CreateKey(QStringLiteral("software\\merrow\\korilo\\c1"), created),
             RegCode::Success);
    QVERIFY(!created);
}

void TestRegistryFile::keysExistThroughTheirChildren()
{
    TestServices t;
    t.WriteRegistry(
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\Students\\C1\\ann]\n");
    RegistryFile file(t.globals.RegistryPath);
    bool exists = false;
    for (const char* key :
         {"Software", "software\\MERROW", "Software\\Merrow\\Korilo\\Students\\C1",
          "Software\\Merrow\\Korilo\\Students\\C1\\ANN"}) {
        QCOMPARE(file.KeyExists(QString::fromLatin1(key), exists), RegCode::Success);
        QVERIFY2(exists, key);
    }
    QCOMPARE(file.KeyExists(QStringLiteral("Software\\Merrow\\Korilo\\Students\\C"), exists),
             RegCode::Success);
    QVERIFY(!exists);
    bool created = true;
    QCOMPARE(file.CreateKey(QStringLiteral("Software\\Merrow"), created), RegCode::Success);
    QVERIFY(!created);
}

void TestRegistryFile::subKeysEnumerateAlphabetically()
{
    TestServices t;
    t.WriteRegistry("REGEDIT4\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\zeta]\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\Tutor 1.0]\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\Students\\C1\\x]\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\ALPHA]\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\students]\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\a_b]\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\ab]\n");
    RegistryFile file(t.globals.RegistryPath);
    QStringList names;
    QString name;
    int index = 0;
    while (file.EnumSubKey(QStringLiteral("Software\\Merrow\\Korilo"), index++, name) ==
           RegCode::Success)
        names.append(name);
    // Upper-case order puts "_" after the letters, as the system registry does.
    QCOMPARE(names, QStringList({QStringLiteral("ab"), QStringLiteral("ALPHA"),
                                 QStringLiteral("a_b"), QStringLiteral("Students"),
                                 QStringLiteral("Tutor 1.0"), QStringLiteral("zeta")}));
    QCOMPARE(file.EnumSubKey(QStringLiteral("Software\\Merrow\\Korilo"), 6, name),
             RegCode::NoMoreItems);
    QCOMPARE(file.EnumSubKey(QStringLiteral("Software\\None"), 0, name), RegCode::FileNotFound);
}

void TestRegistryFile::deleteKeyFollowsTheSystemRules()
{
    TestServices t;
    t.WriteRegistry("REGEDIT4\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\Students\\C1\\ann]\n"
                    "\"Name\"=\"Ann\"\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\Students\\C1\\bob]\n");
    RegistryFile file(t.globals.RegistryPath);
    const QString roster = QStringLiteral("Software\\Merrow\\Korilo\\Students\\C1");
    QCOMPARE(
        file.DeleteKey(QStringLiteral("Software\\Merrow\\Korilo\\Students"), QStringLiteral("C1")),
        RegCode::AccessDenied);
    QCOMPARE(file.DeleteKey(roster, QStringLiteral("ANN")), RegCode::Success);
    QCOMPARE(file.DeleteKey(roster, QStringLiteral("ann")), RegCode::FileNotFound);
    QCOMPARE(file.DeleteKey(roster, QStringLiteral("bob")), RegCode::Success);
    // The roster key stays although its last student went.
    bool exists = false;
    QCOMPARE(file.KeyExists(roster, exists), RegCode::Success);
    QVERIFY(exists);
    QVERIFY(!t.RegistryText().contains(QStringLiteral("Ann")));
}

void TestRegistryFile::longValuesAndNamesGiveMoreData()
{
    TestServices t;
    RegistryFile file(t.globals.RegistryPath);
    QCOMPARE(file.SetValue(Tutor, QStringLiteral("Fits"), QString(1023, QLatin1Char('x'))),
             RegCode::Success);
    QCOMPARE(file.SetValue(Tutor, QStringLiteral("Long"), QString(1024, QLatin1Char('x'))),
             RegCode::Success);
    QString value;
    QCOMPARE(file.QueryValue(Tutor, QStringLiteral("Fits"), value), RegCode::Success);
    QCOMPARE(value.size(), 1023);
    QCOMPARE(file.QueryValue(Tutor, QStringLiteral("Long"), value), RegCode::MoreData);
    bool created = false;
    QCOMPARE(file.CreateKey(Tutor + QLatin1Char('\\') + QString(128, QLatin1Char('k')), created),
             RegCode::Success);
    QString name;
    QCOMPARE(file.EnumSubKey(Tutor, 0, name), RegCode::MoreData);
}

void TestRegistryFile::lineBreaksInValuesAreRefused()
{
    TestServices t;
    RegistryFile file(t.globals.RegistryPath);
    QCOMPARE(file.SetValue(Tutor, QStringLiteral("X"), QStringLiteral("a\n[HKEY_LOCAL_MACHINE]")),
             RegCode::InvalidParameter);
    QVERIFY(t.RegistryText().isEmpty());
}

// Start-up writes settings that rarely change; an unchanged value must not rewrite (and sync) the
// file, while a change of the name's case or of the value does.
void TestRegistryFile::writingTheSameValueLeavesTheFileAlone()
{
    TestServices t;
    RegistryFile file(t.globals.RegistryPath);
    QCOMPARE(file.SetValue(Tutor, QStringLiteral("Path"), QStringLiteral("/opt")),
             RegCode::Success);
    {
        // An old time stamp, so that a rewrite shows whatever the clock's resolution.
        QFile stamped(t.globals.RegistryPath);
        QVERIFY(stamped.open(QIODevice::ReadWrite));
        QVERIFY(stamped.setFileTime(QDateTime::fromSecsSinceEpoch(1),
                                    QFileDevice::FileModificationTime));
    }
    const QDateTime untouched = QFileInfo(t.globals.RegistryPath).lastModified();
    QCOMPARE(file.SetValue(Tutor, QStringLiteral("Path"), QStringLiteral("/opt")),
             RegCode::Success);
    QCOMPARE(QFileInfo(t.globals.RegistryPath).lastModified(), untouched);
    QCOMPARE(file.SetValue(Tutor, QStringLiteral("PATH"), QStringLiteral("/opt")),
             RegCode::Success);
    QVERIFY(QFileInfo(t.globals.RegistryPath).lastModified() != untouched);
    QVERIFY(t.RegistryText().contains(QStringLiteral("\"PATH\"=\"/opt\"")));
    QCOMPARE(file.SetValue(Tutor, QStringLiteral("PATH"), QStringLiteral("/usr")),
             RegCode::Success);
    QCOMPARE(Query(file, Tutor, QStringLiteral("path")), QStringLiteral("/usr"));
}

void TestRegistryFile::seesChangesMadeByOthers()
{
    TestServices t;
    RegistryFile mine(t.globals.RegistryPath);
    RegistryFile theirs(t.globals.RegistryPath);
    QCOMPARE(Query(mine, Tutor, QStringLiteral("V")), QStringLiteral("<2>"));
    QCOMPARE(theirs.SetValue(Tutor, QStringLiteral("V"), QStringLiteral("1")), RegCode::Success);
    QCOMPARE(Query(mine, Tutor, QStringLiteral("V")), QStringLiteral("1"));
    QCOMPARE(mine.SetValue(Tutor, QStringLiteral("W"), QStringLiteral("2")), RegCode::Success);
    QCOMPARE(theirs.SetValue(Tutor, QStringLiteral("V"), QStringLiteral("3")), RegCode::Success);
    QCOMPARE(Query(mine, Tutor, QStringLiteral("V")), QStringLiteral("3"));
    QCOMPARE(Query(theirs, Tutor, QStringLiteral("W")), QStringLiteral("2"));
}

void TestRegistryFile::readScopeLooksOnceButWritesLookAgain()
{
    TestServices t;
    RegistryFile mine(t.globals.RegistryPath);
    RegistryFile theirs(t.globals.RegistryPath);
    QCOMPARE(theirs.SetValue(Tutor, QStringLiteral("V"), QStringLiteral("1")), RegCode::Success);
    {
        const RegistryFile::ReadScope oneLook(mine);
        QCOMPARE(Query(mine, Tutor, QStringLiteral("V")), QStringLiteral("1"));
        QCOMPARE(theirs.SetValue(Tutor, QStringLiteral("V"), QStringLiteral("2")),
                 RegCode::Success);
        QCOMPARE(Query(mine, Tutor, QStringLiteral("V")), QStringLiteral("1"));
        // The value read is no longer the file's: writing it must not be skipped.
        QCOMPARE(mine.SetValue(Tutor, QStringLiteral("V"), QStringLiteral("1")), RegCode::Success);
        QCOMPARE(Query(theirs, Tutor, QStringLiteral("V")), QStringLiteral("1"));
    }
    QCOMPARE(theirs.SetValue(Tutor, QStringLiteral("V"), QStringLiteral("3")), RegCode::Success);
    QCOMPARE(Query(mine, Tutor, QStringLiteral("V")), QStringLiteral("3"));
}

void TestRegistryFile::twoProcessesWritingAtOnceLoseNothing()
{
    TestServices t;
    const QString writer =
        QCoreApplication::applicationDirPath() + QStringLiteral("/registry_writer");
    // Each write re-reads the whole file: enough writes to interleave many times, few enough
    // that a busy machine still finishes them well inside the wait.
    constexpr int Writes = 300;
    const QString count = QString::number(Writes);
    QProcess first;
    QProcess second;
    first.start(writer, {t.globals.RegistryPath, QStringLiteral("a"), count});
    second.start(writer, {t.globals.RegistryPath, QStringLiteral("b"), count});
    QVERIFY(first.waitForFinished(240000));
    QVERIFY(second.waitForFinished(240000));
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);
    RegistryFile file(t.globals.RegistryPath);
    for (const char* prefix : {"a", "b"}) {
        for (int i = 0; i < Writes; ++i) {
            const QString name = QString::fromLatin1(prefix) + QString::number(i);
            QCOMPARE(Query(file, QStringLiteral("Software\\Merrow\\Korilo\\Load"), name),
                     QStringLiteral("value ") + name);
        }
    }
}

namespace {
QString Deep(int levels, const QString& part = QStringLiteral("k"))
{
    QStringList parts;
    for (int i = 0; i < levels; ++i)
        parts.append(part);
    return parts.join(QLatin1Char('\\'));
}

QString Mode(const QString& path)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("none");
    return QString::number(info.st_mode & 07777, 8);
}
} // namespace

void TestRegistryFile::anotherUserCanWriteAfterTheFirst()
{
    if (::geteuid() != 0)
        QSKIP("needs root to act as a second user");
    TestServices t;
    const QString dir = t.Dir() + QStringLiteral("/shared");
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(::chmod(QFile::encodeName(t.Dir()).constData(), 0755) == 0);
    QVERIFY(::chmod(QFile::encodeName(dir).constData(), 0777) == 0);
    const QString path = dir + QStringLiteral("/registry.reg");
    {
        RegistryFile first(path);
        QCOMPARE(first.SetValue(Tutor, QStringLiteral("A"), QStringLiteral("root")),
                 RegCode::Success);
    }
    // The administrator opens the registry to every user, as a multi-user set-up does.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(100);
        RegistryFile second(path);
        ::_exit(int(second.SetValue(Tutor, QStringLiteral("B"), QStringLiteral("nobody"))));
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), int(RegCode::Success));
    RegistryFile reader(path);
    QCOMPARE(Query(reader, Tutor, QStringLiteral("B")), QStringLiteral("nobody"));
    QCOMPARE(Mode(path), QStringLiteral("666"));
}

void TestRegistryFile::rewriteKeepsModeAndLinks()
{
    TestServices t;
    const QString target = t.Dir() + QStringLiteral("/admin/real.reg");
    QVERIFY(QDir().mkpath(t.Dir() + QStringLiteral("/admin")));
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\Tutor 1.0]\n"
                   "\"PasswordKey\"=\"SECRETKY\"\n");
    }
    QVERIFY(::chmod(QFile::encodeName(target).constData(), 0600) == 0);
    const QString link = t.Dir() + QStringLiteral("/link.reg");
    QVERIFY(QFile::link(target, link));
    RegistryFile file(link);
    QCOMPARE(file.SetValue(Tutor, QStringLiteral("WavePath"), QStringLiteral("/w")),
             RegCode::Success);
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(Mode(target), QStringLiteral("600"));
    RegistryFile direct(target);
    QCOMPARE(Query(direct, Tutor, QStringLiteral("WavePath")), QStringLiteral("/w"));
    QCOMPARE(Query(direct, Tutor, QStringLiteral("PasswordKey")), QStringLiteral("SECRETKY"));
    const QStringList left = QDir(t.Dir()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    QCOMPARE(left, QStringList{QStringLiteral("link.reg")}); // no lock or temporary file beside
}

void TestRegistryFile::readOnlyFileIsLeftAlone()
{
    TestServices t;
    const QByteArray original = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\Tutor "
                                "1.0]\n\"WavePath\"=\"/fixed\"\n";
    t.WriteRegistry(original);
    QVERIFY(::chmod(QFile::encodeName(t.globals.RegistryPath).constData(), 0444) == 0);
    RegistryFile file(t.globals.RegistryPath);
    QCOMPARE(file.SetValue(Tutor, QStringLiteral("WavePath"), QStringLiteral("/mine")),
             RegCode::AccessDenied);
    bool created = true;
    QCOMPARE(file.CreateKey(QStringLiteral("Software\\Merrow\\Korilo\\C9"), created),
             RegCode::AccessDenied);
    QVERIFY(!created);
    QCOMPARE(t.RegistryText().toUtf8(), original);
    QCOMPARE(Mode(t.globals.RegistryPath), QStringLiteral("444"));
    QCOMPARE(Query(file, Tutor, QStringLiteral("WavePath")), QStringLiteral("/fixed"));
}

void TestRegistryFile::keyNamesAreChecked_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<long>("code");
    const QString product = QStringLiteral("Software\\Merrow\\Korilo\\");
    QTest::newRow("plain") << product + QStringLiteral("C1") << RegCode::Success;
    QTest::newRow("spaces and dots") << product + QStringLiteral("Tutor 1.0") << RegCode::Success;
    QTest::newRow("line break") << product + QStringLiteral("C1\nC2") << RegCode::InvalidParameter;
    QTest::newRow("carriage return")
        << product + QStringLiteral("C1\r") << RegCode::InvalidParameter;
    QTest::newRow("tab") << product + QStringLiteral("C\t1") << RegCode::InvalidParameter;
    QTest::newRow("empty part") << product + QStringLiteral("C1\\\\C2")
                                << RegCode::InvalidParameter;
    QTest::newRow("255 characters") << product + QString(255, QLatin1Char('x')) << RegCode::Success;
    QTest::newRow("256 characters")
        << product + QString(256, QLatin1Char('x')) << RegCode::InvalidParameter;
    QTest::newRow("512 levels") << Deep(512) << RegCode::Success;
    QTest::newRow("513 levels") << Deep(513) << RegCode::InvalidParameter;
}

void TestRegistryFile::keyNamesAreChecked()
{
    TestServices t;
    QFETCH(QString, key);
    QFETCH(long, code);
    RegistryFile file(t.globals.RegistryPath);
    bool created = false;
    QCOMPARE(file.CreateKey(key, created), code);
    QCOMPARE(created, code == RegCode::Success);
    QCOMPARE(file.SetValue(key, QStringLiteral("Name"), QStringLiteral("v")), code);
    // Whatever was refused left no trace that a reader could take for a key.
    RegistryFile reader(t.globals.RegistryPath);
    bool exists = false;
    QCOMPARE(reader.KeyExists(QStringLiteral("Software\\Merrow\\Korilo\\C2"), exists),
             RegCode::Success);
    QVERIFY(!exists);
}

void TestRegistryFile::lastDuplicateWinsAndAWriteLeavesOne()
{
    TestServices t;
    t.WriteRegistry("REGEDIT4\n\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\Tutor 1.0]\n"
                    "\"WavePath\"=\"/first\"\n"
                    "\"wavepath\"=\"/second\"\n"
                    "\"Other\"=\"o\"\n\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\Tutor 1.0]\n"
                    "\"WAVEPATH\"=\"/third\"\n");
    RegistryFile file(t.globals.RegistryPath);
    QCOMPARE(Query(file, Tutor, QStringLiteral("WavePath")), QStringLiteral("/third"));
    QCOMPARE(file.SetValue(Tutor, QStringLiteral("WavePath"), QStringLiteral("/new")),
             RegCode::Success);
    QCOMPARE(Query(file, Tutor, QStringLiteral("WavePath")), QStringLiteral("/new"));
    const QString text = t.RegistryText();
    QCOMPARE(text.count(QStringLiteral("avepath\""), Qt::CaseInsensitive), 1);
    QVERIFY(text.contains(QStringLiteral("\"Other\"=\"o\"")));
    RegistryFile other(t.globals.RegistryPath);
    QCOMPARE(Query(other, Tutor, QStringLiteral("wavepath")), QStringLiteral("/new"));
}

void TestRegistryFile::brokenSectionLineHidesItsValues()
{
    TestServices t;
    const QByteArray broken = "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\C2\n"
                              "\"Name\"=\"Second course\"\n"
                              "\"Odd\"=\"C:\\dir\"\n";
    t.WriteRegistry("REGEDIT4\n\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\C1]\n"
                    "\"Name\"=\"First course\"\n\n" +
                    broken);
    const QString c1 = QStringLiteral("Software\\Merrow\\Korilo\\C1");
    RegistryFile file(t.globals.RegistryPath);
    QCOMPARE(Query(file, c1, QStringLiteral("Name")), QStringLiteral("First course"));
    QCOMPARE(Query(file, QStringLiteral("Software\\Merrow\\Korilo\\C2"), QStringLiteral("Name")),
             QStringLiteral("<2>"));
    QCOMPARE(file.SetValue(c1, QStringLiteral("Name"), QStringLiteral("Renamed")),
             RegCode::Success);
    QCOMPARE(Query(file, c1, QStringLiteral("Name")), QStringLiteral("Renamed"));
    QVERIFY(t.RegistryText().toUtf8().endsWith(broken)); // kept as it was, read by nobody
    QCOMPARE(t.LogLines().size(), 1);
}

void TestRegistryFile::namesOverTheLimitsAreSkipped_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("513 levels") << Deep(513);
    QTest::newRow("256-character name") << QString(256, QLatin1Char('n'));
    QTest::newRow("60,000 levels in one line") << Deep(60000);
}

void TestRegistryFile::namesOverTheLimitsAreSkipped()
{
    TestServices t;
    QFETCH(QString, key);
    t.WriteRegistry("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\" + key.toUtf8() +
                    "]\n\"Name\"=\"deep\"\n\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\Tutor 1.0]\n"
                    "\"WavePath\"=\"/w\"\n");
    RegistryFile file(t.globals.RegistryPath);
    bool exists = true;
    QCOMPARE(file.KeyExists(key, exists), RegCode::Success);
    QVERIFY(!exists);
    QCOMPARE(Query(file, Tutor, QStringLiteral("WavePath")), QStringLiteral("/w"));
    QString name;
    QCOMPARE(file.EnumSubKey(QString(), 0, name), RegCode::Success);
    QCOMPARE(name, QStringLiteral("Software"));
    QCOMPARE(file.EnumSubKey(QString(), 1, name), RegCode::NoMoreItems);
}

void TestRegistryFile::onlyRegularFilesAreRead()
{
    TestServices t;
    const QString fifo = t.Dir() + QStringLiteral("/fifo.reg");
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0644) == 0);
    for (const QString& path : {QStringLiteral("/dev/zero"), fifo, t.Dir()}) {
        RegistryFile file(path);
        QString value;
        QCOMPARE(file.QueryValue(Tutor, QStringLiteral("WavePath"), value), RegCode::CantRead);
        bool exists = true;
        QCOMPARE(file.KeyExists(Tutor, exists), RegCode::CantRead);
        QVERIFY(!exists);
        QVERIFY(file.SetValue(Tutor, QStringLiteral("WavePath"), QStringLiteral("/w")) !=
                RegCode::Success);
    }
}

void TestRegistryFile::createKeyMadeByAnotherProgramIsSuccess()
{
    TestServices t;
    const QString key = QStringLiteral("Software\\Merrow\\Korilo\\C1");
    RegistryFile mine(t.globals.RegistryPath);
    bool exists = true;
    QCOMPARE(mine.KeyExists(key, exists), RegCode::Success);
    QVERIFY(!exists);
    RegistryFile theirs(t.globals.RegistryPath);
    bool created = false;
    QCOMPARE(
        theirs.CreateKeyWithValues(key, {{QStringLiteral("Name"), QStringLiteral("One")}}, created),
        RegCode::Success);
    QVERIFY(created);
    QCOMPARE(
        mine.CreateKeyWithValues(key, {{QStringLiteral("Name"), QStringLiteral("Two")}}, created),
        RegCode::Success);
    QVERIFY(!created);
    QCOMPARE(Query(mine, key, QStringLiteral("Name")), QStringLiteral("One"));
}

QTEST_GUILESS_MAIN(TestRegistryFile)
#include "tst_RegistryFile.moc"

#include "RecordingUser.h"
#include "RegistrySnapshot.h"
#include "StudentDirectory.h"
#include "TestServices.h"
#include "common/RegistryFile.h"
#include "course/Registry.h"

#include <QTest>

// The student directory tool reads what korilon's registry store writes. The tool shares no code
// with korilon; only this test links both.
class TestRollbookReadsKorilon : public QObject
{
    Q_OBJECT

private slots:
    void listsWhatKorilonRegistered();
    void bothReadOddFilesAlike_data();
    void bothReadOddFilesAlike();
};

void TestRollbookReadsKorilon::listsWhatKorilonRegistered()
{
    TestServices t;
    {
        Registry registry;
        QVERIFY(registry.AddCourse(QStringLiteral("C1"), QStringLiteral("Intro \"Basics\""),
                                   QStringLiteral("/srv/c1"), QStringLiteral("/srv/c1/LabFiles"),
                                   QStringLiteral("/srv/c1/Answers")));
        QVERIFY(registry.AddStudent(QStringLiteral("zed"), QStringLiteral("Zed Ray"),
                                    QStringLiteral("/home/zed\\Korilo")));
        QVERIFY(registry.AddStudent(QStringLiteral("Ann"), QStringLiteral("Ann Lee"),
                                    QStringLiteral("/home/ann/Korilo/ann")));
        registry.LetApplicationPath(QStringLiteral("/opt/korilo"));
    }
    RecordingUser user;
    StudentDirectory directory(t.globals.RegistryPath, user, user);
    directory.activate();
    QCOMPARE(directory.courseLines(), QStringList{QStringLiteral("Intro \"Basics\"")});
    directory.clickCourse(0);
    QCOMPARE(directory.studentLines(), QStringList({QStringLiteral("Ann"), QStringLiteral("zed")}));
    directory.clickStudent(1);
    QCOMPARE(user.shown.size(), 1);
    QCOMPARE(user.shown.at(0).caption, QStringLiteral("Student Info [zed]"));
    QCOMPARE(user.shown.at(0).firstText, QStringLiteral("Zed Ray"));
    QCOMPARE(user.shown.at(0).secondLabel, QStringLiteral("Student Directory [Intro \"Basics\"]:"));
    QCOMPARE(user.shown.at(0).secondText, QStringLiteral("/home/zed\\Korilo"));
    directory.clickPicture();
    QCOMPARE(user.shown.size(), 2);
    QCOMPARE(user.shown.at(1).secondText, QStringLiteral("/opt/korilo"));
    QVERIFY(user.warnings.isEmpty());
}

namespace {
const QString C1 = QStringLiteral("Software\\Merrow\\Korilo\\C1");
const QString C2 = QStringLiteral("Software\\Merrow\\Korilo\\C2");

QString KorilonReads(const QString& path, const QString& key, const QString& name)
{
    RegistryFile file(path);
    QString value;
    return file.QueryValue(key, name, value) == RegCode::Success ? value : QStringLiteral("-");
}

QString RollbookReads(const QString& path, const QString& key, const QString& name)
{
    return RegistrySnapshot::readFile(path)
        .value(QLatin1Char('\\') + key, name)
        .value_or(QStringLiteral("-"));
}
} // namespace

void TestRollbookReadsKorilon::bothReadOddFilesAlike_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    const QByteArray c1 = "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\C1]\n";
    QTest::newRow("last duplicate") << c1 + "\"Name\"=\"a\"\n\"NAME\"=\"b\"\n"
                                    << C1 << QStringLiteral("b");
    QTest::newRow("duplicate in a later section")
        << c1 + "\"Name\"=\"a\"\n" + c1 + "\"Name\"=\"c\"\n"
        << C1 << QStringLiteral("c");
    QTest::newRow("broken section line: not the previous key's")
        << c1 + "\"Name\"=\"a\"\n[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\C2\n"
                "\"Name\"=\"b\"\n"
        << C1 << QStringLiteral("a");
    QTest::newRow("broken section line: not its own key's")
        << QByteArray("[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\C2\n\"Name\"=\"b\"\n") << C2
        << QStringLiteral("-");
    QTest::newRow("empty part in a section line")
        << QByteArray("[HKEY_LOCAL_MACHINE\\Software\\Merrow\\\\Korilo\\C2]\n\"Name\"=\"b\"\n") +
               c1 + "\"Name\"=\"a\"\n"
        << C1 << QStringLiteral("a");
    QTest::newRow("overlong name in a section line")
        << c1 + "\"Name\"=\"a\"\n[HKEY_LOCAL_MACHINE\\" + QByteArray(256, 'x') +
               "]\n\"Name\"=\"b\"\n"
        << C1 << QStringLiteral("a");
    QByteArray deep = "[HKEY_LOCAL_MACHINE";
    for (int level = 0; level < 60000; ++level)
        deep += "\\k";
    QTest::newRow("60,000 levels in one section line")
        << c1 + "\"Name\"=\"a\"\n" + deep + "]\n\"Name\"=\"b\"\n"
        << C1 << QStringLiteral("a");
    QTest::newRow("unknown escape") << c1 + "\"Name\"=\"C:\\dir\"\n"
                                    << C1 << QStringLiteral("C:\\dir");
}

// One rule in both programs: the last duplicate counts, and a broken section line starts a
// section whose values belong to no key. A write keeps the broken lines and leaves one line
// for the value written.
void TestRollbookReadsKorilon::bothReadOddFilesAlike()
{
    TestServices t;
    QFETCH(QByteArray, file);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    t.WriteRegistry("REGEDIT4\n\n" + file);
    const QString path = t.globals.RegistryPath;
    QCOMPARE(KorilonReads(path, key, QStringLiteral("Name")), expected);
    QCOMPARE(RollbookReads(path, key, QStringLiteral("Name")), expected);
    RegistryFile writer(path);
    QCOMPARE(writer.SetValue(C1, QStringLiteral("Name"), QStringLiteral("new")), RegCode::Success);
    QCOMPARE(KorilonReads(path, C1, QStringLiteral("Name")), QStringLiteral("new"));
    QCOMPARE(RollbookReads(path, C1, QStringLiteral("Name")), QStringLiteral("new"));
    if (key != C1) {
        QCOMPARE(KorilonReads(path, key, QStringLiteral("Name")), expected);
        QCOMPARE(RollbookReads(path, key, QStringLiteral("Name")), expected);
    }
}

QTEST_MAIN(TestRollbookReadsKorilon)
#include "tst_rollbookreadskorilon.moc"

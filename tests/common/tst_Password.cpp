#include "TestServices.h"
#include "common/Password.h"

#include <QTest>

namespace {
QString Codes(std::initializer_list<ushort> codes)
{
    QString text;
    for (ushort code : codes)
        text += QChar(code);
    return text;
}
} // namespace

// The scrambler with the built-in key word, and the hashed form the journal stores.
class TestPassword : public QObject
{
    Q_OBJECT

private slots:
    void scrambles_data();
    void scrambles();
    void rejectsOtherCharacters_data();
    void rejectsOtherCharacters();
    void differsOnlyWhereThePasswordDiffers();
    void keyWordSettingChangesTheScrambling();
    void hashRoundTrip();
    void storedFormsNeverHoldTheScrambledText();
    void matching_data();
    void matching();
};

void TestPassword::scrambles_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("scrambled");
    // Position 1 uses the key's second letter 'o' (shift 7), position 8 its first 'W' (shift 4).
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("one letter") << QStringLiteral("a") << Codes({0xC2});
    QTest::newRow("letters and digits")
        << QStringLiteral("abc12345Z")
        << Codes({0xC2, 0x4C, 0x6C, 0x13, 0x64, 0x66, 0x1A, 0x53, 0xB4});
    QTest::newRow("Password") << QStringLiteral("Password")
                              << Codes({0xA0, 0x2C, 0x6E, 0x37, 0xEE, 0xDE, 0x39, 0x46});
    QTest::newRow("key wraps after eight")
        << QStringLiteral("zzzzzzzzz")
        << Codes({0xF4, 0x4F, 0x4F, 0xA7, 0xF4, 0xF4, 0x3D, 0xA7, 0xF4});
}

void TestPassword::scrambles()
{
    TestServices t;
    QFETCH(QString, password);
    QString scrambled = QStringLiteral("junk");
    QVERIFY(EncryptPassword(password, scrambled, true));
    QTEST(scrambled, "scrambled");
    QCOMPARE(scrambled.size(), password.size());
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
}

void TestPassword::rejectsOtherCharacters_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("showMessage");
    QTest::newRow("space, with message") << QStringLiteral("ab c") << true;
    QTest::newRow("space, silent") << QStringLiteral("ab c") << false;
    QTest::newRow("accented letter") << QStringLiteral("caf\u00e9") << true;
    QTest::newRow("punctuation") << QStringLiteral("a-b") << true;
}

void TestPassword::rejectsOtherCharacters()
{
    TestServices t;
    QFETCH(QString, password);
    QFETCH(bool, showMessage);
    QString scrambled = QStringLiteral("junk");
    QVERIFY(!EncryptPassword(password, scrambled, showMessage));
    QCOMPARE(scrambled, QString());
    const QStringList expected =
        showMessage ? QStringList{QStringLiteral("Message|Korilo Workshop|Password can only "
                                                 "contain alpha-numeric characters.")}
                    : QStringList{};
    QCOMPARE(t.dialogs.TakeTranscript(), expected);
}

void TestPassword::differsOnlyWhereThePasswordDiffers()
{
    TestServices t;
    QString a;
    QString b;
    QVERIFY(EncryptPassword(QStringLiteral("secret12"), a, false));
    QVERIFY(EncryptPassword(QStringLiteral("secrEt12"), b, false));
    QCOMPARE(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i)
        QCOMPARE(a.at(i) == b.at(i), i != 4);
    QString again;
    QVERIFY(EncryptPassword(QStringLiteral("secret12"), again, false));
    QCOMPARE(again, a);
}

void TestPassword::keyWordSettingChangesTheScrambling()
{
    TestServices t;
    QString builtIn;
    QVERIFY(EncryptPassword(QStringLiteral("abc"), builtIn, false));
    t.globals.PasswordKey = QStringLiteral("Abcdefgh");
    QString other;
    QVERIFY(EncryptPassword(QStringLiteral("abc"), other, false));
    QVERIFY(other != builtIn);
    t.globals.PasswordKey = QStringLiteral("short");
    QString fallback;
    QVERIFY(EncryptPassword(QStringLiteral("abc"), fallback, false));
    QCOMPARE(fallback, builtIn);
}

void TestPassword::hashRoundTrip()
{
    TestServices t;
    QString scrambled;
    QVERIFY(EncryptPassword(QStringLiteral("Tiger7"), scrambled, false));
    const QString stored = HashPassword(scrambled);
    QVERIFY(IsPasswordHash(stored));
    QVERIFY(PasswordMatches(stored, scrambled));
    QVERIFY(PasswordMatches(stored, FoldScrambledCase(scrambled)));
    QString wrong;
    QVERIFY(EncryptPassword(QStringLiteral("Tiger8"), wrong, false));
    QVERIFY(!PasswordMatches(stored, wrong));
    QVERIFY(!PasswordMatches(stored, QString()));
    QVERIFY(!PasswordMatches(stored, NoPasswordSentinel()));
    QVERIFY(HashPassword(scrambled) != stored); // salted
    QCOMPARE(HashPassword(QString()), QString());
}

void TestPassword::storedFormsNeverHoldTheScrambledText()
{
    TestServices t;
    for (const QString& password : {QStringLiteral("abcdefghij"), QStringLiteral("ZZ99xyQ")}) {
        QString scrambled;
        QVERIFY(EncryptPassword(password, scrambled, false));
        const QString stored = HashPassword(scrambled);
        QVERIFY(!stored.contains(scrambled));
        QVERIFY(!stored.contains(password));
    }
}

void TestPassword::matching_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("scrambled");
    QTest::addColumn<bool>("matches");
    QTest::newRow("no password, none typed") << QString() << QString() << true;
    QTest::newRow("no password, one typed") << QString() << Codes({0xC2}) << false;
    QTest::newRow("sentinel never matches") << QString() << NoPasswordSentinel() << false;
    QTest::newRow("legacy, same case") << Codes({0xC2, 0x4C}) << Codes({0xC2, 0x4C}) << true;
    QTest::newRow("legacy, other case") << Codes({0xC2, 0x4C}) << Codes({0xE2, 0x6C}) << true;
    QTest::newRow("legacy, ansi pair") << Codes({0x8A}) << Codes({0x9A}) << true;
    QTest::newRow("legacy, differs") << Codes({0xC2, 0x4C}) << Codes({0xC2, 0x4D}) << false;
    QTest::newRow("legacy, nothing typed") << Codes({0xC2}) << QString() << false;
}

void TestPassword::matching()
{
    TestServices t;
    QFETCH(QString, stored);
    QFETCH(QString, scrambled);
    QTEST(PasswordMatches(stored, scrambled), "matches");
}

QTEST_GUILESS_MAIN(TestPassword)
#include "tst_Password.moc"

#include "common/WindowSystem.h"
#include "platforms/KeyNotation.h"

#include <QStringList>
#include <QTest>

namespace {

// "C+S+s" for Ctrl+Shift+s; printable ASCII as itself, every other keysym in hex ("0xff0d").
QString Render(const KeyStroke& stroke)
{
    QString text;
    if (stroke.modifiers & KeyModifier::Control)
        text += QStringLiteral("C+");
    if (stroke.modifiers & KeyModifier::Alt)
        text += QStringLiteral("A+");
    if (stroke.modifiers & KeyModifier::Shift)
        text += QStringLiteral("S+");
    if (stroke.keysym > 0x20 && stroke.keysym < 0x7f)
        return text + QChar(static_cast<ushort>(stroke.keysym));
    return text + QStringLiteral("0x") + QString::number(stroke.keysym, 16);
}

QString Render(const QList<KeyStroke>& strokes)
{
    QStringList parts;
    for (const KeyStroke& stroke : strokes)
        parts.append(Render(stroke));
    return parts.join(QLatin1Char(' '));
}

QString Malformed(const QString& item, int position, const QString& reason)
{
    return QStringLiteral("Malformed key string \"") + item + QStringLiteral("\" at position ") +
           QString::number(position) + QStringLiteral(": ") + reason;
}

} // namespace

// The key notation of platform key strings, and text typed as it stands.
class TestKeyNotation : public QObject
{
    Q_OBJECT

private slots:
    void notationGivesStrokes_data();
    void notationGivesStrokes();
    void everyKeyNameIsKnown_data();
    void everyKeyNameIsKnown();
    void repeatCountUpToTheLimit();
    void malformedItemIsRefused_data();
    void malformedItemIsRefused();
    void textIsTypedLiterally_data();
    void textIsTypedLiterally();
};

void TestKeyNotation::notationGivesStrokes_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("strokes");

    QTest::newRow("empty item") << QString() << QString();
    QTest::newRow("plain characters") << QStringLiteral("ab1") << QStringLiteral("a b 1");
    QTest::newRow("capital") << QStringLiteral("aB") << QStringLiteral("a S+B");
    QTest::newRow("shifted symbols")
        << QStringLiteral("!@#$&*_|:\"<>?")
        << QStringLiteral("S+! S+@ S+# S+$ S+& S+* S+_ S+| S+: S+\" S+< S+> S+?");
    QTest::newRow("unshifted symbols")
        << QStringLiteral("-=;',./`\\") << QStringLiteral("- = ; ' , . / ` \\");
    QTest::newRow("bare brackets") << QStringLiteral("[]") << QStringLiteral("[ ]");
    QTest::newRow("space") << QStringLiteral("a b") << QStringLiteral("a 0x20 b");
    QTest::newRow("Latin-1 letters") << QStringLiteral("éÉ") << QStringLiteral("0xe9 S+0xc9");
    QTest::newRow("beyond Latin-1")
        << QStringLiteral("ж€") << QStringLiteral("0x1000436 0x10020ac");
    QTest::newRow("beyond the BMP")
        << QStringLiteral("{😀 2}") << QStringLiteral("0x101f600 0x101f600");
    QTest::newRow("ctrl") << QStringLiteral("^s") << QStringLiteral("C+s");
    QTest::newRow("alt with a named key") << QStringLiteral("%{F4}") << QStringLiteral("A+0xffc1");
    QTest::newRow("alt digit") << QStringLiteral("%1") << QStringLiteral("A+1");
    QTest::newRow("shift on a group") << QStringLiteral("+(ab)") << QStringLiteral("S+a S+b");
    QTest::newRow("ctrl shift") << QStringLiteral("^+s") << QStringLiteral("C+S+s");
    QTest::newRow("shift ctrl") << QStringLiteral("+^s") << QStringLiteral("C+S+s");
    QTest::newRow("modifier holds for the next key only")
        << QStringLiteral("^ab") << QStringLiteral("C+a b");
    QTest::newRow("nested groups")
        << QStringLiteral("^(a+(bc)d)e") << QStringLiteral("C+a C+S+b C+S+c C+d e");
    QTest::newRow("tilde is Enter") << QStringLiteral("~") << QStringLiteral("0xff0d");
    QTest::newRow("ctrl Enter") << QStringLiteral("^~") << QStringLiteral("C+0xff0d");
    QTest::newRow("ENTER") << QStringLiteral("{ENTER}") << QStringLiteral("0xff0d");
    QTest::newRow("enter") << QStringLiteral("{enter}") << QStringLiteral("0xff0d");
    QTest::newRow("TAB 3") << QStringLiteral("{TAB 3}") << QStringLiteral("0xff09 0xff09 0xff09");
    QTest::newRow("shift on a repeated key")
        << QStringLiteral("+{TAB 2}") << QStringLiteral("S+0xff09 S+0xff09");
    QTest::newRow("BS") << QStringLiteral("{BS}") << QStringLiteral("0xff08");
    QTest::newRow("F16") << QStringLiteral("{F16}") << QStringLiteral("0xffcd");
    QTest::newRow("braced notation characters")
        << QStringLiteral("{+}{^}{%}{~}{(}{)}") << QStringLiteral("S++ S+^ S+% S+~ S+( S+)");
    QTest::newRow("braced braces") << QStringLiteral("{{}{}}") << QStringLiteral("S+{ S+}");
    QTest::newRow("braced brackets") << QStringLiteral("{[}{]}") << QStringLiteral("[ ]");
    QTest::newRow("braced letter") << QStringLiteral("{a}{A}") << QStringLiteral("a S+A");
    QTest::newRow("braced space") << QStringLiteral("{ }{  2}") << QStringLiteral("0x20 0x20 0x20");
    QTest::newRow("repeated letter") << QStringLiteral("{a 3}") << QStringLiteral("a a a");
    QTest::newRow("repeated plus") << QStringLiteral("{+ 2}") << QStringLiteral("S++ S++");
    QTest::newRow("repeated closing brace") << QStringLiteral("{} 2}") << QStringLiteral("S+} S+}");
    QTest::newRow("repeated zero times") << QStringLiteral("x{a 0}y") << QStringLiteral("x y");
    QTest::newRow("save then Enter") << QStringLiteral("^s~") << QStringLiteral("C+s 0xff0d");
    QTest::newRow("file menu, exit") << QStringLiteral("%fx") << QStringLiteral("A+f x");
}

void TestKeyNotation::notationGivesStrokes()
{
    QFETCH(QString, item);
    QFETCH(QString, strokes);
    QList<KeyStroke> parsed{KeyStroke{'z', 0}};
    QString error = QStringLiteral("stale");
    QVERIFY2(ParseKeyNotation(item, parsed, error), qPrintable(error));
    QCOMPARE(Render(parsed), strokes);
    QVERIFY(error.isEmpty());
}

void TestKeyNotation::everyKeyNameIsKnown_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<uint>("keysym");

    const std::pair<const char*, uint> names[] = {
        {"BACKSPACE", 0xff08}, {"BS", 0xff08},         {"BKSP", 0xff08},     {"BREAK", 0xff6b},
        {"CAPSLOCK", 0xffe5},  {"DELETE", 0xffff},     {"DEL", 0xffff},      {"DOWN", 0xff54},
        {"END", 0xff57},       {"ENTER", 0xff0d},      {"ESC", 0xff1b},      {"HELP", 0xff6a},
        {"HOME", 0xff50},      {"INSERT", 0xff63},     {"INS", 0xff63},      {"LEFT", 0xff51},
        {"NUMLOCK", 0xff7f},   {"PGDN", 0xff56},       {"PGUP", 0xff55},     {"PRTSC", 0xff61},
        {"RIGHT", 0xff53},     {"SCROLLLOCK", 0xff14}, {"TAB", 0xff09},      {"UP", 0xff52},
        {"ADD", 0xffab},       {"SUBTRACT", 0xffad},   {"MULTIPLY", 0xffaa}, {"DIVIDE", 0xffaf},
        {"F1", 0xffbe},        {"F2", 0xffbf},         {"F12", 0xffc9},      {"f5", 0xffc2},
        {"Home", 0xff50}};
    for (const auto& [name, keysym] : names)
        QTest::newRow(name) << QString::fromLatin1(name) << keysym;
}

void TestKeyNotation::everyKeyNameIsKnown()
{
    QFETCH(QString, name);
    QFETCH(uint, keysym);
    QList<KeyStroke> strokes;
    QString error;
    QVERIFY2(ParseKeyNotation(QLatin1Char('{') + name + QLatin1Char('}'), strokes, error),
             qPrintable(error));
    QCOMPARE(strokes, (QList<KeyStroke>{KeyStroke{keysym, KeyModifier::None}}));
}

void TestKeyNotation::repeatCountUpToTheLimit()
{
    QList<KeyStroke> strokes;
    QString error;
    QVERIFY2(ParseKeyNotation(QStringLiteral("{RIGHT 1000}"), strokes, error), qPrintable(error));
    QCOMPARE(strokes, QList<KeyStroke>(1000, KeyStroke{0xff53, KeyModifier::None}));
}

void TestKeyNotation::malformedItemIsRefused_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("reason");

    const QString braces = QStringLiteral("unbalanced braces");
    const QString parentheses = QStringLiteral("unbalanced parentheses");
    const QString dangling = QStringLiteral("a modifier with nothing after it");
    const QString badCount = QStringLiteral("bad repeat count");
    QTest::newRow("unclosed name") << QStringLiteral("a{ENTER") << 2 << braces;
    QTest::newRow("unclosed repeat") << QStringLiteral("{ENTER 2") << 1 << braces;
    QTest::newRow("lone opening brace") << QStringLiteral("{") << 1 << braces;
    QTest::newRow("stray closing brace") << QStringLiteral("a}") << 2 << braces;
    QTest::newRow("doubled closing brace") << QStringLiteral("{{}}") << 4 << braces;
    QTest::newRow("unclosed group") << QStringLiteral("^(ab") << 2 << parentheses;
    QTest::newRow("unclosed outer group") << QStringLiteral("((a)") << 1 << parentheses;
    QTest::newRow("stray closing parenthesis") << QStringLiteral("ab)") << 3 << parentheses;
    QTest::newRow("unknown name") << QStringLiteral("x{FOO}") << 3
                                  << QStringLiteral("unknown key name FOO");
    QTest::newRow("no F17") << QStringLiteral("{F17}") << 2
                            << QStringLiteral("unknown key name F17");
    QTest::newRow("name with a space") << QStringLiteral("{PG DN}") << 5 << badCount;
    QTest::newRow("modifier alone") << QStringLiteral("^") << 1 << dangling;
    QTest::newRow("modifiers at the end") << QStringLiteral("a^+") << 3 << dangling;
    QTest::newRow("modifier before a closing parenthesis")
        << QStringLiteral("+(a^)") << 4 << dangling;
    QTest::newRow("empty braces") << QStringLiteral("x{}y") << 2 << QStringLiteral("empty braces");
    QTest::newRow("only empty braces")
        << QStringLiteral("{}") << 1 << QStringLiteral("empty braces");
    QTest::newRow("empty parentheses")
        << QStringLiteral("^()") << 2 << QStringLiteral("empty parentheses");
    QTest::newRow("count not a number") << QStringLiteral("{a x}") << 4 << badCount;
    QTest::newRow("count missing") << QStringLiteral("{TAB }") << 6 << badCount;
    QTest::newRow("negative count") << QStringLiteral("{TAB -1}") << 6 << badCount;
    QTest::newRow("count over the limit") << QStringLiteral("{TAB 1001}") << 6 << badCount;
    QTest::newRow("count overflowing") << QStringLiteral("{TAB 99999999999}") << 6 << badCount;
    QTest::newRow("percent sign in the item") << QStringLiteral("%1(") << 3 << parentheses;
}

void TestKeyNotation::malformedItemIsRefused()
{
    QFETCH(QString, item);
    QFETCH(int, position);
    QFETCH(QString, reason);
    QList<KeyStroke> strokes{KeyStroke{'z', 0}};
    QString error;
    QVERIFY(!ParseKeyNotation(item, strokes, error));
    QCOMPARE(error, Malformed(item, position, reason));
    QVERIFY(strokes.isEmpty());
}

void TestKeyNotation::textIsTypedLiterally_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("strokes");

    QTest::newRow("notation characters")
        << QStringLiteral("a+B~{x}\n") << QStringLiteral("a S++ S+B S+~ S+{ x S+} 0xff0d");
    QTest::newRow("modifiers and groups")
        << QStringLiteral("^%(s)") << QStringLiteral("S+^ S+% S+( s S+)");
    QTest::newRow("tab and Windows line break")
        << QStringLiteral("a\tb\r\nc") << QStringLiteral("a 0xff09 b 0xff0d c");
    QTest::newRow("beyond Latin-1")
        << QStringLiteral("Ж😀") << QStringLiteral("S+0x1000416 0x101f600");
    QTest::newRow("empty") << QString() << QString();
}

void TestKeyNotation::textIsTypedLiterally()
{
    QFETCH(QString, text);
    QFETCH(QString, strokes);
    QCOMPARE(Render(TextKeyStrokes(text)), strokes);
}

QTEST_GUILESS_MAIN(TestKeyNotation)
#include "tst_KeyNotation.moc"

#include "syllabus/SyllabusFile.h"

#include <QTest>

namespace {

QString ItemsText(const QList<SyllabusFileItem>& items)
{
    QStringList texts;
    for (const SyllabusFileItem& item : items)
        texts.append(QString::number(item.type) + QLatin1Char(',') + QString::number(item.id));
    return texts.join(QLatin1Char(' '));
}

QByteArray Repeated(const QByteArray& line, qsizetype times)
{
    QByteArray bytes;
    for (qsizetype n = 0; n < times; ++n)
        bytes += line;
    return bytes;
}

const QByteArray Header = "\"Linux Text\",\"1.0\"\r\n\"Week\"\r\n";

} // namespace

// The exchange file on its own: what reads as a syllabus file, what does not, and the bytes
// written.
class TestSyllabusFile : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void refused_data();
    void refused();
    void formatQuotesAndEncodes();
    void formatNeedsUtf8ForOtherCharacters();
    void formattedFileReadsBack();
    void namesRoundTrip_data();
    void namesRoundTrip();
    void windows1252RoundTripsEveryHighByte();
};

void TestSyllabusFile::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("course");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("items");

    QTest::newRow("CR LF") << Header + "3,17\r\n4,1001\r\n"
                           << QStringLiteral("Linux Text") << QStringLiteral("1.0")
                           << QStringLiteral("Week") << QStringLiteral("3,17 4,1001");
    QTest::newRow("LF and no last line end")
        << QByteArray("\"Linux Text\",\"1.0\"\n\"Week\"\n3,17\n1,1") << QStringLiteral("Linux Text")
        << QStringLiteral("1.0") << QStringLiteral("Week") << QStringLiteral("3,17 1,1");
    QTest::newRow("header only") << Header << QStringLiteral("Linux Text") << QStringLiteral("1.0")
                                 << QStringLiteral("Week") << QStringLiteral("");
    QTest::newRow("blank lines at the end") << Header + "2,10\r\n\r\n  \r\n"
                                            << QStringLiteral("Linux Text") << QStringLiteral("1.0")
                                            << QStringLiteral("Week") << QStringLiteral("2,10");
    QTest::newRow("spaces around fields")
        << QByteArray(" \"A b\" , \"2\" \r\n \" N \"\r\n 3 , -17 \r\n") << QStringLiteral("A b")
        << QStringLiteral("2") << QStringLiteral(" N ") << QStringLiteral("3,-17");
    QTest::newRow("comma inside quotes")
        << QByteArray("\"Linux, Text\",\"1.0\"\r\n\"Week 1, part 2\"\r\n")
        << QStringLiteral("Linux, Text") << QStringLiteral("1.0")
        << QStringLiteral("Week 1, part 2") << QStringLiteral("");
    QTest::newRow("UTF-8") << QByteArray(
                                  "\"Linux Text\",\"1.0\"\r\n\"Caf\xC3\xA9 \xE2\x82\xAC\"\r\n")
                           << QStringLiteral("Linux Text") << QStringLiteral("1.0")
                           << QStringLiteral("Caf\u00E9 \u20AC") << QStringLiteral("");
    QTest::newRow("Windows-1252") << QByteArray("\"Linux Text\",\"1.0\"\r\n\"Caf\xE9 \x80\"\r\n")
                                  << QStringLiteral("Linux Text") << QStringLiteral("1.0")
                                  << QStringLiteral("Caf\u00E9 \u20AC") << QStringLiteral("");
    // Valid UTF-8 sequences next to a byte UTF-8 refuses: the whole file is Windows-1252.
    QTest::newRow("mixed reads as Windows-1252")
        << QByteArray("\"Linux Text\",\"1.0\"\r\n\"\xC3\xA9\xE9\"\r\n")
        << QStringLiteral("Linux Text") << QStringLiteral("1.0")
        << QStringLiteral("\u00C3\u00A9\u00E9") << QStringLiteral("");
    QTest::newRow("UTF-8 byte order mark")
        << QByteArray("\xEF\xBB\xBF\"Linux Text\",\"1.0\"\r\n\"Week\"\r\n")
        << QStringLiteral("Linux Text") << QStringLiteral("1.0") << QStringLiteral("Week")
        << QStringLiteral("");
}

void TestSyllabusFile::parse()
{
    QFETCH(QByteArray, bytes);
    const std::optional<SyllabusFileContent> content = ParseSyllabusFile(bytes);
    QVERIFY(content);
    QTEST(content->courseName, "course");
    QTEST(content->courseVersion, "version");
    QTEST(content->syllabusName, "name");
    QTEST(ItemsText(content->items), "items");
}

void TestSyllabusFile::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one line") << QByteArray("\"Linux Text\",\"1.0\"\r\n");
    QTest::newRow("binary") << QByteArray("\x00\x01\x02\xFF\r\n\x00\x00", 8);
    QTest::newRow("NUL inside a name")
        << QByteArray("\"Linux Text\",\"1.0\"\r\n\"W") + '\0' + "k\"\r\n";
    QTest::newRow("unquoted course") << QByteArray("Linux Text,\"1.0\"\r\n\"Week\"\r\n");
    QTest::newRow("version missing") << QByteArray("\"Linux Text\"\r\n\"Week\"\r\n");
    QTest::newRow("two names") << QByteArray("\"Linux Text\",\"1.0\"\r\n\"Week\",\"2\"\r\n");
    QTest::newRow("unclosed quote") << QByteArray("\"Linux Text\",\"1.0\"\r\n\"Week\r\n");
    QTest::newRow("text after a quote") << QByteArray("\"Linux Text\",\"1.0\"\r\n\"Week\"x\r\n");
    QTest::newRow("three numbers") << Header + "4,1001,7\r\n";
    QTest::newRow("one number") << Header + "4\r\n";
    QTest::newRow("not a number") << Header + "4,abc\r\n";
    QTest::newRow("quoted number") << Header + "4,\"1001\"\r\n";
    QTest::newRow("number too big") << Header + "4,4294967296\r\n";
    QTest::newRow("blank line between items") << Header + "4,1001\r\n\r\n4,1000\r\n";
    QTest::newRow("lone CR") << Header + "4,1001\r4,1000\r\n";
    QTest::newRow("too many items") << Header + Repeated("4,1\r\n", MaxSyllabusFileItems + 1);
    QTest::newRow("too big") << "\"Linux Text\",\"1.0\"\r\n\"" +
                                    QByteArray(MaxSyllabusFileBytes, 'x') + "\"\r\n";
}

void TestSyllabusFile::refused()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!ParseSyllabusFile(bytes));
}

// Windows-1252 as long as it holds every character; a quote inside quotes is doubled.
void TestSyllabusFile::formatQuotesAndEncodes()
{
    const SyllabusFileContent content{QStringLiteral("Linux Text"),
                                      QStringLiteral("1.0"),
                                      QStringLiteral("Caf\u00E9 \"Noir\", \u20AC5"),
                                      {{1, 1}, {4, 1001}}};
    QCOMPARE(FormatSyllabusFile(content),
             QByteArray("\"Linux Text\",\"1.0\"\r\n\"Caf\xE9 \"\"Noir\"\", \x80"
                        "5\"\r\n1,1\r\n4,1001\r\n"));
}

// A character Windows-1252 lacks makes the whole file UTF-8, never a '?'.
void TestSyllabusFile::formatNeedsUtf8ForOtherCharacters()
{
    const SyllabusFileContent content{QStringLiteral("\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA"
                                                     "\u03AC \u039A\u03B5\u03AF\u03BC\u03B5\u03BD"
                                                     "\u03B1"),
                                      QStringLiteral("1.0"),
                                      QStringLiteral("Caf\u00E9 \u2713"),
                                      {{1, 1}}};
    const QByteArray bytes = FormatSyllabusFile(content);
    QVERIFY(!bytes.contains('?'));
    QCOMPARE(bytes, (QStringLiteral("\"") + content.courseName +
                     QStringLiteral("\",\"1.0\"\r\n\"Caf\u00E9 \u2713\"\r\n1,1\r\n"))
                        .toUtf8());
}

void TestSyllabusFile::namesRoundTrip_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("quote") << QStringLiteral("Bob's \"Best\" Course");
    QTest::newRow("quotes only") << QStringLiteral("\"\"\"");
    QTest::newRow("quote, comma") << QStringLiteral("Bob's \"Best\", Course");
    QTest::newRow("comma") << QStringLiteral("Linux, Text, and more");
    QTest::newRow("Greek") << QStringLiteral("\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC "
                                             "\u039A\u03B5\u03AF\u03BC\u03B5\u03BD\u03B1");
    QTest::newRow("emoji") << QStringLiteral("Week 1 \U0001F4DA done \U0001F389");
    QTest::newRow("50 characters") << QStringLiteral("A \"long\" name, with \u00E9, \u20AC and "
                                                     "\u03C9 up to fifty!!")
                                          .leftJustified(50, QLatin1Char('x'));
    QTest::newRow("Windows-1252 only") << QStringLiteral("Caf\u00E9 \u201CNoir\u201D \u20AC5 "
                                                         "\u0160\u0178\u00FF");
    QTest::newRow("Windows-1252 that looks like UTF-8") << QStringLiteral("\u00C3\u00A9t\u00C3\u00A9");
    QTest::newRow("spaces kept") << QStringLiteral("  two spaces  ");
    QTest::newRow("empty") << QString();
}

// Every name a course or syllabus can hold comes back exactly as written, in each field.
void TestSyllabusFile::namesRoundTrip()
{
    QFETCH(QString, name);
    QVERIFY(name.size() <= 50);
    for (int field = 0; field < 3; ++field) {
        SyllabusFileContent written{QStringLiteral("Linux Text"),
                                    QStringLiteral("1.0"),
                                    QStringLiteral("Week"),
                                    {{3, 100}, {4, 1001}}};
        (field == 0 ? written.courseName
                    : field == 1 ? written.courseVersion
                                 : written.syllabusName) = name;
        const std::optional<SyllabusFileContent> read =
            ParseSyllabusFile(FormatSyllabusFile(written));
        QVERIFY(read);
        QCOMPARE(read->courseName, written.courseName);
        QCOMPARE(read->courseVersion, written.courseVersion);
        QCOMPARE(read->syllabusName, written.syllabusName);
        QCOMPARE(read->items, written.items);
    }
}

void TestSyllabusFile::formattedFileReadsBack()
{
    const SyllabusFileContent written{QStringLiteral("Linux, Text"),
                                      QStringLiteral("1.0b"),
                                      QStringLiteral("Week 1, \u00C4rger"),
                                      {{2, 10}, {3, 100}, {4, 1010}}};
    const std::optional<SyllabusFileContent> read = ParseSyllabusFile(FormatSyllabusFile(written));
    QVERIFY(read);
    QCOMPARE(read->courseName, written.courseName);
    QCOMPARE(read->courseVersion, written.courseVersion);
    QCOMPARE(read->syllabusName, written.syllabusName);
    QCOMPARE(read->items, written.items);
}

void TestSyllabusFile::windows1252RoundTripsEveryHighByte()
{
    QByteArray bytes;
    for (int value = 0x80; value <= 0xFF; ++value)
        bytes.append(char(value));
    const QString text = FromWindows1252(bytes);
    QCOMPARE(text.at(0), QChar(0x20AC));
    QCOMPARE(text.at(0x9F - 0x80), QChar(0x0178));
    QCOMPARE(ToWindows1252(text), bytes);
}

QTEST_GUILESS_MAIN(TestSyllabusFile)
#include "tst_SyllabusFile.moc"

#include "common/TextLists.h"

#include <QTest>

// Delimited lists and integer clamps, including the edge positions of delimiters.
class TestTextLists : public QObject
{
    Q_OBJECT

private slots:
    void countFields_data();
    void countFields();
    void getField_data();
    void getField();
    void getFieldValue_data();
    void getFieldValue();
    void clamps_data();
    void clamps();
    void trimNull();
};

void TestTextLists::countFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("delim");
    QTest::addColumn<int>("count");
    QTest::newRow("empty") << ""
                           << "," << 0;
    QTest::newRow("one") << "abc"
                         << "," << 1;
    QTest::newRow("two") << "a,b"
                         << "," << 2;
    QTest::newRow("four zeros") << "0,0,0,0"
                                << "," << 4;
    QTest::newRow("only last is delimiter") << "a,"
                                            << "," << 1;
    QTest::newRow("only first is delimiter") << ",a"
                                             << "," << 2;
    QTest::newRow("lone delimiter") << ","
                                    << "," << 1;
    QTest::newRow("empty middle") << "a,,b"
                                  << "," << 3;
    QTest::newRow("letter delimiter ignores case") << "1x2X3"
                                                   << "x" << 3;
}

void TestTextLists::countFields()
{
    QFETCH(QString, text);
    QFETCH(QString, delim);
    QTEST(CountFields(text, delim.at(0)), "count");
}

void TestTextLists::getField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("rest");
    QTest::addColumn<QString>("field");
    QTest::newRow("first") << "a,b,c" << 1 << false << "a";
    QTest::newRow("last") << "a,b,c" << 3 << false << "c";
    QTest::newRow("past the end") << "0,0,0,0" << 5 << false << "";
    QTest::newRow("zero") << "a,b" << 0 << false << "";
    QTest::newRow("negative") << "a,b" << -1 << false << "";
    QTest::newRow("empty text") << "" << 1 << false << "";
    QTest::newRow("empty middle field") << "a,,c" << 2 << false << "";
    QTest::newRow("rest from second") << "a,b,c" << 2 << true << "b,c";
    QTest::newRow("rest of last") << "a,b,c" << 3 << true << "c";
    QTest::newRow("rest past the end") << "a,b" << 3 << true << "";
}

void TestTextLists::getField()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(bool, rest);
    QTEST(GetField(text, QLatin1Char(','), n, rest), "field");
}

void TestTextLists::getFieldValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("value");
    QTest::newRow("space and 12.9") << "1, 12.9,3" << 2 << 12;
    QTest::newRow("negative") << "-3" << 1 << -3;
    QTest::newRow("negative fraction rounds down") << "-2.5" << 1 << -3;
    QTest::newRow("letter") << "x" << 1 << 0;
    QTest::newRow("number then text") << "42abc" << 1 << 42;
    QTest::newRow("missing field") << "1,2" << 3 << 0;
    QTest::newRow("exponent") << "1.5e2" << 1 << 150;
    QTest::newRow("dangling exponent") << "7e-" << 1 << 7;
    QTest::newRow("huge clamps") << "1e20" << 1 << 2147483647;
}

void TestTextLists::getFieldValue()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QTEST(int(GetFieldValue(text, QLatin1Char(','), n)), "value");
}

void TestTextLists::clamps_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("min");
    QTest::newRow("in range") << 3 << -4 << 3 << -4;
    QTest::newRow("above") << 70000 << 5 << 32767 << 5;
    QTest::newRow("below") << -70000 << 5 << 5 << -32768;
    QTest::newRow("both outside") << 40000 << -40000 << 32767 << -32768;
}

void TestTextLists::clamps()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QTEST(int(MaxInt16(a, b)), "max");
    QTEST(int(MinInt16(a, b)), "min");
}

void TestTextLists::trimNull()
{
    QCOMPARE(TrimNull(QStringLiteral("abc")), QStringLiteral("abc"));
    QCOMPARE(TrimNull(QStringLiteral("ab") + QChar(0) + QStringLiteral("junk")),
             QStringLiteral("ab"));
    QCOMPARE(TrimNull(QString(QChar(0))), QString());
}

QTEST_GUILESS_MAIN(TestTextLists)
#include "tst_TextLists.moc"

#include "TestServices.h"
#include "students/LocateRules.h"

#include <QTest>

// What the "Locate File" window says and which files its browser offers.
class TestLocateRules : public QObject
{
    Q_OBJECT

private slots:
    void prompt_data();
    void prompt();
    void browseFilter_data();
    void browseFilter();
    void localDirectoryIsNoDisc();
};

void TestLocateRules::prompt_data()
{
    QTest::addColumn<QString>("cdMount");
    QTest::addColumn<QString>("courseName");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("plain") << ""
                           << "Intro"
                           << "Please provide the location of the answers directory.";
    QTest::newRow("disc with course")
        << "/media/cdrom"
        << "Intro"
        << "Please place the Korilo Intro CD in drive /MEDIA/CDROM or provide the location of "
           "the answers directory.";
    QTest::newRow("disc without course")
        << "/media/cd"
        << ""
        << "Please place the Korilo Workshop CD in drive /MEDIA/CD or provide the location of the "
           "answers directory.";
}

void TestLocateRules::prompt()
{
    QFETCH(QString, cdMount);
    QFETCH(QString, courseName);
    QTEST(LocatePrompt(QStringLiteral("the answers directory"), cdMount, courseName), "prompt");
}

void TestLocateRules::browseFilter_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("filter");
    QTest::newRow("database") << "Course.mdb"
                              << "All Files (*.*)|*.*|Database (*.mdb)|*.mdb";
    QTest::newRow("upper case") << "SOUND.WAV"
                                << "All Files (*.*)|*.*|Wave File (*.WAV)|*.WAV";
    QTest::newRow("no name is a program") << ""
                                          << "All Files (*.*)|*.*|App (*.exe)|*.exe";
    QTest::newRow("help file") << "About.hlp"
                               << "All Files (*.*)|*.*|Special (*.hlp)|*.hlp";
    QTest::newRow("ini") << "x.ini"
                         << "All Files (*.*)|*.*|Ini File (*.ini)|*.ini";
    QTest::newRow("doc") << "x.doc"
                         << "All Files (*.*)|*.*|Document (*.doc)|*.doc";
    QTest::newRow("xls") << "x.xls"
                         << "All Files (*.*)|*.*|Spreadsheet (*.xls)|*.xls";
    QTest::newRow("bmp") << "x.bmp"
                         << "All Files (*.*)|*.*|Bitmap (*.bmp)|*.bmp";
}

void TestLocateRules::browseFilter()
{
    QFETCH(QString, fileName);
    QTEST(LocateBrowseFilter(fileName), "filter");
}

void TestLocateRules::localDirectoryIsNoDisc()
{
    TestServices t;
    QCOMPARE(OpticalMountOf(t.Dir()), QString());
    QCOMPARE(OpticalMountOf(QStringLiteral("/")), QString());
}

QTEST_GUILESS_MAIN(TestLocateRules)
#include "tst_LocateRules.moc"

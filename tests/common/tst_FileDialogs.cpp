#include "TestServices.h"
#include "common/FileFilter.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

// File-type filters in the file dialog's notation, and the open, save and browse services
// through the Dialogs door.
class TestFileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void nameFilters_data();
    void nameFilters();
    void allFilesMatchesNamesWithoutADot();
    void openAndSaveHandBackPathAndDirectory_data();
    void openAndSaveHandBackPathAndDirectory();
    void cancelIsNoError();
    void browseOffersTheSecondEntryAndGivesTheDirectory_data();
    void browseOffersTheSecondEntryAndGivesTheDirectory();
    void cancelledBrowseKeepsTheDirectory();
};

void TestFileDialogs::nameFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("syllabus") << "All Files (*.*)|*.*|Korilo Syllabus (*.syl)|*.syl"
                              << QStringList{u"All Files (*)"_s, u"Korilo Syllabus (*.syl)"_s};
    QTest::newRow("several patterns")
        << "Documents|*.doc;*.txt; *.rtf" << QStringList{u"Documents (*.doc *.txt *.rtf)"_s};
    QTest::newRow("all among others")
        << "Mixed (*.*;*.x)|*.*;*.x" << QStringList{u"Mixed (* *.x)"_s};
    QTest::newRow("files without extension") << "All Files (*.*)|*.*|Special (*.)|*."
                                             << QStringList{u"All Files (*)"_s, u"Special (*)"_s};
    QTest::newRow("parentheses inside the description")
        << "Korilo (new) Syllabus|*.syl" << QStringList{u"Korilo (new) Syllabus (*.syl)"_s};
    QTest::newRow("empty pattern offers everything")
        << "Anything|" << QStringList{u"Anything (*)"_s};
    QTest::newRow("last description without pattern")
        << "App (*.exe)|*.exe|Orphan" << QStringList{u"App (*.exe)"_s};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestFileDialogs::nameFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(QtNameFilters(filter), expected);
}

void TestFileDialogs::allFilesMatchesNamesWithoutADot()
{
    const QString entry = QtNameFilters(QStringLiteral("All Files (*.*)|*.*")).first();
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("\\(([^()]*)\\)$")).match(entry);
    QVERIFY(match.hasMatch());
    const QStringList patterns = match.captured(1).split(QLatin1Char(' '));
    for (const char* name : {"README", "Makefile", "a.syl", ".hidden"})
        QVERIFY2(QDir::match(patterns, QString::fromLatin1(name)), name);
}

void TestFileDialogs::openAndSaveHandBackPathAndDirectory_data()
{
    QTest::addColumn<int>("action");
    QTest::newRow("open") << int(FileAction::Open);
    QTest::newRow("save") << int(FileAction::Save);
}

void TestFileDialogs::openAndSaveHandBackPathAndDirectory()
{
    QFETCH(int, action);
    TestServices t;
    const QString filter = QStringLiteral("All Files (*.*)|*.*|Korilo Syllabus (*.syl)|*.syl");
    QString file = QStringLiteral("Basics.syl");
    QString dir = QStringLiteral("/srv/course");
    t.dialogs.AnswerFile(QStringLiteral("/home/ann/out/Basics.syl"));
    const bool ok =
        action == FileAction::Open
            ? t.dialogs.OpenFileDialog(QStringLiteral("Import Syllabus"), filter, 2, file, dir)
            : t.dialogs.SaveFileDialog(QStringLiteral("Import Syllabus"), filter, 2, file, dir);
    QVERIFY(ok);
    QCOMPARE(file, QStringLiteral("/home/ann/out/Basics.syl"));
    QCOMPARE(dir, QStringLiteral("/home/ann/out"));
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList{QStringLiteral("File|%1|Import Syllabus|").arg(action) + filter +
                         QStringLiteral("|2|Basics.syl|/srv/course")});
}

void TestFileDialogs::cancelIsNoError()
{
    TestServices t;
    QString file = QStringLiteral(".syl");
    QString dir = QStringLiteral("/srv/course");
    t.dialogs.AnswerFile(std::nullopt);
    QVERIFY(!t.dialogs.OpenFileDialog(QStringLiteral("Import Syllabus"), QString(), 1, file, dir));
    QCOMPARE(file, QStringLiteral(".syl"));
    QCOMPARE(dir, QStringLiteral("/srv/course"));
    QVERIFY(t.LogText().isEmpty());
}

void TestFileDialogs::browseOffersTheSecondEntryAndGivesTheDirectory_data()
{
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("dir");
    QTest::newRow("nested") << "/opt/apps/featherpad"
                            << "/opt/apps";
    QTest::newRow("below the root") << "/featherpad"
                                    << "/";
}

void TestFileDialogs::browseOffersTheSecondEntryAndGivesTheDirectory()
{
    QFETCH(QString, picked);
    QFETCH(QString, dir);
    TestServices t;
    QString location = QStringLiteral("/usr/bin");
    t.dialogs.AnswerFile(picked);
    QVERIFY(t.dialogs.BrowseDirectory(QStringLiteral("featherpad"), location,
                                      QStringLiteral("All Files (*.*)|*.*|App (*.)|*.")));
    QCOMPARE(location, dir);
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList{QStringLiteral(
                 "File|1|Browse|All Files (*.*)|*.*|App (*.)|*.|2|featherpad|/usr/bin")});
}

void TestFileDialogs::cancelledBrowseKeepsTheDirectory()
{
    TestServices t;
    QString location = QStringLiteral("/usr/bin");
    t.dialogs.AnswerFile(std::nullopt);
    QVERIFY(!t.dialogs.BrowseDirectory(QStringLiteral("x"), location, QString()));
    QCOMPARE(location, QStringLiteral("/usr/bin"));
}

QTEST_GUILESS_MAIN(TestFileDialogs)
#include "tst_FileDialogs.moc"

#include "TutorialContent.h"
#include "TutorialWindow.h"

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>

// The tutorial program: its one argument and its pages, on the offscreen platform.
class TestTutorial : public QObject
{
    Q_OBJECT

private slots:
    void argumentNamesTheTutorial_data();
    void argumentNamesTheTutorial();
    void programRefusesAWrongArgument_data();
    void programRefusesAWrongArgument();
    void everyTutorialTurnsItsPages_data();
    void everyTutorialTurnsItsPages();
};

void TestTutorial::argumentNamesTheTutorial_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("number"); // 0: refused
    QTest::newRow("none") << QStringList() << 0;
    QTest::newRow("5001") << QStringList{QStringLiteral("5001")} << 5001;
    QTest::newRow("5004") << QStringList{QStringLiteral("5004")} << 5004;
    QTest::newRow("5000") << QStringList{QStringLiteral("5000")} << 0;
    QTest::newRow("5005") << QStringList{QStringLiteral("5005")} << 0;
    QTest::newRow("text") << QStringList{QStringLiteral("roadmap")} << 0;
    QTest::newRow("two") << QStringList{QStringLiteral("5001"), QStringLiteral("5002")} << 0;
}

void TestTutorial::argumentNamesTheTutorial()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, number);
    QCOMPARE(TutorialNumberFromArguments(arguments).value_or(0), number);
}

void TestTutorial::programRefusesAWrongArgument_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("missing") << QStringList();
    QTest::newRow("unknown") << QStringList{QStringLiteral("5010")};
}

void TestTutorial::programRefusesAWrongArgument()
{
    QFETCH(QStringList, arguments);
    QProcess tutorial;
    tutorial.start(QStringLiteral(TUTORIAL_PATH), arguments);
    QVERIFY(tutorial.waitForFinished(30000));
    QCOMPARE(tutorial.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tutorial.exitCode(), 2);
    const QString error = QString::fromLocal8Bit(tutorial.readAllStandardError());
    QVERIFY(error.startsWith(QStringLiteral("Tutorial: one tutorial number expected\n"
                                            "Usage: Tutorial NUMBER\n")));
    QVERIFY(error.contains(QStringLiteral("5003  Using the Roadmap")));
}

void TestTutorial::everyTutorialTurnsItsPages_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("title");
    QTest::newRow("5001") << 5001 << QStringLiteral("Learning Strategy");
    QTest::newRow("5002") << 5002 << QStringLiteral("Operational Brush Up");
    QTest::newRow("5003") << 5003 << QStringLiteral("Using the Roadmap");
    QTest::newRow("5004") << 5004 << QStringLiteral("Performing Labs");
}

// With $KORILO_TUTORIAL_PAGES naming a directory, every page is also saved there as a picture.
void TestTutorial::everyTutorialTurnsItsPages()
{
    QFETCH(int, number);
    QFETCH(QString, title);
    TutorialWindow window(*TutorialFor(number));
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("Korilo Workshop Tutorial - ") + title);
    QVERIFY(window.PageCount() >= 5);
    auto* next = window.findChild<QPushButton*>(QStringLiteral("Next"));
    auto* back = window.findChild<QPushButton*>(QStringLiteral("Back"));
    const QString pagesDir = qEnvironmentVariable("KORILO_TUTORIAL_PAGES");
    for (int page = 0; page < window.PageCount(); ++page) {
        QCOMPARE(window.CurrentPage(), page);
        QCOMPARE(back->isEnabled(), page > 0);
        QCOMPARE(next->isEnabled(), page + 1 < window.PageCount());
        QVERIFY(!window.findChild<QLabel*>(QStringLiteral("Heading"))->text().isEmpty());
        QVERIFY(!window.findChild<QLabel*>(QStringLiteral("Picture"))->pixmap().isNull());
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("PageNumber"))->text(),
                 QStringLiteral("Page %1 of %2").arg(page + 1).arg(window.PageCount()));
        if (!pagesDir.isEmpty())
            window.grab().save(
                QDir(pagesDir).filePath(QStringLiteral("%1-%2.png").arg(number).arg(page + 1)));
        if (next->isEnabled())
            QTest::mouseClick(next, Qt::LeftButton);
    }
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(window.CurrentPage(), window.PageCount() - 2);
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Close")), Qt::LeftButton);
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(TestTutorial)
#include "tst_Tutorial.moc"

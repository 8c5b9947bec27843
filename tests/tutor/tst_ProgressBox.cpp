#include "TestServices.h"

#include <QTest>

// The progress box through the Dialogs door: what it shows, that the bar never moves back, that
// it keeps away while a modal window is up, and that holding it costs clock time only.
class TestProgressBox : public QObject
{
    Q_OBJECT

private slots:
    void opensEmptyWithItsCaption_data();
    void opensEmptyWithItsCaption();
    void barNeverMovesBack_data();
    void barNeverMovesBack();
    void closeHoldsTheLastTextForExactlyTheHoldTime();
    void closeWithoutHoldLeavesTheTextAlone();
    void staysAwayWhileAModalDialogIsUp();
    void windowThatFailsToLoadLeavesTheBoxDown();
    void reopeningStartsAfresh();
};

void TestProgressBox::opensEmptyWithItsCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    QTest::newRow("own") << "Opening Course"
                         << "Opening Course";
    QTest::newRow("empty") << ""
                           << "Progress";
}

void TestProgressBox::opensEmptyWithItsCaption()
{
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    TestServices t;
    t.dialogs.ProgressOpen(caption);
    QVERIFY(t.globals.ProgressBoxUp);
    QVERIFY(t.dialogs.Progress().Visible());
    QCOMPARE(t.dialogs.Progress().Caption(), shown);
    QCOMPARE(t.dialogs.TakeProgressLog(),
             QStringList({QStringLiteral("Load"),
                          QStringLiteral("Paint|") + shown + QStringLiteral("||0")}));
}

void TestProgressBox::barNeverMovesBack_data()
{
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<int>("bar");
    QTest::newRow("forward") << QList<int>{10, 60} << 60;
    QTest::newRow("40 after 60") << QList<int>{60, 40} << 60;
    QTest::newRow("beyond 100") << QList<int>{30, 250} << 100;
    QTest::newRow("negative") << QList<int>{-5} << 0;
    QTest::newRow("back after full") << QList<int>{100, 99} << 100;
}

void TestProgressBox::barNeverMovesBack()
{
    QFETCH(QList<int>, steps);
    QFETCH(int, bar);
    TestServices t;
    t.dialogs.ProgressOpen(QStringLiteral("Work"));
    for (const int percent : steps)
        t.dialogs.ProgressStep(QStringLiteral("Step ") + QString::number(percent), percent);
    QCOMPARE(t.dialogs.Progress().Percent(), bar);
    // The text always follows the latest step, even when the bar stays.
    QCOMPARE(t.dialogs.Progress().Text(), QStringLiteral("Step ") + QString::number(steps.last()));
}

void TestProgressBox::closeHoldsTheLastTextForExactlyTheHoldTime()
{
    TestServices t;
    t.dialogs.ProgressOpen(QStringLiteral("Creating Student"));
    t.dialogs.ProgressStep(QStringLiteral("Copying journal"), 30);
    t.dialogs.TakeProgressLog();
    t.dialogs.ProgressClose(QStringLiteral("Done."), 1500);
    QCOMPARE(t.clock.TotalSlept(), qint64(1500));
    QCOMPARE(t.dialogs.TakeProgressLog(),
             QStringList(
                 {QStringLiteral("Paint|Creating Student|Done.|100"), QStringLiteral("Unload")}));
    QVERIFY(!t.globals.ProgressBoxUp);
    QVERIFY(!t.dialogs.Progress().Visible());
    // Once closed, the box takes no more steps.
    t.dialogs.ProgressStep(QStringLiteral("late"), 50);
    t.dialogs.ProgressClose(QStringLiteral("late"), 1000);
    QVERIFY(t.dialogs.TakeProgressLog().isEmpty());
    QCOMPARE(t.clock.TotalSlept(), qint64(1500));
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
}

void TestProgressBox::closeWithoutHoldLeavesTheTextAlone()
{
    TestServices t;
    t.dialogs.ProgressOpen(QString());
    t.dialogs.ProgressStep(QStringLiteral("Half way"), 50);
    t.dialogs.TakeProgressLog();
    t.dialogs.ProgressClose(QStringLiteral("ignored"), 0);
    QCOMPARE(t.dialogs.TakeProgressLog(), QStringList{QStringLiteral("Unload")});
    QCOMPARE(t.dialogs.Progress().Text(), QStringLiteral("Half way"));
    QCOMPARE(t.dialogs.Progress().Percent(), 50);
    QCOMPARE(t.clock.TotalSlept(), qint64(0));
    QVERIFY(!t.globals.ProgressBoxUp);
}

void TestProgressBox::staysAwayWhileAModalDialogIsUp()
{
    TestServices t;
    t.globals.ModalDialogUp = true;
    t.dialogs.ProgressOpen(QStringLiteral("Opening Course"));
    t.dialogs.ProgressStep(QStringLiteral("Reading"), 50);
    t.dialogs.ProgressClose(QStringLiteral("Done"), 2000);
    QVERIFY(t.dialogs.TakeProgressLog().isEmpty());
    QVERIFY(!t.globals.ProgressBoxUp);
    QVERIFY(!t.dialogs.Progress().Visible());
    QCOMPARE(t.clock.TotalSlept(), qint64(0));
}

void TestProgressBox::windowThatFailsToLoadLeavesTheBoxDown()
{
    TestServices t;
    t.dialogs.FailProgressLoad();
    t.dialogs.ProgressOpen(QStringLiteral("Opening Course"));
    t.dialogs.ProgressStep(QStringLiteral("Reading"), 50);
    QCOMPARE(t.dialogs.TakeProgressLog(), QStringList{QStringLiteral("Load")});
    QVERIFY(!t.globals.ProgressBoxUp);
}

void TestProgressBox::reopeningStartsAfresh()
{
    TestServices t;
    t.dialogs.ProgressOpen(QStringLiteral("One"));
    t.dialogs.ProgressStep(QStringLiteral("Almost"), 90);
    t.dialogs.ProgressClose(QString(), 0);
    t.dialogs.ProgressOpen(QStringLiteral("Two"));
    t.dialogs.ProgressStep(QStringLiteral("Start"), 10);
    QCOMPARE(t.dialogs.Progress().Caption(), QStringLiteral("Two"));
    QCOMPARE(t.dialogs.Progress().Percent(), 10);
}

QTEST_GUILESS_MAIN(TestProgressBox)
#include "tst_ProgressBox.moc"

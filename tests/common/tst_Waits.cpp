#include "TestServices.h"
#include "common/Waits.h"

#include <QTest>

// Deadlines and the question whether to continue waiting, on the fake clock.
class TestWaits : public QObject
{
    Q_OBJECT

private slots:
    void deadlineIsTickCountPlusMs();
    void notTimedOutBeforeDeadline();
    void noIntervalTimesOutWithoutAsking_data();
    void noIntervalTimesOutWithoutAsking();
    void asksWithTextAndReplacesIt_data();
    void asksWithTextAndReplacesIt();
    void yesExtendsDeadlineByIntervalFromNow();
};

void TestWaits::deadlineIsTickCountPlusMs()
{
    TestServices t;
    QCOMPARE(Deadline(2500), t.clock.TickCount() + 2500);
}

void TestWaits::notTimedOutBeforeDeadline()
{
    TestServices t;
    qint64 deadline = Deadline(1000);
    t.clock.Advance(999);
    QString text = QStringLiteral("Timed out launching x");
    QVERIFY(!TimedOut(deadline, 1000, text));
    QCOMPARE(text, QStringLiteral("Timed out launching x"));
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
}

void TestWaits::noIntervalTimesOutWithoutAsking_data()
{
    QTest::addColumn<qint64>("interval");
    QTest::newRow("zero") << qint64(0);
    QTest::newRow("negative") << qint64(-5);
}

void TestWaits::noIntervalTimesOutWithoutAsking()
{
    QFETCH(qint64, interval);
    TestServices t;
    qint64 deadline = Deadline(2500);
    t.clock.Advance(2500);
    QVERIFY(TimedOut(deadline, interval));
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
}

void TestWaits::asksWithTextAndReplacesIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("question");
    QTest::newRow("text") << QStringLiteral("Timed out launching /usr/bin/pad")
                          << QStringLiteral("Timed out launching /usr/bin/pad.  Continue waiting?");
    QTest::newRow("empty") << QString() << QStringLiteral("Timed out.  Continue waiting?");
}

void TestWaits::asksWithTextAndReplacesIt()
{
    QFETCH(QString, text);
    QFETCH(QString, question);
    TestServices t;
    qint64 deadline = Deadline(100);
    t.clock.Advance(100);
    t.dialogs.Answer(MsgBox::No);
    QVERIFY(TimedOut(deadline, 1000, text));
    QCOMPARE(text, question);
    QCOMPARE(t.dialogs.TakeTranscript(), QStringList(QStringLiteral("Question|Korilo Workshop|") +
                                                     question + QStringLiteral("|4")));
}

void TestWaits::yesExtendsDeadlineByIntervalFromNow()
{
    TestServices t;
    qint64 deadline = Deadline(100);
    t.clock.Advance(350);
    t.dialogs.Answer(MsgBox::Yes);
    QVERIFY(!TimedOut(deadline, 45000));
    QCOMPARE(deadline, t.clock.TickCount() + 45000);
    t.clock.Advance(44999);
    QVERIFY(!TimedOut(deadline, 45000));
    QCOMPARE(t.dialogs.TakeTranscript().size(), 1);
}

QTEST_GUILESS_MAIN(TestWaits)
#include "tst_Waits.moc"

#include "TestServices.h"
#include "common/ErrorLog.h"

#include <QRegularExpression>
#include <QTest>

// The error sink: log line format, debug-mode boxes, and the flood question with its window.
class TestErrorLog : public QObject
{
    Q_OBJECT

private slots:
    void logLineFormat_data();
    void logLineFormat();
    void debugErrorIsLoggedWithContextInParentheses();
    void debugModeShowsBoxesWithContextOnSecondLine();
    void debugModeNeverAsksToQuit();
    void errorMessageSpeaksPlainlyAndLogsTheNumber_data();
    void errorMessageSpeaksPlainlyAndLogsTheNumber();
    void twentyFirstErrorInWindowAsksToQuit();
    void answeringNoStartsANewWindow();
    void answeringYesUnloadsOnceAndEnds();
    void errorAfter180SecondsResetsTheCount();
    void unwritableLogLosesEntriesButKeepsCounting();
    void messagesAndQuestionsUseTheProgramTitle();
};

void TestErrorLog::logLineFormat_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");
    const QDate day(2026, 3, 7);
    QTest::newRow("morning") << QDateTime(day, QTime(9, 5)) << QStringLiteral("Debug Error")
                             << QStringLiteral("[03/07/26 09:05 AM] DEBUG ERROR - x");
    QTest::newRow("midnight") << QDateTime(day, QTime(0, 0)) << QStringLiteral("Debug Message")
                              << QStringLiteral("[03/07/26 12:00 AM] DEBUG MESSAGE - x");
    QTest::newRow("noon") << QDateTime(day, QTime(12, 30)) << QStringLiteral("Debug Message")
                          << QStringLiteral("[03/07/26 12:30 PM] DEBUG MESSAGE - x");
    QTest::newRow("evening") << QDateTime(QDate(2031, 12, 31), QTime(23, 59))
                             << QStringLiteral("Other")
                             << QStringLiteral("[12/31/31 11:59 PM] OTHER - x");
}

void TestErrorLog::logLineFormat()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, title);
    QFETCH(QString, expected);
    QCOMPARE(ErrorLogLine(when, title, QStringLiteral("x")), expected);
}

void TestErrorLog::debugErrorIsLoggedWithContextInParentheses()
{
    TestServices t;
    DebugError(53, QStringLiteral("/tmp/a.txt"));
    DebugError(75);
    DebugMessage(QStringLiteral("note"));
    const QStringList lines = t.LogLines();
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0), QStringLiteral("[12/16/26 09:30 AM] DEBUG ERROR - Error 53: File not "
                                         "found (/tmp/a.txt)"));
    QCOMPARE(lines.at(1),
             QStringLiteral("[12/16/26 09:30 AM] DEBUG ERROR - Error 75: Path/File access error"));
    QCOMPARE(lines.at(2), QStringLiteral("[12/16/26 09:30 AM] DEBUG MESSAGE - note"));
    QVERIFY(t.LogText().endsWith(QStringLiteral("note\r\n")));
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
}

void TestErrorLog::debugModeShowsBoxesWithContextOnSecondLine()
{
    TestServices t;
    t.globals.DebugModeOn = true;
    DebugError(3163, QStringLiteral("Name"));
    DebugMessage(QStringLiteral("note"));
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList({QStringLiteral("Debug|Debug Error|Error 3163: The field is too small to "
                                         "accept the amount of data you attempted to add.  Try "
                                         "inserting or pasting less data.\r\nName"),
                          QStringLiteral("Debug|Debug Message|note")}));
    QVERIFY(t.LogText().isEmpty());
    QCOMPARE(t.globals.Errors.Count, 0);
}

void TestErrorLog::debugModeNeverAsksToQuit()
{
    TestServices t;
    t.globals.DebugModeOn = true;
    for (int i = 0; i < 25; ++i)
        DebugMessage(QStringLiteral("m%1").arg(i));
    const QStringList transcript = t.dialogs.TakeTranscript();
    QCOMPARE(transcript.size(), 25);
    QVERIFY(!transcript.join(QLatin1Char('\n')).contains(QStringLiteral("Numerous")));
}

void TestErrorLog::errorMessageSpeaksPlainlyAndLogsTheNumber_data()
{
    QTest::addColumn<bool>("debugMode");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("logged");
    QTest::newRow("normal")
        << false
        << QStringList{QStringLiteral("Error|Error Message|A file or folder the program needs was "
                                      "not found.  Check that it is where it should be, or ask "
                                      "your instructor.\r\n/x/y"),
                       QStringLiteral("Error|Error Message|The disk is full.  Make room on it and "
                                      "try again."),
                       QStringLiteral("Error|Error Message|Something went wrong inside the "
                                      "program.  Try again; if it happens again, tell your "
                                      "instructor.  The details are in the error log.")}
        << QStringLiteral("ERROR MESSAGE - Error 76: Path not found (/x/y)\n"
                          "ERROR MESSAGE - Error 61: Disk full\n"
                          "ERROR MESSAGE - Error 91: Object variable or With block variable not "
                          "set\n");
    QTest::newRow("debug") << true
                           << QStringList{QStringLiteral("Error|Error Message|Error 76: Path not "
                                                         "found\r\n/x/y"),
                                          QStringLiteral("Error|Error Message|Error 61: Disk full"),
                                          QStringLiteral("Error|Error Message|Error 91: Object "
                                                         "variable or With block variable not "
                                                         "set")}
                           << QString();
}

// The student reads what failed and what to do; the number goes to the log, never counted.
void TestErrorLog::errorMessageSpeaksPlainlyAndLogsTheNumber()
{
    QFETCH(bool, debugMode);
    QFETCH(QStringList, shown);
    QFETCH(QString, logged);
    TestServices t;
    t.globals.DebugModeOn = debugMode;
    ErrorMessage(76, QStringLiteral("/x/y"));
    ErrorMessage(61);
    ErrorMessage(91);
    QCOMPARE(t.dialogs.TakeTranscript(), shown);
    QString log;
    for (const QString& line : t.LogText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        log += line.section(QStringLiteral("] "), 1) + QLatin1Char('\n');
    QCOMPARE(log, logged);
    QCOMPARE(t.globals.Errors.Count, 0);
}

static const QString QuitQuestion = QStringLiteral(
    "Question|Korilo Workshop|Numerous errors have been detected.  Do you want to quit the "
    "application?|4");

void TestErrorLog::twentyFirstErrorInWindowAsksToQuit()
{
    TestServices t;
    // The first error starts the window and is not counted in it.
    for (int i = 0; i < 21; ++i)
        DebugMessage(QStringLiteral("e"));
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
    t.dialogs.Answer(7);
    DebugMessage(QStringLiteral("e"));
    QCOMPARE(t.dialogs.TakeTranscript(), QStringList{QuitQuestion});
    QCOMPARE(t.LogLines().size(), 22);
}

void TestErrorLog::answeringNoStartsANewWindow()
{
    TestServices t;
    for (int i = 0; i < 21; ++i)
        DebugMessage(QStringLiteral("e"));
    t.dialogs.Answer(7);
    DebugMessage(QStringLiteral("e"));
    t.dialogs.TakeTranscript();
    QCOMPARE(t.globals.Errors.Count, 0);
    for (int i = 0; i < 20; ++i)
        DebugMessage(QStringLiteral("again"));
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
    t.dialogs.Answer(7);
    DebugMessage(QStringLiteral("again"));
    QCOMPARE(t.dialogs.TakeTranscript(), QStringList{QuitQuestion});
}

void TestErrorLog::answeringYesUnloadsOnceAndEnds()
{
    TestServices t;
    int unloads = 0;
    int ends = 0;
    t.globals.UnloadApplicationBar = [&] {
        ++unloads;
        // A report while the bar unloads asks again but must not unload it a second time.
        t.dialogs.Answer(6);
        DebugMessage(QStringLiteral("during unload"));
    };
    t.globals.EndProgram = [&] { ++ends; };
    for (int i = 0; i < 21; ++i)
        DebugMessage(QStringLiteral("e"));
    t.dialogs.Answer(6);
    DebugMessage(QStringLiteral("e"));
    QCOMPARE(unloads, 1);
    QCOMPARE(ends, 2);
    QVERIFY(t.globals.Errors.Quitting);
}

void TestErrorLog::errorAfter180SecondsResetsTheCount()
{
    TestServices t;
    DebugMessage(QStringLiteral("start")); // opens a window
    QCOMPARE(t.globals.Errors.Count, 0);
    for (int i = 0; i < 18; ++i)
        DebugMessage(QStringLiteral("e"));
    t.clock.Advance(180 * 1000);
    DebugMessage(QStringLiteral("180 s later: still the same window"));
    QCOMPARE(t.globals.Errors.Count, 19);
    t.clock.Advance(1000);
    DebugMessage(QStringLiteral("181 s later: the twentieth starts a new window"));
    QCOMPARE(t.globals.Errors.Count, 0);
    QCOMPARE(t.globals.Errors.WindowStartSeconds, t.clock.TickCount() / 1000);
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
}

void TestErrorLog::unwritableLogLosesEntriesButKeepsCounting()
{
    TestServices t;
    t.globals.ErrorLogPath = t.Dir() + QStringLiteral("/missing/dir/KoErrors.txt");
    DebugMessage(QStringLiteral("start"));
    DebugMessage(QStringLiteral("lost"));
    QCOMPARE(t.globals.Errors.Count, 1);
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
}

void TestErrorLog::messagesAndQuestionsUseTheProgramTitle()
{
    TestServices t;
    ShowMessage(QStringLiteral("Hello"));
    t.dialogs.Answer(2);
    QCOMPARE(ShowQuestion(QStringLiteral("Again?"), 5), 2);
    t.dialogs.Answer(6);
    QCOMPARE(ShowQuestion(QStringLiteral("Save?"), 515), 6);
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList({QStringLiteral("Message|Korilo Workshop|Hello"),
                          QStringLiteral("Question|Korilo Workshop|Again?|5"),
                          QStringLiteral("Question|Korilo Workshop|Save?|515")}));
}

QTEST_GUILESS_MAIN(TestErrorLog)
#include "tst_ErrorLog.moc"

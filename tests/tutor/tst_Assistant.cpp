#include "FakeHelpOffers.h"
#include "FakeProgramStarter.h"
#include "FakeSound.h"
#include "RecordingAssistantWindow.h"
#include "TestServices.h"
#include "tutor/Assistant.h"
#include "tutor/DetachedProgramStarter.h"
#include "tutor/Responses.h"
#include "tutor/WaveFile.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QtEndian>
#include <sys/stat.h>

namespace {

// A wave file of silence: 11025 Hz, 16-bit mono, so 22050 bytes a second.
void WriteSilentWave(const QString& path, qint64 ms)
{
    const quint32 dataSize = quint32(ms * 22050 / 1000);
    QByteArray bytes;
    auto le32 = [&bytes](quint32 v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
    auto le16 = [&bytes](quint16 v) { bytes.append(reinterpret_cast<const char*>(&v), 2); };
    bytes.append("RIFF");
    le32(36 + dataSize);
    bytes.append("WAVEfmt ");
    le32(16);
    le16(1);     // PCM
    le16(1);     // mono
    le32(11025); // samples a second
    le32(22050); // bytes a second
    le16(2);     // bytes a sample frame
    le16(16);    // bits a sample
    bytes.append("data");
    le32(dataSize);
    bytes.append(QByteArray(dataSize, '\0'));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The guide with its window, sound and program starts replaced, debug reports shown as prompts
// so the transcript holds them in order, and a wave directory of its own.
struct Fixture
{
    Fixture() : window(t.clock), sound(t.clock), assistant(window, sound, programs)
    {
        t.globals.DebugModeOn = true;
        t.globals.WavePath = t.Dir() + QStringLiteral("/Waves");
        QDir().mkpath(t.globals.WavePath);
        WriteSilentWave(Wave(QStringLiteral("stop")), 50);
        assistant.LetHelpOffers(&offers);
    }
    QString Wave(const QString& name) const
    {
        return t.globals.WavePath + QLatin1Char('/') + name + QStringLiteral(".wav");
    }
    QString TutorialDir() const { return t.globals.ProgramDir + QStringLiteral("/Tutorial"); }
    void InstallTutorial() const
    {
        QDir().mkpath(TutorialDir());
        QFile marker(TutorialDir() + QStringLiteral("/Tutorial"));
        QVERIFY(marker.open(QIODevice::WriteOnly));
    }

    TestServices t;
    RecordingAssistantWindow window;
    FakeSound sound;
    FakeProgramStarter programs;
    FakeHelpOffers offers;
    Assistant assistant;
};

QString Debug(const QString& text)
{
    return QStringLiteral("Debug|Debug Message|") + text;
}

const QString NL = QStringLiteral("\r\n");

} // namespace

// The guide's messages and requests: texts, sounds, buttons, reading times and help offers,
// with a fake clock, a recording window and scripted dialogs.
class TestAssistant : public QObject
{
    Q_OBJECT

private slots:
    void waveDurationReadsTheHeader();
    void messageWithoutSoundStaysItsReadingTime();
    void soundDecidesHowLongAMessageStays_data();
    void soundDecidesHowLongAMessageStays();
    void everyMessageHasItsTextAndSound_data();
    void everyMessageHasItsTextAndSound();
    void everyRequestHasItsTextSoundAndButtons_data();
    void everyRequestHasItsTextSoundAndButtons();
    void requestClosedWithTheCloseBoxGivesCancel();
    void requestGivesThePressedButton();
    void tooManyButtonsAreCutToTen();
    void rejectedNumbersShowNothing_data();
    void rejectedNumbersShowNothing();
    void verboseSwitchHidesOnlyTheOptionalOnes_data();
    void verboseSwitchHidesOnlyTheOptionalOnes();
    void offerHelpAsksOnceAndRemembersEvenANo();
    void acceptedOfferStartsTheTutorial();
    void tutorialRunsFromItsDirectoryWithTheNumberAsItsArgument();
    void missingTutorialIsReportedAndStopsTheOffers();
    void tutorialThatWillNotStartIsReported();
    void detachedStarterRunsInTheWorkingDirectory();
};

void TestAssistant::waveDurationReadsTheHeader()
{
    TestServices t;
    const QString wave = t.Dir() + QStringLiteral("/three.wav");
    WriteSilentWave(wave, 3000);
    QCOMPARE(WaveDuration(wave), 3000);
    QFile text(t.Dir() + QStringLiteral("/not.wav"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("RIFF but nothing more");
    text.close();
    QCOMPARE(WaveDuration(text.fileName()), -1);
    QCOMPARE(WaveDuration(t.Dir() + QStringLiteral("/missing.wav")), -1);
    // A pipe under a wave's name would hold the guide until something wrote to it.
    const QString pipe = t.Dir() + QStringLiteral("/pipe.wav");
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QCOMPARE(WaveDuration(pipe), -1);
}

void TestAssistant::messageWithoutSoundStaysItsReadingTime()
{
    Fixture f;
    const QString forty(40, QLatin1Char('x'));
    QCOMPARE(f.assistant.ShowAssistant(forty, QString(), {}), ResponseCancel);
    QCOMPARE(f.window.Lines(),
             QStringList({QStringLiteral("Message|") + forty, QStringLiteral("Closed")}));
    QCOMPARE(f.window.LastMessageTime(), 2750);
    QCOMPARE(f.t.clock.TotalSlept(), 2750);
    QVERIFY(f.sound.Calls().isEmpty());
    QVERIFY(f.t.dialogs.TakeTranscript().isEmpty());
}

void TestAssistant::soundDecidesHowLongAMessageStays_data()
{
    // "Congratulations!  You have completed the task Typing." is 53 characters: 3465 ms.
    QTest::addColumn<qint64>("soundMs"); // -1: no file
    QTest::addColumn<bool>("device");
    QTest::addColumn<qint64>("shownMs");
    QTest::addColumn<QStringList>("soundCalls");
    QTest::addColumn<bool>("missingReported");
    const QStringList sync = {QStringLiteral("Sync|Ctsk28.wav")};
    QTest::newRow("3 s sound closes right after it") << 3000LL << true << 3000LL << sync << false;
    QTest::newRow("short sound keeps the reading time")
        << 1500LL << true << 3465LL << sync << false;
    QTest::newRow("very short sound keeps the reading time")
        << 100LL << true << 3465LL << sync << false;
    QTest::newRow("no audio device") << 3000LL << false << 3465LL << sync << false;
    QTest::newRow("missing wave file") << -1LL << true << 3465LL << QStringList() << true;
}

void TestAssistant::soundDecidesHowLongAMessageStays()
{
    QFETCH(qint64, soundMs);
    QFETCH(bool, device);
    Fixture f;
    if (soundMs >= 0)
        WriteSilentWave(f.Wave(QStringLiteral("Ctsk28")), soundMs);
    f.sound.SetDeviceAvailable(device);
    f.assistant.message(1007, QStringLiteral("Typing"));
    QTEST(f.window.LastMessageTime(), "shownMs");
    QTEST(f.sound.Calls(), "soundCalls");
    QFETCH(bool, missingReported);
    const QStringList expected =
        missingReported ? QStringList{Debug(QStringLiteral("Unable to locate wave file: ") +
                                            f.Wave(QStringLiteral("Ctsk28")))}
                        : QStringList();
    QCOMPARE(f.t.dialogs.TakeTranscript(), expected);
}

void TestAssistant::everyMessageHasItsTextAndSound_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("wave");
    const QString d = QStringLiteral("Letters");
    auto row = [](int n, const QString& text, const char* wave) {
        QTest::addRow("%d", n) << n << text << QString::fromLatin1(wave);
    };
    row(1001, QStringLiteral("GreetingsLetters."), "greet2");
    row(1002, QStringLiteral("Please take a moment to set up your learning journal."), "First1");
    row(1003, QStringLiteral("Beginning pretest for task:") + NL + NL + d, "bgnpre16");
    row(1004, QStringLiteral("Beginning the task:") + NL + NL + d, "bgntsk22");
    row(1005, QStringLiteral("Pretest complete.  Beginning the task Letters."), "");
    row(1006, QStringLiteral("Beginning post-test for task:") + NL + NL + d, "bgnpst31");
    row(1007, QStringLiteral("Congratulations!  You have completed the task Letters."), "Ctsk28");
    row(1008, QStringLiteral("Congratulations!  You have completed the skill Letters."), "Csk43");
    row(1009, QStringLiteral("Congratulations!  You have completed the goal Letters."), "Cgl47");
    row(1010, QStringLiteral("Congratulations!  You have completed the course Letters."), "Ccrs49");
    row(1011, QStringLiteral("Congratulations!  You have completed your syllabus."), "CSyl");
}

void TestAssistant::everyMessageHasItsTextAndSound()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    QFETCH(QString, wave);
    Fixture f;
    if (!wave.isEmpty())
        WriteSilentWave(f.Wave(wave), 200);
    f.assistant.message(number, QStringLiteral("Letters"));
    QCOMPARE(f.window.Lines(),
             QStringList({QStringLiteral("Message|") + text, QStringLiteral("Closed")}));
    const QStringList sounds =
        wave.isEmpty() ? QStringList()
                       : QStringList{QStringLiteral("Sync|") + wave + QStringLiteral(".wav")};
    QCOMPARE(f.sound.Calls(), sounds);
    QVERIFY(f.t.dialogs.TakeTranscript().isEmpty());
}

void TestAssistant::everyRequestHasItsTextSoundAndButtons_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("wave");
    QTest::addColumn<QString>("buttons");
    const QString yesNo = QStringLiteral("501 Yes,502 No");
    const QString next = QStringLiteral(".  Do you want to continue with the next task in your "
                                        "syllabus?");
    const QString done = QStringLiteral("Congratulations!  You have completed the ");
    auto row = [](int n, const QString& text, const char* wave, const QString& buttons) {
        QTest::addRow("%d", n) << n << text << QString::fromLatin1(wave) << buttons;
    };
    row(2001,
        QStringLiteral("You have confidently answered the questions correctly.  Would you like "
                       "to skip this task?"),
        "", yesNo);
    row(2003, done + QStringLiteral("task Letters") + next, "Ctsk28", yesNo);
    row(2004, done + QStringLiteral("skill Letters") + next, "Csk43", yesNo);
    row(2005, done + QStringLiteral("goal Letters") + next, "Cgl47", yesNo);
    row(2006, done + QStringLiteral("course Letters") + next, "Ccrs49", yesNo);
    row(2007, QStringLiteral("Letters"), "greet2", QStringLiteral("503 OK"));
    row(2008, QStringLiteral("Beginning pretest for task:") + NL + NL + QStringLiteral("Letters"),
        "bgnpre16", QStringLiteral("503 OK,516 Skip Pretest"));
    row(2023, QStringLiteral("Are you a new user?"), "newusr3", yesNo);
    row(5001, QStringLiteral("Do you want to run a tutorial on how to use the Korilo Workshop?"),
        "newusr4", yesNo);
    row(5002, QStringLiteral("Would you like an operational brush-up?"), "brush6", yesNo);
    row(5003, QStringLiteral("Do you want to run a tutorial on using the Control Center?"), "",
        yesNo);
    row(5004, QStringLiteral("Do you want to run a tutorial on using the Roadmap?"), "", yesNo);
}

void TestAssistant::everyRequestHasItsTextSoundAndButtons()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    QFETCH(QString, wave);
    QFETCH(QString, buttons);
    Fixture f;
    if (!wave.isEmpty())
        WriteSilentWave(f.Wave(wave), 200);
    f.window.Press(ResponseYes);
    QCOMPARE(f.assistant.Request(number, QStringLiteral("Letters")), ResponseYes);
    QCOMPARE(f.window.Lines(),
             QStringList(QStringLiteral("Request|") + text + QLatin1Char('|') + buttons));
    QStringList sounds;
    if (!wave.isEmpty())
        sounds.append(QStringLiteral("Async|") + wave + QStringLiteral(".wav"));
    sounds.append(QStringLiteral("Async|stop.wav"));
    QCOMPARE(f.sound.Calls(), sounds);
    QCOMPARE(f.t.clock.TotalSlept(), 0);
    QVERIFY(f.t.dialogs.TakeTranscript().isEmpty());
}

void TestAssistant::requestClosedWithTheCloseBoxGivesCancel()
{
    Fixture f;
    WriteSilentWave(f.Wave(QStringLiteral("Ctsk28")), 3000);
    f.t.globals.DialogResult = 1;
    QCOMPARE(f.assistant.Request(2003, QStringLiteral("Typing")), ResponseCancel);
    QCOMPARE(f.t.globals.DialogResult, ResponseCancel);
    // The running sound is cut off by the silence of stop.wav.
    QCOMPARE(f.sound.Calls(),
             QStringList({QStringLiteral("Async|Ctsk28.wav"), QStringLiteral("Async|stop.wav")}));
}

void TestAssistant::requestGivesThePressedButton()
{
    Fixture f;
    f.window.Press(ResponseSkipPretest);
    QCOMPARE(f.assistant.Request(2008, QStringLiteral("Typing")), ResponseSkipPretest);
    QCOMPARE(f.t.globals.DialogResult, ResponseSkipPretest);
    // Without a wave directory nothing plays and a running sound is simply stopped.
    f.t.globals.WavePath.clear();
    f.window.Press(ResponseNo);
    QCOMPARE(f.assistant.Request(2023), ResponseNo);
    QCOMPARE(f.sound.Calls().last(), QStringLiteral("Stop"));
}

void TestAssistant::tooManyButtonsAreCutToTen()
{
    Fixture f;
    QList<int> codes(12, ResponseOK);
    codes[1] = 777;
    f.window.Press(ResponseOK);
    QCOMPARE(f.assistant.ShowAssistant(QStringLiteral("Pick one"), QString(), codes), ResponseOK);
    QCOMPARE(f.window.LastButtons().size(), 10);
    QCOMPARE(f.window.LastButtons().at(1), (AssistantButton{777, QStringLiteral("OK")}));
    QCOMPARE(f.t.dialogs.TakeTranscript(),
             QStringList({Debug(QStringLiteral("Requested too many buttons.")),
                          Debug(QStringLiteral("Unknown response: 777"))}));
}

void TestAssistant::rejectedNumbersShowNothing_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("verbose");
    QTest::addColumn<QString>("report");
    auto row = [](const char* name, const char* call, int n, bool verbose, const char* report) {
        QTest::newRow(name) << QString::fromLatin1(call) << n << verbose
                            << QString::fromLatin1(report);
    };
    row("message below", "message", 999, true, "Message ID is out of range: 999");
    row("message above", "message", 2000, false, "Message ID is out of range: 2000");
    row("unknown message", "message", 1012, true, "Unknown message: 1012");
    row("unknown message, terse", "message", 1012, false, "");
    row("request below", "request", 1999, true, "Request ID is out of range: 1999");
    row("request between", "request", 3000, true, "Request ID is out of range: 3000");
    row("request above", "request", 6000, false, "Request ID is out of range: 6000");
    row("unknown request", "request", 2002, true, "Unknown Request: 2002");
    row("unknown request, terse", "request", 5005, false, "");
    row("tutorial below", "tutorial", 4999, true, "Tutorial ID is out of range: 4999");
    row("tutorial above", "tutorial", 6000, true, "Tutorial ID is out of range: 6000");
    row("offer below", "offer", -1, true, "Offer help is out of range: -1");
    row("offer above", "offer", 4, true, "Offer help is out of range: 4");
    row("offer without a tutorial", "offer", 2, true, "Unknown help ID: 2");
}

void TestAssistant::rejectedNumbersShowNothing()
{
    QFETCH(QString, call);
    QFETCH(int, number);
    QFETCH(bool, verbose);
    QFETCH(QString, report);
    Fixture f;
    f.assistant.LetVerboseMessages(verbose);
    if (call == QLatin1String("message"))
        f.assistant.message(number);
    else if (call == QLatin1String("request"))
        QCOMPARE(f.assistant.Request(number), 0);
    else if (call == QLatin1String("tutorial"))
        f.assistant.Tutorial(number, false);
    else
        f.assistant.OfferHelp(number);
    QVERIFY(f.window.Lines().isEmpty());
    QVERIFY(f.sound.Calls().isEmpty());
    QVERIFY(f.programs.Starts().isEmpty());
    QCOMPARE(f.t.clock.TotalSlept(), 0);
    QCOMPARE(f.t.dialogs.TakeTranscript(),
             report.isEmpty() ? QStringList() : QStringList(Debug(report)));
}

void TestAssistant::verboseSwitchHidesOnlyTheOptionalOnes_data()
{
    QTest::addColumn<bool>("isRequest");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("verbose");
    QTest::addColumn<bool>("shown");
    QTest::newRow("1003 terse") << false << 1003 << false << false;
    QTest::newRow("1003 verbose") << false << 1003 << true << true;
    QTest::newRow("1001 terse") << false << 1001 << false << false;
    QTest::newRow("1005 terse") << false << 1005 << false << false;
    QTest::newRow("1007 terse") << false << 1007 << false << true;
    QTest::newRow("1002 terse") << false << 1002 << false << true;
    QTest::newRow("2007 terse") << true << 2007 << false << false;
    QTest::newRow("2007 verbose") << true << 2007 << true << true;
    QTest::newRow("2008 terse") << true << 2008 << false << true;
}

void TestAssistant::verboseSwitchHidesOnlyTheOptionalOnes()
{
    QFETCH(bool, isRequest);
    QFETCH(int, number);
    QFETCH(bool, verbose);
    QFETCH(bool, shown);
    Fixture f;
    QVERIFY(f.assistant.VerboseMessages()); // on from the start
    f.assistant.LetVerboseMessages(verbose);
    f.t.globals.WavePath.clear();
    if (isRequest)
        QCOMPARE(f.assistant.Request(number, QStringLiteral("Hello")), shown ? ResponseCancel : 0);
    else
        f.assistant.message(number, QStringLiteral("Hello"));
    QCOMPARE(f.window.Lines().isEmpty(), !shown);
    QVERIFY(f.t.dialogs.TakeTranscript().isEmpty());
}

void TestAssistant::offerHelpAsksOnceAndRemembersEvenANo()
{
    Fixture f;
    f.InstallTutorial();
    WriteSilentWave(f.Wave(QStringLiteral("brush6")), 200);
    f.window.Press(ResponseNo);
    f.assistant.OfferHelp(3);
    QCOMPARE(f.window.Lines(),
             QStringList(QStringLiteral("Request|Would you like an operational brush-up?|"
                                        "501 Yes,502 No")));
    QVERIFY(f.offers.OfferedHelp(3));
    QVERIFY(!f.offers.OfferedHelp(0));
    QVERIFY(f.programs.Starts().isEmpty());
    f.assistant.OfferHelp(3);
    QCOMPARE(f.window.Lines().size(), 1);
    QVERIFY(f.t.dialogs.TakeTranscript().isEmpty());
}

void TestAssistant::acceptedOfferStartsTheTutorial()
{
    Fixture f;
    f.InstallTutorial();
    f.window.Press(ResponseYes);
    f.assistant.OfferHelp(1);
    QCOMPARE(f.window.Lines(), QStringList(QStringLiteral(
                                   "Request|Do you want to run a tutorial on using the Roadmap?|"
                                   "501 Yes,502 No")));
    QCOMPARE(f.programs.Starts().size(), 1);
    QCOMPARE(f.programs.Starts().at(0).arguments, QStringList(QStringLiteral("5004")));
    QVERIFY(f.offers.OfferedHelp(1));
    // Without a signed-in student there is nobody to offer help to.
    f.assistant.LetHelpOffers(nullptr);
    f.assistant.OfferHelp(0);
    QCOMPARE(f.window.Lines().size(), 1);
}

void TestAssistant::tutorialRunsFromItsDirectoryWithTheNumberAsItsArgument()
{
    Fixture f;
    f.InstallTutorial();
    f.assistant.Tutorial(5002, false);
    QVERIFY(f.window.Lines().isEmpty());
    QCOMPARE(f.programs.Starts().size(), 1);
    const FakeProgramStarter::Launch& start = f.programs.Starts().at(0);
    QCOMPARE(start.program, f.TutorialDir() + QStringLiteral("/Tutorial"));
    QCOMPARE(start.arguments, QStringList(QStringLiteral("5002")));
    QCOMPARE(start.workingDir, f.TutorialDir());
    QCOMPARE(f.assistant.TutorialProcess(), 4242);
    QVERIFY(f.t.dialogs.TakeTranscript().isEmpty());
    QVERIFY(f.t.RegistryText().contains(QStringLiteral("\"TutorialPath\"")));
}

void TestAssistant::missingTutorialIsReportedAndStopsTheOffers()
{
    Fixture f;
    f.t.dialogs.Answer(MsgBox::No);
    f.t.dialogs.AnswerLocate(std::nullopt);
    f.assistant.Tutorial(5001, false);
    const QStringList transcript = f.t.dialogs.TakeTranscript();
    QCOMPARE(transcript.size(), 3);
    QVERIFY(transcript.at(0).startsWith(QStringLiteral("Question|Korilo Workshop|File not found")));
    QVERIFY(transcript.at(1).startsWith(QStringLiteral("Locate|")));
    QCOMPARE(transcript.at(2), QStringLiteral("Message|Korilo Workshop|Multi-media assistant not "
                                              "found."));
    QVERIFY(f.programs.Starts().isEmpty());
    f.assistant.OfferHelp(3);
    QVERIFY(f.window.Lines().isEmpty());
    QVERIFY(!f.offers.OfferedHelp(3));
}

void TestAssistant::tutorialThatWillNotStartIsReported()
{
    Fixture f;
    f.InstallTutorial();
    f.programs.SetPid(0);
    f.assistant.Tutorial(5003, false);
    QCOMPARE(f.t.dialogs.TakeTranscript(),
             QStringList(QStringLiteral("Message|Korilo Workshop|Unable to run the multi-media "
                                        "assistant.")));
    // The directory is known now: the next attempt tries again without asking the registry.
    f.programs.SetPid(7);
    f.assistant.Tutorial(5003, false);
    QCOMPARE(f.assistant.TutorialProcess(), 7);
    QVERIFY(f.t.dialogs.TakeTranscript().isEmpty());
}

void TestAssistant::detachedStarterRunsInTheWorkingDirectory()
{
    TestServices t;
    DetachedProgramStarter starter;
    const QString touch = QStringLiteral("/usr/bin/touch");
    if (!QFile::exists(touch))
        QSKIP("no touch program");
    QVERIFY(starter.Start(touch, {QStringLiteral("started here")}, t.Dir()) > 0);
    QTRY_VERIFY(QFile::exists(t.Dir() + QStringLiteral("/started here")));
    QCOMPARE(starter.Start(t.Dir() + QStringLiteral("/no such program"), {}, t.Dir()), 0);
}

QTEST_GUILESS_MAIN(TestAssistant)
#include "tst_Assistant.moc"

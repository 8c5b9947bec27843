#include "tutor/Assistant.h"

#include "common/ErrorLog.h"
#include "common/Paths.h"
#include "common/Services.h"
#include "course/Registry.h"
#include "tutor/HelpOfferStore.h"
#include "tutor/ProgramStarter.h"
#include "tutor/Responses.h"
#include "tutor/Sound.h"

#include <optional>

namespace {

constexpr int MaxButtons = 10;
constexpr qint64 MsPerCharacter = 55;
constexpr qint64 ReadingAllowance = 550;
constexpr qint64 ShortestSound = 110;
constexpr int HelpOfferCount = 4;

// What a numbered message or request says, which sound it plays and whether the student may
// switch it off with the verbose setting.
struct Script
{
    QString text;
    QString wave;
    bool verboseOnly = false;
    QList<int> buttons;
};

const QList<int> YesNo = {ResponseYes, ResponseNo};

QString Completed(const QString& what, const QString& data)
{
    return QStringLiteral("Congratulations!  You have completed the ") + what +
           QStringLiteral(" ") + data + QStringLiteral(".");
}

std::optional<Script> MessageScript(int iMsg, const QString& data)
{
    const QString nl = appGlobals().NL;
    switch (iMsg) {
    case 1001:
        return Script{QStringLiteral("Greetings") + data + QStringLiteral("."),
                      QStringLiteral("greet2"),
                      true,
                      {}};
    case 1002:
        return Script{QStringLiteral("Please take a moment to set up your learning journal."),
                      QStringLiteral("First1"),
                      false,
                      {}};
    case 1003:
        return Script{QStringLiteral("Beginning pretest for task:") + nl + nl + data,
                      QStringLiteral("bgnpre16"),
                      true,
                      {}};
    case 1004:
        return Script{QStringLiteral("Beginning the task:") + nl + nl + data,
                      QStringLiteral("bgntsk22"),
                      true,
                      {}};
    case 1005:
        return Script{QStringLiteral("Pretest complete.  Beginning the task ") + data +
                          QStringLiteral("."),
                      QString(),
                      true,
                      {}};
    case 1006:
        return Script{QStringLiteral("Beginning post-test for task:") + nl + nl + data,
                      QStringLiteral("bgnpst31"),
                      true,
                      {}};
    case 1007:
        return Script{Completed(QStringLiteral("task"), data), QStringLiteral("Ctsk28"), false, {}};
    case 1008:
        return Script{Completed(QStringLiteral("skill"), data), QStringLiteral("Csk43"), false, {}};
    case 1009:
        return Script{Completed(QStringLiteral("goal"), data), QStringLiteral("Cgl47"), false, {}};
    case 1010:
        return Script{
            Completed(QStringLiteral("course"), data), QStringLiteral("Ccrs49"), false, {}};
    case 1011:
        return Script{QStringLiteral("Congratulations!  You have completed your syllabus."),
                      QStringLiteral("CSyl"),
                      false,
                      {}};
    default:
        return std::nullopt;
    }
}

Script ContinueScript(const QString& what, const QString& data, const QString& wave)
{
    return Script{Completed(what, data) +
                      QStringLiteral("  Do you want to continue with the next task in your "
                                     "syllabus?"),
                  wave, false, YesNo};
}

std::optional<Script> RequestScript(int iReq, const QString& data)
{
    const QString nl = appGlobals().NL;
    switch (iReq) {
    case 2001:
        return Script{QStringLiteral("You have confidently answered the questions correctly.  "
                                     "Would you like to skip this task?"),
                      QString(), false, YesNo};
    case 2003:
        return ContinueScript(QStringLiteral("task"), data, QStringLiteral("Ctsk28"));
    case 2004:
        return ContinueScript(QStringLiteral("skill"), data, QStringLiteral("Csk43"));
    case 2005:
        return ContinueScript(QStringLiteral("goal"), data, QStringLiteral("Cgl47"));
    case 2006:
        return ContinueScript(QStringLiteral("course"), data, QStringLiteral("Ccrs49"));
    case 2007:
        return Script{data, QStringLiteral("greet2"), true, {ResponseOK}};
    case 2008:
        return Script{QStringLiteral("Beginning pretest for task:") + nl + nl + data,
                      QStringLiteral("bgnpre16"),
                      false,
                      {ResponseOK, ResponseSkipPretest}};
    case 2023:
        return Script{QStringLiteral("Are you a new user?"), QStringLiteral("newusr3"), false,
                      YesNo};
    case 5001:
        return Script{QStringLiteral("Do you want to run a tutorial on how to use the Korilo "
                                     "Workshop?"),
                      QStringLiteral("newusr4"), false, YesNo};
    case 5002:
        return Script{QStringLiteral("Would you like an operational brush-up?"),
                      QStringLiteral("brush6"), false, YesNo};
    case 5003:
        return Script{QStringLiteral("Do you want to run a tutorial on using the Control Center?"),
                      QString(), false, YesNo};
    case 5004:
        return Script{QStringLiteral("Do you want to run a tutorial on using the Roadmap?"),
                      QString(), false, YesNo};
    default:
        return std::nullopt;
    }
}

// The tutorial each help offer makes; none for offers without one.
std::optional<int> OfferedTutorial(int iHelp)
{
    switch (iHelp) {
    case 0:
    case 1:
        return 5004;
    case 3:
        return 5002;
    default:
        return std::nullopt;
    }
}

bool InRange(int number, int low, int high)
{
    return number >= low && number <= high;
}

} // namespace

Assistant::Assistant(AssistantWindow& window, Sound& sound, ProgramStarter& programs)
    : m_window(window), m_sound(sound), m_programs(programs)
{
}

void Assistant::message(int iMsg, const QString& vData)
{
    if (!InRange(iMsg, 1000, 1999)) {
        DebugMessage(QStringLiteral("Message ID is out of range: ") + QString::number(iMsg));
        return;
    }
    const std::optional<Script> script = MessageScript(iMsg, vData);
    if (!script) {
        if (m_verboseMessages)
            DebugMessage(QStringLiteral("Unknown message: ") + QString::number(iMsg));
        return;
    }
    if (script->verboseOnly && !m_verboseMessages)
        return;
    ShowAssistant(script->text, script->wave, {});
}

int Assistant::Request(int iReq, const QString& vData)
{
    if (!InRange(iReq, 2000, 2999) && !InRange(iReq, 5000, 5999)) {
        DebugMessage(QStringLiteral("Request ID is out of range: ") + QString::number(iReq));
        return 0;
    }
    const std::optional<Script> script = RequestScript(iReq, vData);
    if (!script) {
        if (m_verboseMessages)
            DebugMessage(QStringLiteral("Unknown Request: ") + QString::number(iReq));
        return 0;
    }
    if (script->verboseOnly && !m_verboseMessages)
        return 0;
    return ShowAssistant(script->text, script->wave, script->buttons);
}

int Assistant::ShowAssistant(const QString& sMsg, const QString& sWaveFile,
                             const QList<int>& buttons)
{
    QList<int> codes = buttons;
    if (codes.size() > MaxButtons) {
        DebugMessage(QStringLiteral("Requested too many buttons."));
        codes.resize(MaxButtons);
    }
    QList<AssistantButton> captioned;
    for (int code : codes)
        captioned.append(AssistantButton{code, ResponseCaption(code)});

    Globals& globals = appGlobals();
    globals.DialogResult = ResponseCancel;
    const QString waveFile = sWaveFile.isEmpty() ? QString() : ExistingWaveFile(sWaveFile);
    if (captioned.isEmpty())
        ShowMessageWindow(sMsg, waveFile);
    else
        globals.DialogResult = RunRequestWindow(sMsg, waveFile, captioned);
    return globals.DialogResult;
}

// The sound file of a sound name in the wave directory; "" when either is unset or the file is
// missing, which counts as no sound.
QString Assistant::ExistingWaveFile(const QString& name) const
{
    const QString wavePath = appGlobals().WavePath;
    if (wavePath.isEmpty())
        return {};
    const QString file = JoinPath(wavePath, name + QStringLiteral(".wav"));
    if (!FileExists(file)) {
        DebugMessage(QStringLiteral("Unable to locate wave file: ") + file);
        return {};
    }
    return file;
}

void Assistant::ShowMessageWindow(const QString& text, const QString& waveFile)
{
    const qint64 readingTime = MsPerCharacter * text.size() + ReadingAllowance;
    m_window.ShowMessage(text);
    PlayForReadingTime(waveFile, readingTime);
    m_window.CloseMessage();
}

// A message stays for its reading time; a sound long enough to carry the text replaces it, so
// the window closes as soon as the guide has finished speaking.
void Assistant::PlayForReadingTime(const QString& waveFile, qint64 readingTime)
{
    Clock& clock = appClock();
    if (waveFile.isEmpty()) {
        clock.Sleep(readingTime);
        return;
    }
    const qint64 start = clock.TickCount();
    const bool played = m_sound.PlaySync(waveFile);
    const qint64 took = clock.TickCount() - start;
    if (played && took >= ShortestSound && took >= readingTime / 2)
        return;
    clock.Sleep(qMax<qint64>(1, readingTime - took));
}

int Assistant::RunRequestWindow(const QString& text, const QString& waveFile,
                                const QList<AssistantButton>& buttons)
{
    if (!waveFile.isEmpty())
        m_sound.PlayAsync(waveFile);
    const int response = m_window.RunRequest(text, buttons);
    // Closing the window cuts off a sound still speaking.
    const QString wavePath = appGlobals().WavePath;
    if (wavePath.isEmpty() || !m_sound.PlayAsync(JoinPath(wavePath, QStringLiteral("stop.wav"))))
        m_sound.Stop();
    return response;
}

void Assistant::OfferHelp(int iHelp)
{
    if (m_disabled)
        return;
    if (!InRange(iHelp, 0, HelpOfferCount - 1)) {
        DebugMessage(QStringLiteral("Offer help is out of range: ") + QString::number(iHelp));
        return;
    }
    if (!m_helpOffers || m_helpOffers->OfferedHelp(iHelp))
        return;
    const std::optional<int> tutorial = OfferedTutorial(iHelp);
    if (!tutorial) {
        DebugMessage(QStringLiteral("Unknown help ID: ") + QString::number(iHelp));
        return;
    }
    Tutorial(*tutorial, true);
    m_helpOffers->LetOfferedHelp(iHelp, true);
}

void Assistant::Tutorial(int iTutorial, bool bAsk)
{
    if (!InRange(iTutorial, 5000, 5999)) {
        DebugMessage(QStringLiteral("Tutorial ID is out of range: ") + QString::number(iTutorial));
        return;
    }
    if (bAsk && Request(iTutorial) != ResponseYes)
        return;
    if (m_tutorialDir.isEmpty()) {
        Registry registry;
        m_tutorialDir = registry.TutorPath();
    }
    if (m_tutorialDir.isEmpty()) {
        ShowMessage(QStringLiteral("Multi-media assistant not found."));
        m_disabled = true;
        return;
    }
    const QString program = JoinPath(m_tutorialDir, QStringLiteral("Tutorial"));
    m_tutorialProcess = m_programs.Start(program, {QString::number(iTutorial)}, m_tutorialDir);
    if (m_tutorialProcess == 0)
        ShowMessage(QStringLiteral("Unable to run the multi-media assistant."));
}

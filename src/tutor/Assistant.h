#pragma once

#include "tutor/AssistantWindow.h"

#include <QList>
#include <QString>

class HelpOfferStore;
class ProgramStarter;
class Sound;

// The program's spoken guide: turns numbered messages (1000-1999) and requests (2000-2999,
// 5000-5999) into its window with text, sound and response buttons, starts the outside tutorial
// program and offers the tutorials once per student. One exists for the whole run.
class Assistant
{
public:
    Assistant(AssistantWindow& window, Sound& sound, ProgramStarter& programs);

    // Shows a message and returns once it has been read; no buttons.
    void message(int iMsg, const QString& vData = QString());
    // Shows a request and gives the code of the response; 0 when the number is rejected.
    int Request(int iReq, const QString& vData = QString());
    // Shows any text with a sound ("" for none) and response buttons (none for a message).
    int ShowAssistant(const QString& sMsg, const QString& sWaveFile, const QList<int>& buttons);
    void OfferHelp(int iHelp);
    void Tutorial(int iTutorial, bool bAsk);

    bool VerboseMessages() const { return m_verboseMessages; }
    void LetVerboseMessages(bool on) { m_verboseMessages = on; }

    // The signed-in student's help offers; none while no student is signed in.
    void LetHelpOffers(HelpOfferStore* offers) { m_helpOffers = offers; }
    qint64 TutorialProcess() const { return m_tutorialProcess; }

private:
    void ShowMessageWindow(const QString& text, const QString& waveFile);
    int RunRequestWindow(const QString& text, const QString& waveFile,
                         const QList<AssistantButton>& buttons);
    void PlayForReadingTime(const QString& waveFile, qint64 readingTime);
    QString ExistingWaveFile(const QString& name) const;

    AssistantWindow& m_window;
    Sound& m_sound;
    ProgramStarter& m_programs;
    HelpOfferStore* m_helpOffers = nullptr;
    bool m_verboseMessages = true;
    QString m_tutorialDir;
    qint64 m_tutorialProcess = 0;
    bool m_disabled = false;
};

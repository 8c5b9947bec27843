#pragma once

#include "app/QtDialogs.h"
#include "common/Globals.h"
#include "common/Services.h"
#include "common/SystemClock.h"
#include "session/StudentHelpOffers.h"
#include "tutor/Assistant.h"
#include "tutor/DetachedProgramStarter.h"
#include "tutor/QtAssistantWindow.h"
#include "tutor/QtQuestionWindows.h"
#include "tutor/QtResultsWindow.h"
#include "tutor/QtSound.h"
#include "workspace/AppBar.h"
#include "workspace/HelpKey.h"

#include <memory>

// The whole program as its windows and services, wired to one another: what main() runs and
// what the end-to-end tests drive. Needs a QApplication.
class Program
{
public:
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Start-up with the course named on the command line; false when the program must end (the
    // bar has then run its shutdown steps).
    bool Load(const QString& commandLine);

    AppBar& Bar() { return m_bar; }
    Globals& ProgramGlobals() { return m_globals; }

private:
    void WireAssistant();
    void WireBar();

    Globals m_globals;
    QtDialogs m_dialogs;
    SystemClock m_clock;
    std::unique_ptr<WindowSystem> m_windows;
    Services m_services;
    QtAssistantWindow m_assistantWindow;
    QtSound m_sound;
    DetachedProgramStarter m_programs;
    Assistant m_assistant;
    StudentHelpOffers m_helpOffers;
    AppBar m_bar;
    QtQuestionWindows m_questions;
    QtResultsWindow m_results;
    HelpKey m_helpKey{m_bar.Guide()};
};

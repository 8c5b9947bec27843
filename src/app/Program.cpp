#include "app/Program.h"

#include "platforms/WindowSystemChoice.h"
#include "session/Session.h"
#include "session/Startup.h"
#include "session/TutorSession.h"
#include "students/Student.h"
#include "tutor/Tutor.h"

#include <QCoreApplication>
#include <cstdlib>

namespace {
void SetShowAnswerPreference(bool on)
{
    if (Student* student = appSession().CurrentStudent.get())
        student->ShowAnswer = on ? -1 : 0;
}
} // namespace

Program::Program()
    : m_windows(ChooseWindowSystem()), m_services(m_globals, m_dialogs, m_clock),
      m_assistant(m_assistantWindow, m_sound, m_programs),
      m_questions([](quint64 window) { RequestTutorStep(window); }, SetShowAnswerPreference),
      m_results([](quint64 window) { RequestTutorStep(window); },
                [] { return appSession().CurrentStudent.get(); })
{
    if (m_windows)
        m_services.SetWindowSystem(*m_windows);
    WireAssistant();
    m_globals.SetBackdrop = [](bool on) { SetBackdrop(on); };
    WireBar();
    qApp->installEventFilter(&m_helpKey);
}

Program::~Program()
{
    Session& session = appSession();
    session.CurrentTutor.reset();
    session.Questions = nullptr;
    session.Results = nullptr;
    session.Bar = nullptr;
    m_services.assistant = nullptr;
}

void Program::WireAssistant()
{
    m_services.assistant = &m_assistant;
    m_globals.AssistantMessage = [this](int number, const QString& data) {
        m_assistant.message(number, data);
    };
    m_globals.SetAssistantVerbose = [this](bool on) { m_assistant.LetVerboseMessages(on); };
    m_globals.AssistantTutorial = [this](int tutorial, bool ask) {
        m_assistant.Tutorial(tutorial, ask);
    };
    m_globals.AssistantOfferHelp = [this](int help) { m_assistant.OfferHelp(help); };
    m_assistant.LetHelpOffers(&m_helpOffers);
}

void Program::WireBar()
{
    Session& session = appSession();
    session.Bar = &m_bar;
    session.Questions = &m_questions;
    session.Results = &m_results;
    m_globals.SetBarTopmost = [this](bool on) { m_bar.SetTopMost(on); };
    m_globals.RepaintBar = [this] { m_bar.repaint(); };
    m_globals.UnloadApplicationBar = [this] { m_bar.close(); };
    m_globals.ActivateAppBar = [this] {
        m_bar.raise();
        m_bar.activateWindow();
    };
    m_globals.EndProgram = [] { std::exit(EXIT_SUCCESS); };
}

bool Program::Load(const QString& commandLine)
{
    if (m_bar.Load(commandLine))
        return true;
    m_bar.close(); // runs the shutdown steps, as any closing of the bar does
    return false;
}

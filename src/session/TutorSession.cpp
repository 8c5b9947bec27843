#include "session/TutorSession.h"

#include "common/Dialogs.h"
#include "common/ErrorLog.h"
#include "common/ErrorNumbers.h"
#include "common/Services.h"
#include "course/Course.h"
#include "session/Session.h"
#include "syllabus/Syllabus.h"
#include "tutor/Assistant.h"
#include "tutor/Tutor.h"

namespace {
constexpr int MessageSyllabusDone = 1011;

void ClearStepRequest(Session& session)
{
    session.StepPending = false;
    session.StepWindow = 0;
    if (session.Bar)
        session.Bar->EnableTutorTimer(false);
}

// Runs one member of the tutor; a false answer or a stop asked for meanwhile ends the session.
template <typename Step> void RunTutorStep(Step step)
{
    Session& session = appSession();
    session.TutorStepRunning = true;
    const bool goesOn = step(*session.CurrentTutor);
    session.TutorStepRunning = false;
    if (!goesOn || appGlobals().TutorStopRequested)
        StopTutor();
}
} // namespace

bool StartTutor(Syllabus* syllabus)
{
    Globals& globals = appGlobals();
    Session& session = appSession();
    if (globals.TutorRunning) {
        DebugMessage(QStringLiteral("Should not be a tutor running already."));
        StopTutor();
    }
    Assistant* assistant = appAssistant();
    if (!syllabus || !session.CurrentCourse || !session.CurrentStudent || !session.Bar ||
        !session.Questions || !session.Results || !assistant) {
        DebugError(Err::ObjectNotSet, QStringLiteral("StartTutor"));
        return false;
    }
    ClearStepRequest(session);
    session.CurrentTutor =
        std::make_unique<Tutor>(*session.CurrentCourse, *session.CurrentStudent, *session.Bar,
                                *session.Questions, *session.Results, *assistant);
    globals.TutorRunning = true;
    const QList<CourseObject*> list = syllabus->List;
    bool started = false;
    RunTutorStep([&](Tutor& tutor) { return started = tutor.Init(list); });
    return started;
}

void StopTutor()
{
    Globals& globals = appGlobals();
    Session& session = appSession();
    if (session.TutorStepRunning) {
        // The step in progress still uses the tutor; the session ends when it returns.
        globals.TutorStopRequested = true;
        return;
    }
    // A lab whose save did not land stays open with the session, unless the program is ending.
    if (globals.TutorRunning && session.CurrentTutor) {
        // Its questions and waits must not let a pending step run meanwhile.
        session.TutorStepRunning = true;
        const bool left = session.CurrentTutor->LeaveLab();
        session.TutorStepRunning = false;
        if (!left && !globals.ShuttingDown)
            return;
    }
    if (globals.TutorRunning && session.CurrentTutor) {
        if (session.CurrentTutor->Done && appAssistant())
            appAssistant()->message(MessageSyllabusDone);
        else if (const QString notice = session.CurrentTutor->ClosingNotice(); !notice.isEmpty())
            ShowMessage(notice);
    }
    globals.TutorRunning = false;
    ClearStepRequest(session);
    session.CurrentTutor.reset();
    globals.TutorTopmost = false;
    if (!session.Bar)
        return;
    session.Bar->SetTopMost(false);
    const QString courseName = session.CurrentCourse ? session.CurrentCourse->Name : QString();
    session.Bar->SetTitle(QStringLiteral("Korilo Control Center - ") + courseName);
}

bool ConfirmStopTutor()
{
    if (!appGlobals().TutorRunning)
        return true;
    const int answer = ShowQuestion(QStringLiteral("You will need to quit the current tutor "
                                                   "session to perform this operation.  Proceed?"),
                                    MsgBox::YesNo | MsgBox::DefaultButton2);
    if (answer != MsgBox::Yes)
        return false;
    StopTutor();
    return !appGlobals().TutorRunning;
}

void RequestTutorStep(std::optional<quint64> window)
{
    Session& session = appSession();
    if (!appGlobals().TutorRunning || !session.CurrentTutor || session.TutorStepRunning)
        return;
    if (!session.StepPending) {
        if (window)
            session.StepWindow = *window;
        session.StepPending = true;
        session.Bar->EnableTutorTimer(true);
        return;
    }
    if (session.StepWindow != 0 && session.Bar->WindowExists(session.StepWindow))
        return;
    ClearStepRequest(session);
    RunTutorStep([](Tutor& tutor) { return tutor.NextStep(); });
}

void SkipTutorTask()
{
    Session& session = appSession();
    if (!appGlobals().TutorRunning || !session.CurrentTutor || session.TutorStepRunning)
        return;
    // A step asked for by the task being skipped must not drive the next one.
    ClearStepRequest(session);
    RunTutorStep([](Tutor& tutor) { return tutor.SkipTask(); });
}

void ShowTutorAnswer()
{
    Session& session = appSession();
    if (appGlobals().TutorRunning && session.CurrentTutor)
        session.CurrentTutor->ShowAnswer();
}

void MinimizeTutorPlatforms(bool minimize)
{
    Session& session = appSession();
    if (appGlobals().TutorRunning && session.CurrentTutor)
        session.CurrentTutor->MinimizePlatforms(minimize);
}

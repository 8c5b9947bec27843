#include "tutor/Tutor.h"

#include "common/Dialogs.h"
#include "common/ErrorLog.h"
#include "common/Paths.h"
#include "common/Services.h"
#include "course/Course.h"
#include "course/DatabaseAccess.h"
#include "course/LabCheckRunner.h"
#include "course/LabCheckStore.h"
#include "course/Platform.h"
#include "course/Task.h"
#include "students/Student.h"
#include "tutor/Assistant.h"
#include "tutor/Responses.h"
#include "tutor/ResultsWindow.h"
#include "tutor/TutorBar.h"

#include <QDir>
#include <algorithm>
#include <utility>

namespace {
constexpr int RequestPretest = 2008;
constexpr int RequestTestOut = 2001;
constexpr int MessagePostTest = 1006;
const QString StopMeans = QStringLiteral("stop the session.  Everything saved before is kept.");

QList<LabCheckResult> RunLabChecks(const QList<LabCheck>& checks, const LabCheckPlaces& places)
{
    QList<LabCheckResult> results;
    for (const LabCheck& check : checks)
        results.append({check, LabCheckRunner::Run(check, places)});
    return results;
}

QString DefaultAnnotation(int type, qint16 answerInt, const QString& answerText)
{
    QString answer;
    if (type == QuestionType::TrueFalse)
        answer = answerInt == 1 ? QStringLiteral("True") : QStringLiteral("False");
    else if (type == QuestionType::MultipleChoice)
        answer = QChar(u'A' + answerInt - 1);
    else
        answer = answerText;
    return QStringLiteral("The correct answer is \"") + answer + QStringLiteral("\".");
}
} // namespace

Tutor::Tutor(Course& course, Student& student, TutorBar& bar, QuestionWindows& questions,
             ResultsWindow& results, Assistant& assistant)
    : m_course(course), m_student(student), m_bar(bar), m_questions(questions), m_results(results),
      m_assistant(assistant)
{
}

Tutor::~Tutor()
{
    CloseQuestion();
    m_course.ClosePlatforms(1);
    if (Mode == Results)
        m_results.Close();
    m_bar.SetTutorMode(false);
}

Task* Tutor::CurrentTask() const
{
    return static_cast<Task*>(m_lineage[4]);
}

bool Tutor::Init(const QList<CourseObject*>& syllabus)
{
    Globals& globals = appGlobals();
    Done = false;
    Mode = BetweenTasks;
    m_questionOpen = false;
    m_passedOver.clear();
    m_passedOverTold = 0;
    m_listUsedUp = false;
    globals.TutorStopRequested = false;
    globals.PendingNotice = {};
    m_bar.SetTutorMode(true);
    m_toDo = syllabus;
    return NextTask();
}

bool Tutor::FindNextTask()
{
    for (;;) {
        while (!m_toDo.isEmpty() && m_toDo.first()->Done())
            m_toDo.removeFirst();
        if (m_toDo.isEmpty()) {
            // A task whose lab could not start is not done: no congratulation for the syllabus.
            Done = m_passedOver.isEmpty();
            m_listUsedUp = true;
            return false;
        }
        CourseObject* first = m_toDo.first();
        if (first->ObjType() == ObjectType::Task)
            return true;
        // Depth first: the item's open children take its place, in their order.
        QList<CourseObject*> open;
        for (CourseObject* child : first->Children()) {
            if (!child->Done())
                open.append(child);
        }
        m_toDo.removeFirst();
        m_toDo = open + m_toDo;
    }
}

bool Tutor::NextTask()
{
    Globals& globals = appGlobals();
    for (;;) {
        Mode = BetweenTasks;
        if (globals.TutorStopRequested)
            return true;
        if (!FindNextTask())
            return false;
        if (globals.PendingNotice.Request != 0) {
            // Each completion is praised once, not again before every later task.
            const CompletionNotice notice = std::exchange(globals.PendingNotice, {});
            const int answer = m_assistant.Request(notice.Request, notice.Name);
            if (answer != ResponseYes) {
                globals.TutorStopRequested = true;
                return true;
            }
        }
        m_lineage.fill(nullptr);
        m_lineage[4] = m_toDo.takeFirst();
        for (int slot = 3; slot >= 1; --slot)
            m_lineage[slot] = m_lineage[slot + 1] ? m_lineage[slot + 1]->Parent : nullptr;
        Task* task = CurrentTask();
        m_bar.ShowMapItem(task);
        m_bar.SetTitle(globals.ProgramTitle + QStringLiteral(" - Task ") +
                       QString::number(task->Num) + QStringLiteral(" - ") + m_course.Name);
        if (BeginTask())
            return true;
        // A task that cannot start stays not done; the next one is tried.
    }
}

bool Tutor::BeginTask()
{
    Mode = PreTest;
    m_preAnswered = m_preCorrect = m_preSure = 0;
    if (m_student.PreTest &&
        m_assistant.Request(RequestPretest, CurrentTask()->Name) != ResponseSkipPretest &&
        OpenQuestionSet()) {
        m_questionNumber = 0;
        if (AskNextQuestion())
            return true;
    }
    return StartLab();
}

// The task stays not done. The first failure of a session is told at once, with the choice to
// stop; later ones, and one with no task after it, wait for the closing notice.
bool Tutor::LabFailed(const QString& reason, const QString& what)
{
    Globals& globals = appGlobals();
    Task* task = CurrentTask();
    m_bar.HideLab();
    // Between tasks the bar goes back among the other windows.
    m_bar.SetTopMost(false);
    globals.TutorTopmost = false;
    m_passedOver.append(QStringLiteral("Task ") + QString::number(task->Num) +
                        QStringLiteral(" - ") + task->Name + QStringLiteral(": ") + reason +
                        QLatin1Char(' ') + what);
    if (m_passedOver.size() > 1 || !AnotherTaskFollows())
        return false;
    m_passedOverTold = 1;
    const QString prompt = reason + globals.NL + globals.NL + what + globals.NL + globals.NL +
                           QStringLiteral("Do you want to continue with the next task in your "
                                          "syllabus?");
    if (ShowQuestion(prompt, MsgBox::YesNo) != MsgBox::Yes)
        globals.TutorStopRequested = true;
    return false;
}

bool Tutor::AnotherTaskFollows()
{
    return FindNextTask();
}

QString Tutor::ClosingNotice() const
{
    if (m_passedOver.isEmpty() || (!m_listUsedUp && m_passedOver.size() <= m_passedOverTold))
        return {};
    const QString& nl = appGlobals().NL;
    const QString head = m_passedOver.size() == 1
                             ? QStringLiteral("This task could not be started and is still to do:")
                             : QStringLiteral("These tasks could not be started and are still "
                                              "to do:");
    return head + nl + nl + m_passedOver.join(nl);
}

bool Tutor::StartLab()
{
    if (!m_student.Labs)
        return StartPostTest();
    Task* task = CurrentTask();
    Mode = Lab;
    m_bar.SetTopMost(true);
    appGlobals().TutorTopmost = true;
    const QString file = task->File();
    if (!m_bar.ShowLab(file))
        return LabFailed(QStringLiteral("Unable to find the learning file."),
                         file.isEmpty() ? QStringLiteral("(The course names none for this task.)")
                                        : QDir::toNativeSeparators(file));
    // A directory the program cannot save into would lose the student's work at the lab's end.
    const QString dir = m_course.StudentTaskPath(task->ID);
    if (DirExists(dir) && !LabDirWritable(dir))
        return false;
    if (!CopyLabFiles())
        return false;
    if (!LabDirWritable(dir))
        return false;
    if (!task->ShowLab()) {
        QStringList names;
        for (Platform* platform : task->Platforms)
            names.append(platform->Name);
        return LabFailed(QStringLiteral("Unable to launch this task's platform."),
                         names.join(QStringLiteral(", ")));
    }
    m_labRunning = true;
    return true;
}

bool Tutor::LabDirWritable(const QString& dir)
{
    if (DirWritable(dir))
        return true;
    LabFailed(QStringLiteral("The lab cannot start: your task directory is read-only, so your "
                             "work could not be saved."),
              QDir::toNativeSeparators(dir));
    return false;
}

bool Tutor::SaveLab()
{
    QList<SaveConfirmation::Unsaved> unsaved;
    for (Platform* platform : CurrentTask()->Platforms) {
        if (!platform->CanSave())
            continue;
        if (!m_student.AutoSave &&
            ShowQuestion(QStringLiteral("Do you want to save your work in ") + platform->Name +
                             QStringLiteral(" before it is closed?"),
                         MsgBox::YesNo) != MsgBox::Yes)
            continue;
        unsaved += platform->Save();
    }
    if (unsaved.isEmpty())
        return true;
    ShowMessage(SaveConfirmation::Message(unsaved));
    return false;
}

bool Tutor::LeaveLab()
{
    if (Mode != Lab || !m_labRunning)
        return true;
    if (!SaveLab())
        return false;
    EndLab();
    return true;
}

// A disk that is full or cannot be written is the student's to mend: try again or stop. Any
// other failure passes the task over, as a broken course does.
bool Tutor::CopyLabFiles()
{
    Task* task = CurrentTask();
    while (!m_course.CopyTaskFiles(task->ID)) {
        const QString where = QDir::toNativeSeparators(m_course.StudentTaskPath(task->ID));
        const int error = m_course.LastWriteError();
        if (!IsStorageError(error))
            return LabFailed(QStringLiteral("Error creating the lab files."), where);
        if (!OfferToRetrySave(QStringLiteral("The lab files of ") + TaskLabel() +
                                  QStringLiteral(" were not copied to your folder:") +
                                  appGlobals().NL + where,
                              error, StopMeans)) {
            m_bar.HideLab();
            appGlobals().TutorStopRequested = true;
            return false;
        }
    }
    return true;
}

QString Tutor::TaskLabel() const
{
    const Task* task = CurrentTask();
    return QStringLiteral("task ") + QString::number(task->Num) + QStringLiteral(" - ") +
           task->Name;
}

// Runs a write of the student's work until it lands or the student stops the session: the
// tutor never moves past what it could not record.
bool Tutor::Record(const QString& what, const std::function<bool()>& write)
{
    while (!write()) {
        if (!OfferToRetrySave(what, m_course.LastWriteError(), StopMeans)) {
            appGlobals().TutorStopRequested = true;
            return false;
        }
    }
    return true;
}

void Tutor::EndLab()
{
    Task* task = CurrentTask();
    m_labRunning = false;
    m_bar.HideLab();
    for (Platform* platform : task->Platforms)
        platform->ShutDown();
    m_bar.SetTopMost(false);
    appGlobals().TutorTopmost = false;
    if (m_student.CleanupLabs)
        m_course.CleanupTaskFiles(task->ID);
}

bool Tutor::LabComplete()
{
    if (Mode != Lab) {
        DebugMessage(QStringLiteral("Mode not handled: ") + QString::number(Mode));
        return false;
    }
    // The student's work must be on the disk before the lab's programs close.
    if (!SaveLab())
        return true;
    EndLab();
    return CheckLab();
}

// The checks run once the lab has ended; a failure leaves the student the choice of the "Lab
// Check" window. Every run lands in the journal, whatever the student chooses.
bool Tutor::CheckLab()
{
    Task* task = CurrentTask();
    LabCheckStore store(*m_course.DB);
    QList<LabCheck> checks;
    if (!store.Load(task->ID, checks) || checks.isEmpty())
        return StartPostTest();
    const LabCheckPlaces places{m_course.StudentTaskPath(task->ID), m_course.AnswerPath(task->ID),
                                appGlobals().LabsPath};
    const QList<LabCheckResult> results = RunLabChecks(checks, places);
    store.Record(task->ID, results, appClock().Now());
    if (std::ranges::all_of(results, [](const LabCheckResult& r) { return r.outcome.passed; }))
        return StartPostTest();
    switch (appDialogs().LabCheck(task->Name, results)) {
    case LabCheckChoice::DoneAnyway:
        return StartPostTest();
    case LabCheckChoice::ShowSolution:
        ShowAnswer();
        return ReopenLab();
    case LabCheckChoice::BackToLab:
        break;
    }
    return ReopenLab();
}

// Back in the lab on the student's own files, as the lab started them; nothing is copied again.
bool Tutor::ReopenLab()
{
    Task* task = CurrentTask();
    Mode = Lab;
    m_bar.SetTopMost(true);
    appGlobals().TutorTopmost = true;
    // The document showed when the lab began; the student stays in the lab either way and may
    // mark it done or skip it again.
    m_bar.ShowLab(task->File());
    if (!task->ShowLab(true))
        ShowMessage(QStringLiteral("Unable to launch this task's platform."));
    return true;
}

bool Tutor::StartPostTest()
{
    Mode = PostTest;
    if (m_student.PostTest) {
        m_assistant.message(MessagePostTest, CurrentTask()->Name);
        // The pretest's set is read forward only: the post-test reads the task's set afresh.
        CloseQuestionSet();
        if (OpenQuestionSet()) {
            m_questionNumber = 0;
            if (AskNextQuestion())
                return true;
        }
    }
    FinishTask(false, false);
    return NextTask();
}

bool Tutor::FinishTask(bool preTest, bool skip)
{
    Task* task = CurrentTask();
    const QString notDone =
        QStringLiteral("The end of ") + TaskLabel() + QStringLiteral(" was not recorded.");
    if (!preTest) {
        if (Record(notDone, [&] { return m_course.TaskDone(*task, skip); }))
            m_bar.UpdateMapIcon(task);
        return false;
    }
    if (!TestsOut())
        return false;
    const bool testedOut = Record(notDone, [&] { return m_course.TestOutOfTask(*task); });
    if (testedOut)
        m_bar.UpdateMapIcon(task);
    return testedOut;
}

// All questions of this pretest answered, all correct, and enough of them sure: the student may
// skip the task. The journal's rows keep answers of earlier runs, which a skip does not replace.
bool Tutor::TestsOut()
{
    const qint16 questions = CurrentTask()->NumQuestions;
    if (questions <= 0 || m_preAnswered != questions || m_preCorrect != questions ||
        Percent(questions, m_preSure) < m_student.PassingScore)
        return false;
    return m_assistant.Request(RequestTestOut) == ResponseYes;
}

bool Tutor::ShowResults()
{
    Mode = Results;
    if (m_student.Results)
        return m_results.Show(CurrentTask()) || NextTask();
    return NextStep();
}

bool Tutor::NextStep()
{
    switch (Mode) {
    case PreTest:
    case PostTest: {
        const QuestionAnswer answer = m_questions.LastAnswer();
        return AnswerQuestion(m_question.ID, answer.Response, m_question.Type, answer.Number,
                              answer.Text);
    }
    case Lab:
        return LabComplete();
    case Results:
        return NextTask();
    default:
        DebugMessage(QStringLiteral("Mode not handled: ") + QString::number(Mode));
        return false;
    }
}

bool Tutor::SkipTask()
{
    CloseQuestion();
    // The task behind the report is done already: it is not marked again as skipped.
    if (Mode == Results) {
        m_results.Close();
        return NextTask();
    }
    if (!CurrentTask() || Mode == BetweenTasks)
        return NextTask();
    if (Mode == Lab && !LeaveLab())
        return true;
    FinishTask(false, true);
    // A skipped task earns no praise, nor does what its roll-up completed.
    appGlobals().PendingNotice = {};
    return NextTask();
}

void Tutor::MinimizePlatforms(bool minimize)
{
    Task* task = CurrentTask();
    if (!task)
        return;
    for (Platform* platform : task->Platforms) {
        if (minimize)
            platform->Minimize();
        else
            platform->Unminimize();
    }
}

void Tutor::ShowAnswer()
{
    Task* task = CurrentTask();
    if (!task || !task->ShowAnswer())
        ShowMessage(QStringLiteral("Unable to show this task's answers."));
}

bool Tutor::IsSACorrect(const QString& correctAnswer, const QString& answer)
{
    return ::IsSACorrect(correctAnswer, answer);
}

// Questions.

bool Tutor::OpenQuestionSet()
{
    CloseQuestionSet();
    const Sql select(QStringLiteral("SELECT * FROM Question WHERE TaskID = ? ORDER BY Number"),
                     {CurrentTask()->ID});
    m_questionOpen = OpenRecords(*m_course.DB, select, m_questionSet);
    return m_questionOpen;
}

void Tutor::CloseQuestionSet()
{
    m_questionSet.reset();
    m_questionOpen = false;
}

bool Tutor::AskNextQuestion()
{
    if (!m_questionOpen) {
        DebugMessage(QStringLiteral("Don't have a set of questions."));
        return false;
    }
    RecordSet& set = *m_questionSet;
    for (; !set.IsEOF(); set.MoveNext()) {
        m_question.ID = GetLongField(set, QStringLiteral("ID"));
        m_question.Type = qint16(GetLongField(set, QStringLiteral("Type")));
        m_question.AnswerInt = qint16(GetLongField(set, QStringLiteral("AnswerInt")));
        m_question.AnswerText = GetStrField(set, QStringLiteral("AnswerText"));
        ++m_questionNumber;
        QuestionParams params;
        params.Type = m_question.Type;
        params.Heading = GetStrField(set, QStringLiteral("Name"));
        params.Question = GetStrField(set, QStringLiteral("Question"));
        params.Annotation = GetStrField(set, QStringLiteral("Annotation"));
        params.InitAnswer = GetStrField(set, QStringLiteral("InitAnswer"));
        if (params.Type == QuestionType::MultipleChoice &&
            !LoadChoices(m_question.ID, params.Choices))
            continue;
        if (PresentQuestion(params))
            return true;
    }
    return false;
}

bool Tutor::LoadChoices(qint32 questionID, QList<QPair<qint32, QString>>& choices)
{
    std::unique_ptr<RecordSet> rows;
    const Sql select(QStringLiteral("SELECT * FROM Choice WHERE QuestionID = ? ORDER BY Number"),
                     {questionID});
    if (!OpenRecords(*m_course.DB, select, rows))
        return false;
    choices.clear();
    for (; !rows->IsEOF(); rows->MoveNext())
        choices.append({GetLongField(*rows, QStringLiteral("ID")),
                        GetStrField(*rows, QStringLiteral("Value"))});
    return true;
}

bool Tutor::PresentQuestion(const QuestionParams& question)
{
    if (m_windowUp)
        DebugMessage(QStringLiteral("Another tutor dialog should not already be up."));
    if (question.Type < QuestionType::TrueFalse || question.Type > QuestionType::ShortAnswer) {
        DebugMessage(QStringLiteral("Unknown question type: ") + QString::number(question.Type));
        return false;
    }
    QuestionParams params = question;
    if (params.Annotation.isEmpty())
        params.Annotation =
            DefaultAnnotation(params.Type, m_question.AnswerInt, m_question.AnswerText);
    params.CorrectText = m_question.AnswerText;
    params.CorrectNumber = m_question.AnswerInt;
    params.PreTest = Mode == PreTest;
    params.ShowAnswer = m_student.ShowAnswer != 0;
    params.CountText = QStringLiteral(" (") + QString::number(m_questionNumber) +
                       QStringLiteral(" of ") + QString::number(CurrentTask()->NumQuestions) +
                       QLatin1Char(')');
    appGlobals().DialogResult = 2;
    if (!m_questions.Present(params))
        return false;
    m_windowUp = true;
    return true;
}

bool Tutor::RecordCurrent(qint16 answer, const QString& text, bool correct, bool sure, bool skipped,
                          int number)
{
    const QString what = QStringLiteral("Your answer to question ") + QString::number(number) +
                         QStringLiteral(" of ") + TaskLabel() + QStringLiteral(" was not saved.");
    return Record(what, [&] {
        return m_course.RecordAnswer(CurrentTask()->ID, m_question.ID, answer, text,
                                     Mode == PreTest, correct, sure, skipped);
    });
}

bool Tutor::AnswerQuestion(qint32 /*id: the current question is the one answered*/, int response,
                           int type, qint16 answer, const QString& text)
{
    if (!m_questionOpen) {
        DebugMessage(QStringLiteral("Don't have a pending question to answer."));
        return EndOfQuestionSet();
    }
    RecordSet& set = *m_questionSet;
    if (set.IsEOF()) {
        DebugMessage(QStringLiteral("There is no current question."));
        return EndOfQuestionSet();
    }
    m_windowUp = false;
    bool skipAll = false;
    bool correct = false;
    if (type == QuestionType::TrueFalse || type == QuestionType::MultipleChoice) {
        correct = answer == m_question.AnswerInt;
    } else if (type == QuestionType::ShortAnswer) {
        correct = IsSACorrect(m_question.AnswerText, text);
    } else {
        DebugMessage(QStringLiteral("Unknown test type ") + QString::number(type));
        response = QuestionResponse::None;
    }
    if (response != QuestionResponse::None) {
        const bool skipped =
            response == QuestionResponse::Skip || response == QuestionResponse::SkipAll;
        skipAll = response == QuestionResponse::SkipAll;
        // The confidence is stored as answered; test-out counts the sure answers that are right.
        const bool sure = response == QuestionResponse::Sure;
        if (!RecordCurrent(answer, text, correct, sure, skipped, m_questionNumber))
            return false;
        if (Mode == PreTest && !skipped) {
            ++m_preAnswered;
            if (correct)
                ++m_preCorrect;
            if (sure && correct)
                ++m_preSure;
        }
    }
    set.MoveNext();
    if (skipAll) {
        for (int number = m_questionNumber + 1; !set.IsEOF(); set.MoveNext(), ++number) {
            m_question.ID = GetLongField(set, QStringLiteral("ID"));
            if (!RecordCurrent(answer, text, false, false, true, number))
                return false;
        }
    } else if (!set.IsEOF() && AskNextQuestion()) {
        return true;
    }
    return EndOfQuestionSet();
}

bool Tutor::EndOfQuestionSet()
{
    const bool preTest = Mode == PreTest;
    if (!preTest || !m_student.PostTest)
        CloseQuestionSet();
    if (!preTest) {
        FinishTask(false, false);
        return !appGlobals().TutorStopRequested && ShowResults();
    }
    if (FinishTask(true, false))
        return NextTask();
    if (appGlobals().TutorStopRequested)
        return false;
    // A lab that cannot start is passed over, as its message promises.
    return StartLab() || NextTask();
}

void Tutor::CloseQuestion()
{
    if (m_questions.IsUp())
        m_questions.Close();
    m_windowUp = false;
}

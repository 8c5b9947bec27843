#pragma once

#include "tutor/QuestionWindows.h"

#include <QList>
#include <array>
#include <functional>
#include <memory>

class Assistant;
class Course;
class CourseObject;
class RecordSet;
class ResultsWindow;
class Student;
class Task;
class TutorBar;

// Leads the signed-in student through the tasks of a syllabus, one phase at a time: pretest,
// lab, post-test, results. It never waits: each phase ends by opening a window or leaving the
// student in the lab, and the session asks for the next step later. Every member answers whether
// the session goes on waiting for a step.
class Tutor
{
public:
    enum Phase { BetweenTasks = 0, PreTest = 1, Lab = 2, PostTest = 3, Results = 4 };

    Tutor(Course& course, Student& student, TutorBar& bar, QuestionWindows& questions,
          ResultsWindow& results, Assistant& assistant);
    // Closes the question window, the progress report and every platform, and takes the bar out
    // of tutor mode.
    ~Tutor();
    Tutor(const Tutor&) = delete;
    Tutor& operator=(const Tutor&) = delete;

    bool Init(const QList<CourseObject*>& syllabus);
    bool NextStep();
    bool SkipTask();
    bool AnswerQuestion(qint32 id, int response, int type, qint16 answer, const QString& text);
    bool LabComplete();
    bool NextTask();
    void MinimizePlatforms(bool minimize);
    bool StartLab();
    void ShowAnswer();
    // Ends a running lab before the session stops, saving as the lab's own end does; false when
    // a save did not land, and the lab stays open.
    bool LeaveLab();
    static bool IsSACorrect(const QString& correctAnswer, const QString& answer);

    Task* CurrentTask() const;
    // What the student is told when the session ends with tasks passed over; empty otherwise.
    QString ClosingNotice() const;

    int Mode = BetweenTasks;
    bool Done = false;

private:
    struct CurrentQuestion
    {
        qint32 ID = 0;
        int Type = 0;
        qint16 AnswerInt = 0;
        QString AnswerText;
    };

    bool FindNextTask();
    bool BeginTask();
    // Saves every platform of the lab (asking first when Auto-save is off); false, with the
    // student told what was not saved, when a save did not land.
    bool SaveLab();
    void EndLab();
    bool CheckLab();
    bool ReopenLab();
    bool LabDirWritable(const QString& dir);
    bool StartPostTest();
    bool FinishTask(bool preTest, bool skip);
    bool ShowResults();
    bool EndOfQuestionSet();
    bool TestsOut();

    bool OpenQuestionSet();
    void CloseQuestionSet();
    bool AskNextQuestion();
    bool PresentQuestion(const QuestionParams& params);
    bool LoadChoices(qint32 questionID, QList<QPair<qint32, QString>>& choices);
    bool RecordCurrent(qint16 answer, const QString& text, bool correct, bool sure, bool skipped,
                       int number);
    bool Record(const QString& what, const std::function<bool()>& write);
    bool CopyLabFiles();
    QString TaskLabel() const;
    void CloseQuestion();
    bool LabFailed(const QString& reason, const QString& what);
    bool AnotherTaskFollows();

    Course& m_course;
    Student& m_student;
    TutorBar& m_bar;
    QuestionWindows& m_questions;
    ResultsWindow& m_results;
    Assistant& m_assistant;

    QList<CourseObject*> m_toDo;
    std::array<CourseObject*, 5> m_lineage{}; // 1 course, 2 goal, 3 skill, 4 task
    std::unique_ptr<RecordSet> m_questionSet;
    bool m_questionOpen = false;
    int m_questionNumber = 0;
    CurrentQuestion m_question;
    bool m_windowUp = false;
    // This pretest's own answers: earlier runs' rows in the journal do not count for test-out.
    qint16 m_preAnswered = 0;
    qint16 m_preCorrect = 0;
    qint16 m_preSure = 0;
    // Tasks left not done because they could not start, one line each; the first is told at once.
    QStringList m_passedOver;
    int m_passedOverTold = 0;
    bool m_listUsedUp = false;
    // The lab's platforms were started and the lab has not ended yet.
    bool m_labRunning = false;
};

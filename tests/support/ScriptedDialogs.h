#pragma once

#include "common/Dialogs.h"

#include <QQueue>
#include <QStringList>
#include <functional>
#include <optional>

// A Dialogs for tests: answers prompts from a script and keeps a transcript of every prompt, so
// a test asserts the exact texts and their order. A question or a dialog without a scripted
// answer fails the running test; so does a scripted answer left unused, and an answer that is
// no button of the box it answers.
class ScriptedDialogs : public Dialogs
{
public:
    struct Prompt
    {
        PromptKind kind;
        QString title;
        QString text;
        int buttons;
    };

    ~ScriptedDialogs() override;

    void ResetMousePointer() override {}
    int MessageBox(PromptKind kind, const QString& title, const QString& text,
                   int buttons) override;
    bool Locate(QString& location, const QString& fileName, const QString& description,
                int helpContext) override;
    bool Ask(const QString& title, const QString& prompt, int maxLength, bool passwordMode,
             const QString& initial, QString& answer) override;
    bool OpenCourse(QString& courseID, QString& courseName, QString& courseDir) override;
    bool FileDialog(int action, const QString& title, const QString& filter, int filterIndex,
                    QString& file, QString& dir) override;
    void Roster() override;
    bool NewStudent(const QString& proposed, bool showWelcome, QString& studentID,
                    QString& fullName, QString& firstName, QString& directory,
                    bool& overwrite) override;
    bool EditStudent(const QString& studentID, QString& fullName, QString& firstName,
                     QString& directory) override;
    bool NewPassword(QString& sePassword) override;
    bool Login(bool startup, QString& studentID, QString& sePassword) override;
    bool Preferences(PreferencesEntry& entry) override;
    bool PathInfo(PathInfoEntry& entry) override;
    bool Roadmap(int mode, bool modal, Syllabus* syllabus) override;
    bool ResetOptions(ResetChoices& choices) override;
    bool AddPreskills(QList<CourseObject*>& list) override;
    void SyllabusDialog() override;
    LabCheckChoice LabCheck(const QString& taskName, const QList<LabCheckResult>& results) override;

    // What the new-student window hands back on OK.
    struct NewStudentAnswer
    {
        QString studentID;
        QString fullName;
        QString firstName;
        QString directory;
        bool overwrite = false;
    };
    // What the student-info window hands back on OK.
    struct EditStudentAnswer
    {
        QString fullName;
        QString firstName;
        QString directory;
    };
    // What a login window hands back on OK: the ID and the password already scrambled.
    struct LoginAnswer
    {
        QString studentID;
        QString sePassword;
    };

    // Scripts the answer to the next question or request box (a MsgBox code; 2 also stands for
    // closing the box).
    void Answer(int code)
    {
        m_answers.enqueue([code] { return code; });
    }
    // Scripts the next answer as an action run while the box is open, e.g. one that asks again.
    void AnswerWith(std::function<int()> action) { m_answers.enqueue(std::move(action)); }
    // Scripts the next "Locate File" window: a location for OK, nullopt for Cancel.
    void AnswerLocate(std::optional<QString> location) { m_locations.enqueue(location); }
    // Scripts the next prompt window: its answer for OK (already scrambled in password mode, as
    // the window gives it), nullopt for Cancel.
    void AnswerAsk(std::optional<QString> answer) { m_asks.enqueue(answer); }
    // Scripts the next "Open Course" window: {id, name, directory} for OK, nullopt for Cancel.
    void AnswerOpenCourse(std::optional<QStringList> course) { m_courses.enqueue(course); }
    // Scripts the next file dialog: the full path chosen for OK, nullopt for Cancel.
    void AnswerFile(std::optional<QString> path) { m_files.enqueue(path); }
    // Scripts what happens while the next roster window is open (it closes afterwards).
    void AnswerRoster(std::function<void()> whileOpen) { m_rosters.enqueue(std::move(whileOpen)); }
    // Scripts the next new-student, student-info, set-password or login window: the values for
    // OK, nullopt for Cancel.
    void AnswerNewStudent(std::optional<NewStudentAnswer> answer)
    {
        m_newStudents.enqueue([answer](const QString&, bool) { return answer; });
    }
    // Scripts the next new-student window as an action given its inputs, e.g. one that runs the
    // window's own checks.
    using NewStudentAction =
        std::function<std::optional<NewStudentAnswer>(const QString& proposed, bool showWelcome)>;
    void AnswerNewStudentWith(NewStudentAction action) { m_newStudents.enqueue(std::move(action)); }
    void AnswerEditStudent(std::optional<EditStudentAnswer> answer)
    {
        m_editStudents.enqueue(answer);
    }
    void AnswerNewPassword(std::optional<QString> sePassword) { m_passwords.enqueue(sePassword); }
    void AnswerLogin(std::optional<LoginAnswer> answer) { m_logins.enqueue(answer); }
    // Scripts the next preferences or path window as an action on its entry while it is open;
    // the action's result is the window's (true for OK).
    void AnswerPreferences(std::function<bool(PreferencesEntry&)> action)
    {
        m_preferences.enqueue(std::move(action));
    }
    void AnswerPathInfo(std::function<bool(PathInfoEntry&)> action)
    {
        m_pathInfos.enqueue(std::move(action));
    }
    // Scripts the next Roadmap, reset options or prerequisite window as an action on what it
    // is given; the action's result is the window's.
    void AnswerRoadmap(std::function<bool(int mode, bool modal, Syllabus*)> action)
    {
        m_roadmaps.enqueue(std::move(action));
    }
    void AnswerResetOptions(std::function<bool(ResetChoices&)> action)
    {
        m_resetOptions.enqueue(std::move(action));
    }
    void AnswerPreskills(std::function<bool(QList<CourseObject*>&)> action)
    {
        m_preskills.enqueue(std::move(action));
    }
    void AnswerSyllabusDialog(std::function<void()> action)
    {
        m_syllabusDialogs.enqueue(std::move(action));
    }
    // Scripts the next "Lab Check" window's choice.
    void AnswerLabCheck(LabCheckChoice choice) { m_labChecks.enqueue(choice); }
    // Makes the next progress window fail to load.
    void FailProgressLoad() { m_failProgressLoad = true; }

    const QList<Prompt>& Prompts() const { return m_prompts; }
    // The prompts as "Kind|title|text" lines ("Question|title|text|buttons" for questions);
    // "Request|title|text|buttons" for the request box, "Locate|location|file|description|help"
    // for the locate window, "Ask|title|prompt|max|password or text|initial" for the
    // prompt window, "File|action|title|filter|index|file|dir" for a file dialog, "Roster",
    // "NewStudent|proposed|welcome or plain", "EditStudent|id|full name|first name|directory",
    // "NewPassword" and "Login|startup or plain|proposed ID" for the student windows,
    // "Preferences" and "PathInfo|course name|wave|tutorials|lab files|answers",
    // "Roadmap|mode|modal or modeless|syllabus name", "ResetOptions|1|1|1" (the choices shown)
    // "Preskills|count", "Syllabus" and "LabCheck|task|passed: ...|failed: ..." (a field per
    // check). Clears the transcript.
    QStringList TakeTranscript();
    // What the progress window showed: "Load", "Paint|caption|text|percent" per drawing,
    // "Unload". Clears the list.
    QStringList TakeProgressLog();
    bool HasUnusedAnswers() const
    {
        return !m_answers.isEmpty() || !m_locations.isEmpty() || !m_files.isEmpty() ||
               !m_asks.isEmpty() || !m_rosters.isEmpty() || !m_newStudents.isEmpty() ||
               !m_editStudents.isEmpty() || !m_passwords.isEmpty() || !m_logins.isEmpty() ||
               !m_courses.isEmpty() || !m_preferences.isEmpty() || !m_pathInfos.isEmpty() ||
               !m_roadmaps.isEmpty() || !m_resetOptions.isEmpty() || !m_preskills.isEmpty() ||
               !m_syllabusDialogs.isEmpty() || !m_labChecks.isEmpty();
    }

protected:
    int ShowRequestWindow(const QString& title, const QString& prompt, int buttons) override;
    bool LoadProgressWindow() override;
    void PaintProgressWindow(const ProgressBox& box) override;
    void UnloadProgressWindow() override;

private:
    int NextAnswer(const QString& text, int buttons);
    // The next scripted answer for a window; fails the test when there is none.
    template <typename T>
    std::optional<T> NextWindowAnswer(QQueue<std::optional<T>>& queue, const QString& window);

    QList<Prompt> m_prompts;
    QStringList m_lines;
    QStringList m_progressLog;
    QQueue<std::function<int()>> m_answers;
    QQueue<std::optional<QString>> m_locations;
    QQueue<std::optional<QString>> m_asks;
    QQueue<std::optional<QStringList>> m_courses;
    QQueue<std::optional<QString>> m_files;
    QQueue<std::function<void()>> m_rosters;
    QQueue<NewStudentAction> m_newStudents;
    QQueue<std::optional<EditStudentAnswer>> m_editStudents;
    QQueue<std::optional<QString>> m_passwords;
    QQueue<std::optional<LoginAnswer>> m_logins;
    QQueue<std::function<bool(PreferencesEntry&)>> m_preferences;
    QQueue<std::function<bool(PathInfoEntry&)>> m_pathInfos;
    QQueue<std::function<bool(int, bool, Syllabus*)>> m_roadmaps;
    QQueue<std::function<bool(ResetChoices&)>> m_resetOptions;
    QQueue<std::function<bool(QList<CourseObject*>&)>> m_preskills;
    QQueue<std::function<void()>> m_syllabusDialogs;
    QQueue<LabCheckChoice> m_labChecks;
    bool m_failProgressLoad = false;
};

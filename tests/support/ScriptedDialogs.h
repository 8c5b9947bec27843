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
    // Makes the next progress window fail to load.
    void FailProgressLoad() { m_failProgressLoad = true; }

    const QList<Prompt>& Prompts() const { return m_prompts; }
    // The prompts as "Kind|title|text" lines ("Question|title|text|buttons" for questions);
    // "Request|title|text|buttons" for the request box, "Locate|location|file|description|help"
    // for the locate window, "Ask|title|prompt|max|password or text|initial" for the
    // prompt window and "File|action|title|filter|index|file|dir" for a file dialog.
    // Clears the transcript.
    QStringList TakeTranscript();
    // What the progress window showed: "Load", "Paint|caption|text|percent" per drawing,
    // "Unload". Clears the list.
    QStringList TakeProgressLog();
    bool HasUnusedAnswers() const
    {
        return !m_answers.isEmpty() || !m_locations.isEmpty() || !m_files.isEmpty() ||
               !m_asks.isEmpty() || !m_courses.isEmpty();
    }

protected:
    int ShowRequestWindow(const QString& title, const QString& prompt, int buttons) override;
    bool LoadProgressWindow() override;
    void PaintProgressWindow(const ProgressBox& box) override;
    void UnloadProgressWindow() override;

private:
    int NextAnswer(const QString& text, int buttons);

    QList<Prompt> m_prompts;
    QStringList m_lines;
    QStringList m_progressLog;
    QQueue<std::function<int()>> m_answers;
    QQueue<std::optional<QString>> m_locations;
    QQueue<std::optional<QString>> m_asks;
    QQueue<std::optional<QStringList>> m_courses;
    QQueue<std::optional<QString>> m_files;
    bool m_failProgressLoad = false;
};

#pragma once

#include "common/Dialogs.h"

#include <QQueue>
#include <QStringList>
#include <optional>

// A Dialogs for tests: answers prompts from a script and keeps a transcript of every prompt, so
// a test asserts the exact texts and their order. A question or a dialog without a scripted
// answer fails the running test; so does a scripted answer left unused.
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
    void ProgressOpen(const QString& caption) override;
    void ProgressStep(const QString& text, int percent) override;
    void ProgressClose(const QString& text, qint64 holdMs) override;

    // Scripts the answer to the next question (a MsgBox code).
    void Answer(int code) { m_answers.enqueue(code); }
    // Scripts the next "Locate File" window: a location for OK, nullopt for Cancel.
    void AnswerLocate(std::optional<QString> location) { m_locations.enqueue(location); }
    // Scripts the next prompt window: its answer for OK (already scrambled in password mode, as
    // the window gives it), nullopt for Cancel.
    void AnswerAsk(std::optional<QString> answer) { m_asks.enqueue(answer); }

    const QList<Prompt>& Prompts() const { return m_prompts; }
    // The prompts as "Kind|title|text" lines; "Locate|location|file|description|help" for the
    // locate window; "Progress|caption", "Step|text|percent", "Close|text|hold" for the progress
    // box. Clears the transcript.
    QStringList TakeTranscript();
    bool HasUnusedAnswers() const
    {
        return !m_answers.isEmpty() || !m_locations.isEmpty() || !m_asks.isEmpty();
    }

private:
    QList<Prompt> m_prompts;
    QStringList m_lines;
    QQueue<int> m_answers;
    QQueue<std::optional<QString>> m_locations;
    QQueue<std::optional<QString>> m_asks;
};

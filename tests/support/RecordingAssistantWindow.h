#pragma once

#include "tutor/AssistantWindow.h"

#include <QQueue>
#include <QStringList>

class Clock;

// The guide's window for tests: records each window as a line and the time a message stayed up,
// and answers requests from a script (the close box, ResponseCancel, when nothing is scripted).
class RecordingAssistantWindow : public AssistantWindow
{
public:
    explicit RecordingAssistantWindow(Clock& clock) : m_clock(clock) {}

    void ShowMessage(const QString& text) override;
    void CloseMessage() override;
    int RunRequest(const QString& text, const QList<AssistantButton>& buttons) override;

    // Scripts the code of the button the next request window answers with.
    void Press(int code) { m_presses.enqueue(code); }

    // "Message|text" and "Request|text|501 Yes,502 No" lines; "Closed" when a message went.
    QStringList Lines() const { return m_lines; }
    QList<AssistantButton> LastButtons() const { return m_lastButtons; }
    // How long the last message was up, in clock milliseconds.
    qint64 LastMessageTime() const { return m_closedAt - m_shownAt; }

private:
    Clock& m_clock;
    QStringList m_lines;
    QQueue<int> m_presses;
    QList<AssistantButton> m_lastButtons;
    qint64 m_shownAt = 0;
    qint64 m_closedAt = 0;
};

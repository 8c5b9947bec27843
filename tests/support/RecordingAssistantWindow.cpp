#include "RecordingAssistantWindow.h"

#include "common/Clock.h"
#include "tutor/Responses.h"

void RecordingAssistantWindow::ShowMessage(const QString& text)
{
    m_lines.append(QStringLiteral("Message|") + text);
    m_shownAt = m_clock.TickCount();
    m_closedAt = m_shownAt;
}

void RecordingAssistantWindow::CloseMessage()
{
    m_closedAt = m_clock.TickCount();
    m_lines.append(QStringLiteral("Closed"));
}

int RecordingAssistantWindow::RunRequest(const QString& text, const QList<AssistantButton>& buttons)
{
    QStringList captions;
    for (const AssistantButton& button : buttons)
        captions.append(QString::number(button.code) + QLatin1Char(' ') + button.caption);
    m_lines.append(QStringLiteral("Request|") + text + QLatin1Char('|') +
                   captions.join(QLatin1Char(',')));
    m_lastButtons = buttons;
    return m_presses.isEmpty() ? ResponseCancel : m_presses.dequeue();
}

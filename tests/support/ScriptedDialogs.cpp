#include "ScriptedDialogs.h"

#include "common/Services.h"

#include <QTest>

namespace {

QString KindName(PromptKind kind)
{
    switch (kind) {
    case PromptKind::Message:
        return QStringLiteral("Message");
    case PromptKind::Question:
        return QStringLiteral("Question");
    case PromptKind::Error:
        return QStringLiteral("Error");
    case PromptKind::Debug:
        return QStringLiteral("Debug");
    }
    return {};
}

bool NeedsAnswer(int buttons)
{
    return (buttons & 0xF) != 0; // anything but OK alone
}

} // namespace

ScriptedDialogs::~ScriptedDialogs()
{
    if (HasUnusedAnswers())
        QTest::qFail("scripted answers were left unused", __FILE__, __LINE__);
}

int ScriptedDialogs::MessageBox(PromptKind kind, const QString& title, const QString& text,
                                int buttons)
{
    m_prompts.append({kind, title, text, buttons});
    QString line = KindName(kind) + QLatin1Char('|') + title + QLatin1Char('|') + text;
    if (kind == PromptKind::Question)
        line += QLatin1Char('|') + QString::number(buttons);
    m_lines.append(line);
    if (!NeedsAnswer(buttons))
        return MsgBox::Ok;
    if (m_answers.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unanswered question: ") + text), __FILE__,
                     __LINE__);
        return MsgBox::Cancel;
    }
    return m_answers.dequeue();
}

bool ScriptedDialogs::Locate(QString& location, const QString& fileName, const QString& description,
                             int helpContext)
{
    m_lines.append(QStringList{QStringLiteral("Locate"), location, fileName, description,
                               QString::number(helpContext)}
                       .join(QLatin1Char('|')));
    if (m_locations.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unanswered Locate File for ") + fileName), __FILE__,
                     __LINE__);
        return false;
    }
    const std::optional<QString> answer = m_locations.dequeue();
    if (!answer)
        return false;
    location = *answer;
    return true;
}

QStringList ScriptedDialogs::TakeTranscript()
{
    QStringList lines;
    lines.swap(m_lines);
    m_prompts.clear();
    return lines;
}

void ScriptedDialogs::ProgressOpen(const QString& caption)
{
    m_lines.append(QStringLiteral("Progress|") + caption);
}

void ScriptedDialogs::ProgressStep(const QString& text, int percent)
{
    m_lines.append(QStringLiteral("Step|") + text + QLatin1Char('|') + QString::number(percent));
}

void ScriptedDialogs::ProgressClose(const QString& text, qint64 holdMs)
{
    m_lines.append(QStringLiteral("Close|") + text + QLatin1Char('|') + QString::number(holdMs));
    appClock().Sleep(holdMs);
}

bool ScriptedDialogs::Ask(const QString& title, const QString& prompt, int maxLength,
                          bool passwordMode, const QString& initial, QString& answer)
{
    m_lines.append(QStringList{QStringLiteral("Ask"), title, prompt, QString::number(maxLength),
                               passwordMode ? QStringLiteral("password") : QStringLiteral("text"),
                               initial}
                       .join(QLatin1Char('|')));
    if (m_asks.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unanswered prompt: ") + prompt), __FILE__,
                     __LINE__);
        return false;
    }
    const std::optional<QString> reply = m_asks.dequeue();
    if (!reply)
        return false;
    answer = *reply;
    return true;
}

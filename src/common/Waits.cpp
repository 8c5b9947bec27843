#include "common/Waits.h"

#include "common/Dialogs.h"
#include "common/ErrorLog.h"
#include "common/Services.h"

qint64 Deadline(qint64 ms)
{
    return appClock().TickCount() + ms;
}

bool TimedOut(qint64& deadline, qint64 interval, QString& text)
{
    if (appClock().TickCount() < deadline)
        return false;
    if (interval <= 0)
        return true;
    const QString question = QStringLiteral("Continue waiting?");
    text = text.isEmpty() ? QStringLiteral("Timed out.  ") + question
                          : text + QStringLiteral(".  ") + question;
    if (ShowQuestion(text, MsgBox::YesNo) != MsgBox::Yes)
        return true;
    deadline = appClock().TickCount() + interval;
    return false;
}

bool TimedOut(qint64& deadline, qint64 interval, const QString& text)
{
    QString question = text;
    return TimedOut(deadline, interval, question);
}

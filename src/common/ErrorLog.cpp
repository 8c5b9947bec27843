#include "common/ErrorLog.h"

#include "common/ErrorNumbers.h"
#include "common/Services.h"

#include <QFile>
#include <QLocale>

namespace {

constexpr int MaxErrorsInWindow = 20;
constexpr qint64 WindowSeconds = 180;

QString ErrorText(int number)
{
    return QStringLiteral("Error ") + QString::number(number) + QStringLiteral(": ") +
           ErrorDescription(number);
}

void AppendToLog(const QString& path, const QString& line)
{
    QFile log(path);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return; // a lost entry must never stop the program
    log.write((line + QStringLiteral("\r\n")).toUtf8());
}

void OfferToQuit(Globals& globals)
{
    const int answer = ShowQuestion(QStringLiteral("Numerous errors have been detected.  Do you "
                                                   "want to quit the application?"),
                                    MsgBox::YesNo);
    if (answer != MsgBox::Yes)
        return;
    if (!globals.Errors.Quitting) {
        globals.Errors.Quitting = true;
        if (globals.UnloadApplicationBar)
            globals.UnloadApplicationBar();
    }
    if (globals.EndProgram)
        globals.EndProgram();
}

void CountError(Services& services)
{
    Globals& globals = services.globals;
    ErrorCounter& counter = globals.Errors;
    counter.Count += 1;
    const qint64 nowSeconds = services.clock.TickCount() / 1000;
    if (counter.Count > MaxErrorsInWindow)
        OfferToQuit(globals);
    else if (nowSeconds - counter.WindowStartSeconds <= WindowSeconds)
        return;
    counter.Count = 0;
    counter.WindowStartSeconds = nowSeconds;
}

} // namespace

QString ErrorLogLine(const QDateTime& when, const QString& title, const QString& text)
{
    const QLocale locale = QLocale::system();
    QString designator = when.time().hour() < 12 ? locale.amText() : locale.pmText();
    if (designator.isEmpty())
        designator = when.time().hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    int hour = when.time().hour() % 12;
    if (hour == 0)
        hour = 12;
    const QString stamp = when.toString(QStringLiteral("MM/dd/yy ")) +
                          QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')) +
                          when.toString(QStringLiteral(":mm ")) + designator;
    return QStringLiteral("[") + stamp + QStringLiteral("] ") + title.toUpper() +
           QStringLiteral(" - ") + text;
}

void LogError(const QString& prompt, const QString& title)
{
    Services& services = Services::Current();
    if (services.globals.DebugModeOn) {
        services.dialogs.ResetMousePointer();
        services.dialogs.MessageBox(PromptKind::Debug, title, prompt, MsgBox::OkOnly);
        return;
    }
    AppendToLog(services.globals.ErrorLogPath, ErrorLogLine(services.clock.Now(), title, prompt));
    CountError(services);
}

void DebugError(int number, const std::optional<QString>& context)
{
    QString text = ErrorText(number);
    if (context) {
        if (appGlobals().DebugModeOn)
            text += appGlobals().NL + *context;
        else
            text += QStringLiteral(" (") + *context + QStringLiteral(")");
    }
    LogError(text, QStringLiteral("Debug Error"));
}

void DebugMessage(const QString& text)
{
    LogError(text, QStringLiteral("Debug Message"));
}

QString StudentErrorText(int number)
{
    return appGlobals().DebugModeOn ? ErrorText(number) : PlainErrorText(number);
}

void ErrorMessage(int number, const std::optional<QString>& context)
{
    Services& services = Services::Current();
    QString text = StudentErrorText(number);
    if (context)
        text += appGlobals().NL + *context;
    // The number stays where a developer looks for it; the student's box is not counted.
    if (!services.globals.DebugModeOn) {
        QString logged = ErrorText(number);
        if (context)
            logged += QStringLiteral(" (") + *context + QStringLiteral(")");
        AppendToLog(services.globals.ErrorLogPath,
                    ErrorLogLine(services.clock.Now(), QStringLiteral("Error Message"), logged));
    }
    appDialogs().ResetMousePointer();
    appDialogs().MessageBox(PromptKind::Error, QStringLiteral("Error Message"), text,
                            MsgBox::OkOnly);
}

void ShowMessage(const QString& prompt)
{
    appDialogs().ResetMousePointer();
    appDialogs().MessageBox(PromptKind::Message, appGlobals().ProgramTitle, prompt, MsgBox::OkOnly);
}

bool OfferToRetrySave(const QString& what, int error, const QString& cancelMeans)
{
    const QString& nl = appGlobals().NL;
    const QString prompt = what + nl + nl + StudentErrorText(error) + nl + nl +
                           QStringLiteral("Choose Retry to try again, or Cancel to ") + cancelMeans;
    return ShowQuestion(prompt, MsgBox::RetryCancel) == MsgBox::Retry;
}

bool IsStorageError(int error)
{
    switch (error) {
    case Err::DiskFull:
    case Err::DeviceIO:
    case Err::DiskOrNetwork:
    case Err::DiskNotReady:
    case Err::DeviceUnavailable:
    case Err::PermissionDenied:
    case Err::PathFileAccess:
    case Err::ReadOnlyDatabase:
    case Err::CannotOpenDatabase:
        return true;
    default:
        return false;
    }
}

int ShowQuestion(const QString& prompt, int buttons)
{
    appDialogs().ResetMousePointer();
    return appDialogs().MessageBox(PromptKind::Question, appGlobals().ProgramTitle, prompt,
                                   buttons);
}

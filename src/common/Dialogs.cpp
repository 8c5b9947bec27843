#include "common/Dialogs.h"

#include "common/ErrorLog.h"
#include "common/LabCheck.h"
#include "common/Paths.h"
#include "common/Services.h"

int Dialogs::RequestBox(const QString& prompt, int buttons, const std::optional<int>&,
                        const std::optional<QString>& title)
{
    Globals& globals = appGlobals();
    const QString caption = title.value_or(globals.ProgramTitle);
    if (prompt.contains(QLatin1Char('\r')))
        DebugMessage(QStringLiteral("Message text contains CR chars."));
    ResetMousePointer();
    if (globals.RequestBoxOpen)
        return MessageBox(PromptKind::Question, caption, prompt, buttons);
    globals.RequestBoxOpen = true;
    const int result = ShowRequestWindow(caption, prompt, buttons);
    globals.RequestBoxOpen = false;
    return result;
}

void Dialogs::ShowNotice(const QString& text, const std::optional<int>& flag,
                         const std::optional<QString>& title)
{
    RequestBox(text, MsgBox::OkOnly, flag, title);
}

int Dialogs::ShowRequestWindow(const QString& title, const QString& prompt, int buttons)
{
    return MessageBox(PromptKind::Question, title, prompt, buttons);
}

void Dialogs::ProgressOpen(const QString& caption)
{
    Globals& globals = appGlobals();
    if (globals.ModalDialogUp)
        return;
    if (!LoadProgressWindow())
        return;
    m_progress.Open(caption);
    globals.ProgressBoxUp = true;
    PaintProgressWindow(m_progress);
}

void Dialogs::ProgressStep(const QString& text, int percent)
{
    if (!appGlobals().ProgressBoxUp)
        return;
    m_progress.Step(text, percent);
    PaintProgressWindow(m_progress);
}

void Dialogs::ProgressClose(const QString& text, qint64 holdMs)
{
    Globals& globals = appGlobals();
    if (!globals.ProgressBoxUp)
        return;
    if (holdMs > 0) {
        m_progress.Finish(text);
        PaintProgressWindow(m_progress);
        appClock().Sleep(holdMs);
    }
    UnloadProgressWindow();
    m_progress.Close();
    globals.ProgressBoxUp = false;
}

bool Dialogs::OpenFileDialog(const QString& title, const QString& filter, int filterIndex,
                             QString& file, QString& dir)
{
    return FileDialog(FileAction::Open, title, filter, filterIndex, file, dir);
}

bool Dialogs::SaveFileDialog(const QString& title, const QString& filter, int filterIndex,
                             QString& file, QString& dir)
{
    return FileDialog(FileAction::Save, title, filter, filterIndex, file, dir);
}

bool Dialogs::BrowseDirectory(const QString& file, QString& dir, const QString& filter)
{
    QString chosen = file;
    QString start = dir;
    if (!OpenFileDialog(QStringLiteral("Browse"), filter, 2, chosen, start))
        return false;
    QString name;
    QString ext;
    SplitPath(chosen, dir, name, ext);
    // A file right below the root has an empty directory part; its directory is the root.
    if (dir.isEmpty() && chosen.startsWith(QLatin1Char('/')))
        dir = QStringLiteral("/");
    return true;
}

int MsgBox::CautiousAnswer(int buttons)
{
    switch (buttons & 0xF) {
    case OkCancel:
    case RetryCancel:
        return Cancel;
    case AbortRetryIgnore:
        return Abort;
    case YesNoCancel:
    case YesNo:
        return No;
    case RecycleDeleteLeave:
    case DeleteLeave:
        return Leave;
    default:
        return Ok;
    }
}

bool Dialogs::Roadmap(int, bool, Syllabus*)
{
    return false;
}

bool Dialogs::ResetOptions(ResetChoices&)
{
    return false;
}

bool Dialogs::AddPreskills(QList<CourseObject*>&)
{
    return false;
}

QString LabCheckReportText(const QString& taskName, const QList<LabCheckResult>& results)
{
    const QString& nl = appGlobals().NL;
    QStringList lines{QStringLiteral("The checks of the lab \"") + taskName +
                      QStringLiteral("\" found something still to do:")};
    for (const LabCheckResult& result : results)
        lines.append(
            (result.outcome.passed ? QStringLiteral("passed: ") : QStringLiteral("failed: ")) +
            result.check.Description() + QStringLiteral(" - ") + result.ShownReason());
    return lines.join(nl);
}

LabCheckChoice Dialogs::LabCheck(const QString& taskName, const QList<LabCheckResult>& results)
{
    MessageBox(PromptKind::Message, QStringLiteral("Lab Check"),
               LabCheckReportText(taskName, results), MsgBox::OkOnly);
    return LabCheckChoice::BackToLab;
}

#include "DriveDialogs.h"

#include <utility>

namespace {

QString AnswerName(int answer)
{
    switch (answer) {
    case MsgBox::Ok:
        return QStringLiteral("OK");
    case MsgBox::Cancel:
        return QStringLiteral("Cancel");
    case MsgBox::Abort:
        return QStringLiteral("Abort");
    case MsgBox::No:
        return QStringLiteral("No");
    case MsgBox::Leave:
        return QStringLiteral("Leave");
    default:
        return QString::number(answer);
    }
}

QString KindName(PromptKind kind)
{
    switch (kind) {
    case PromptKind::Message:
        return QStringLiteral("message");
    case PromptKind::Error:
        return QStringLiteral("error");
    case PromptKind::Debug:
        return QStringLiteral("debug");
    case PromptKind::Question:
        break;
    }
    return QStringLiteral("question");
}

// Prompts print one to a line; the program's line ends would break the report apart.
QString OneLine(const QString& text)
{
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

} // namespace

int DriveDialogs::MessageBox(PromptKind kind, const QString&, const QString& text, int buttons)
{
    const int answer = MsgBox::CautiousAnswer(buttons);
    QString what = KindName(kind);
    if ((buttons & 0xF) != MsgBox::OkOnly)
        what += QStringLiteral(" (") + AnswerName(answer) + QLatin1Char(')');
    Record(what, text);
    return answer;
}

int DriveDialogs::ShowRequestWindow(const QString&, const QString& prompt, int buttons)
{
    if ((buttons & 0xF) == MsgBox::OkOnly) {
        Record(QStringLiteral("notice"), prompt);
        return MsgBox::Ok;
    }
    const int answer = MsgBox::CautiousAnswer(buttons);
    Record(QStringLiteral("request (") + AnswerName(answer) + QLatin1Char(')'), prompt);
    return answer;
}

bool DriveDialogs::Locate(QString& location, const QString& fileName, const QString& description,
                          int)
{
    m_askedToLocate = true;
    Record(QStringLiteral("locate (Cancel)"),
           description + QStringLiteral(": ") + fileName + QStringLiteral(" in ") + location);
    return false;
}

bool DriveDialogs::OpenCourse(QString&, QString&, QString&)
{
    Record(QStringLiteral("open course (Cancel)"), QString());
    return false;
}

bool DriveDialogs::Ask(const QString& title, const QString& prompt, int, bool, const QString&,
                       QString&)
{
    Record(QStringLiteral("ask (Cancel)"), title + QStringLiteral(": ") + prompt);
    return false;
}

void DriveDialogs::Roster()
{
    Record(QStringLiteral("roster (closed)"), QString());
}

bool DriveDialogs::NewStudent(const QString&, bool, QString&, QString&, QString&, QString&, bool&)
{
    Record(QStringLiteral("new student (Cancel)"), QString());
    return false;
}

bool DriveDialogs::EditStudent(const QString& studentID, QString&, QString&, QString&)
{
    Record(QStringLiteral("student info (Cancel)"), studentID);
    return false;
}

bool DriveDialogs::NewPassword(QString&)
{
    Record(QStringLiteral("set password (Cancel)"), QString());
    return false;
}

bool DriveDialogs::Login(bool, QString& studentID, QString&)
{
    Record(QStringLiteral("login (Cancel)"), studentID);
    return false;
}

bool DriveDialogs::Preferences(PreferencesEntry&)
{
    Record(QStringLiteral("preferences (Cancel)"), QString());
    return false;
}

bool DriveDialogs::PathInfo(PathInfoEntry&)
{
    Record(QStringLiteral("path info (Cancel)"), QString());
    return false;
}

bool DriveDialogs::FileDialog(int action, const QString& title, const QString&, int, QString& file,
                              QString&)
{
    Record(action == FileAction::Save ? QStringLiteral("save file (Cancel)")
                                      : QStringLiteral("open file (Cancel)"),
           title + QStringLiteral(": ") + file);
    return false;
}

QStringList DriveDialogs::TakePrompts()
{
    m_askedToLocate = false;
    return std::exchange(m_prompts, {});
}

void DriveDialogs::Record(const QString& what, const QString& text)
{
    m_prompts.append(text.isEmpty() ? what : what + QStringLiteral(": ") + OneLine(text));
}

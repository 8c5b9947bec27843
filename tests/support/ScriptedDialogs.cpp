#include "ScriptedDialogs.h"

#include "common/LabCheck.h"
#include "common/Paths.h"
#include "common/ProgressBox.h"
#include "common/Services.h"
#include "students/PathInfoEntry.h"
#include "syllabus/Syllabus.h"
#include "tutor/RequestBoxRules.h"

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
    return RequestButtonCodes(buttons).size() > 1; // anything but OK alone
}

} // namespace

ScriptedDialogs::~ScriptedDialogs()
{
    if (HasUnusedAnswers())
        QTest::qFail("scripted answers were left unused", __FILE__, __LINE__);
}

int ScriptedDialogs::NextAnswer(const QString& text, int buttons)
{
    if (!NeedsAnswer(buttons))
        return MsgBox::Ok;
    if (m_answers.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unanswered question: ") + text), __FILE__,
                     __LINE__);
        return MsgBox::Cancel;
    }
    const int answer = m_answers.dequeue()();
    if (answer != MsgBox::Cancel && !RequestButtonCodes(buttons).contains(answer)) {
        QTest::qFail(qPrintable(QStringLiteral("answer %1 is no button of: ").arg(answer) + text),
                     __FILE__, __LINE__);
        return MsgBox::Cancel;
    }
    return answer;
}

int ScriptedDialogs::MessageBox(PromptKind kind, const QString& title, const QString& text,
                                int buttons)
{
    m_prompts.append({kind, title, text, buttons});
    QString line = KindName(kind) + QLatin1Char('|') + title + QLatin1Char('|') + text;
    if (kind == PromptKind::Question)
        line += QLatin1Char('|') + QString::number(buttons);
    m_lines.append(line);
    return NextAnswer(text, buttons);
}

int ScriptedDialogs::ShowRequestWindow(const QString& title, const QString& prompt, int buttons)
{
    m_lines.append(
        QStringList{QStringLiteral("Request"), title, prompt, QString::number(buttons)}.join(
            QLatin1Char('|')));
    return NextAnswer(prompt, buttons);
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

bool ScriptedDialogs::FileDialog(int action, const QString& title, const QString& filter,
                                 int filterIndex, QString& file, QString& dir)
{
    m_lines.append(QStringList{QStringLiteral("File"), QString::number(action), title, filter,
                               QString::number(filterIndex), file, dir}
                       .join(QLatin1Char('|')));
    if (m_files.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unanswered file dialog: ") + title), __FILE__,
                     __LINE__);
        return false;
    }
    const std::optional<QString> answer = m_files.dequeue();
    if (!answer)
        return false;
    file = *answer;
    QString name;
    QString ext;
    SplitPath(file, dir, name, ext);
    return true;
}

bool ScriptedDialogs::LoadProgressWindow()
{
    m_progressLog.append(QStringLiteral("Load"));
    const bool loaded = !m_failProgressLoad;
    m_failProgressLoad = false;
    return loaded;
}

void ScriptedDialogs::PaintProgressWindow(const ProgressBox& box)
{
    m_progressLog.append(QStringList{QStringLiteral("Paint"), box.Caption(), box.Text(),
                                     QString::number(box.Percent())}
                             .join(QLatin1Char('|')));
}

void ScriptedDialogs::UnloadProgressWindow()
{
    m_progressLog.append(QStringLiteral("Unload"));
}

QStringList ScriptedDialogs::TakeTranscript()
{
    QStringList lines;
    lines.swap(m_lines);
    m_prompts.clear();
    return lines;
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

QStringList ScriptedDialogs::TakeProgressLog()
{
    QStringList lines;
    lines.swap(m_progressLog);
    return lines;
}

bool ScriptedDialogs::OpenCourse(QString& courseID, QString& courseName, QString& courseDir)
{
    m_lines.append(QStringLiteral("OpenCourse"));
    if (m_courses.isEmpty()) {
        QTest::qFail("unanswered Open Course window", __FILE__, __LINE__);
        return false;
    }
    const std::optional<QStringList> course = m_courses.dequeue();
    if (!course || course->size() != 3)
        return false;
    courseID = course->at(0);
    courseName = course->at(1);
    courseDir = course->at(2);
    return true;
}

template <typename T>
std::optional<T> ScriptedDialogs::NextWindowAnswer(QQueue<std::optional<T>>& queue,
                                                   const QString& window)
{
    if (queue.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unanswered window: ") + window), __FILE__,
                     __LINE__);
        return std::nullopt;
    }
    return queue.dequeue();
}

void ScriptedDialogs::Roster()
{
    m_lines.append(QStringLiteral("Roster"));
    if (m_rosters.isEmpty()) {
        QTest::qFail("unanswered window: Student Roster", __FILE__, __LINE__);
        return;
    }
    m_rosters.dequeue()();
}

bool ScriptedDialogs::NewStudent(const QString& proposed, bool showWelcome, QString& studentID,
                                 QString& fullName, QString& firstName, QString& directory,
                                 bool& overwrite)
{
    m_lines.append(QStringList{QStringLiteral("NewStudent"), proposed,
                               showWelcome ? QStringLiteral("welcome") : QStringLiteral("plain")}
                       .join(QLatin1Char('|')));
    if (m_newStudents.isEmpty()) {
        QTest::qFail("unanswered window: New Student", __FILE__, __LINE__);
        return false;
    }
    const std::optional<NewStudentAnswer> answer = m_newStudents.dequeue()(proposed, showWelcome);
    if (!answer)
        return false;
    studentID = answer->studentID;
    fullName = answer->fullName;
    firstName = answer->firstName;
    directory = answer->directory;
    overwrite = answer->overwrite;
    return true;
}

bool ScriptedDialogs::EditStudent(const QString& studentID, QString& fullName, QString& firstName,
                                  QString& directory)
{
    m_lines.append(
        QStringList{QStringLiteral("EditStudent"), studentID, fullName, firstName, directory}.join(
            QLatin1Char('|')));
    const auto answer = NextWindowAnswer(m_editStudents, QStringLiteral("Student Info"));
    if (!answer)
        return false;
    fullName = answer->fullName;
    firstName = answer->firstName;
    directory = answer->directory;
    return true;
}

bool ScriptedDialogs::NewPassword(QString& sePassword)
{
    m_lines.append(QStringLiteral("NewPassword"));
    const auto answer = NextWindowAnswer(m_passwords, QStringLiteral("Set Password"));
    if (!answer)
        return false;
    sePassword = *answer;
    return true;
}

bool ScriptedDialogs::Login(bool startup, QString& studentID, QString& sePassword)
{
    m_lines.append(QStringList{QStringLiteral("Login"),
                               startup ? QStringLiteral("startup") : QStringLiteral("plain"),
                               studentID}
                       .join(QLatin1Char('|')));
    const auto answer = NextWindowAnswer(m_logins, QStringLiteral("Login"));
    if (!answer)
        return false;
    studentID = answer->studentID;
    sePassword = answer->sePassword;
    return true;
}

bool ScriptedDialogs::Preferences(PreferencesEntry& entry)
{
    m_lines.append(QStringLiteral("Preferences"));
    if (m_preferences.isEmpty()) {
        QTest::qFail("unanswered window: Preferences", __FILE__, __LINE__);
        return false;
    }
    return m_preferences.dequeue()(entry);
}

bool ScriptedDialogs::PathInfo(PathInfoEntry& entry)
{
    QStringList line{QStringLiteral("PathInfo"), entry.CourseName()};
    for (int box = 0; box < PathInfoEntry::BoxCount; ++box)
        line.append(entry.Directory(box));
    m_lines.append(line.join(QLatin1Char('|')));
    if (m_pathInfos.isEmpty()) {
        QTest::qFail("unanswered window: Path Info", __FILE__, __LINE__);
        return false;
    }
    return m_pathInfos.dequeue()(entry);
}

namespace {

QString Flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Runs the next scripted action of a window; an unscripted window fails the test.
template <typename Action, typename... Args>
bool RunWindowAction(QQueue<Action>& queue, const char* window, Args&&... args)
{
    if (queue.isEmpty()) {
        QTest::qFail((QByteArray("unanswered window: ") + window).constData(), __FILE__, __LINE__);
        return false;
    }
    return queue.dequeue()(std::forward<Args>(args)...);
}

} // namespace

bool ScriptedDialogs::Roadmap(int mode, bool modal, Syllabus* syllabus)
{
    m_lines.append(QStringList{QStringLiteral("Roadmap"), QString::number(mode),
                               modal ? QStringLiteral("modal") : QStringLiteral("modeless"),
                               syllabus ? syllabus->Name : QString()}
                       .join(QLatin1Char('|')));
    return RunWindowAction(m_roadmaps, "Roadmap", mode, modal, syllabus);
}

bool ScriptedDialogs::ResetOptions(ResetChoices& choices)
{
    m_lines.append(QStringList{QStringLiteral("ResetOptions"), Flag(choices.markNotDone),
                               Flag(choices.removeAnswers), Flag(choices.restoreLabFiles)}
                       .join(QLatin1Char('|')));
    return RunWindowAction(m_resetOptions, "Reset Options", choices);
}

bool ScriptedDialogs::AddPreskills(QList<CourseObject*>& list)
{
    m_lines.append(QStringLiteral("Preskills|") + QString::number(list.size()));
    return RunWindowAction(m_preskills, "Syllabus Prerequisites", list);
}

void ScriptedDialogs::SyllabusDialog()
{
    m_lines.append(QStringLiteral("Syllabus"));
    if (m_syllabusDialogs.isEmpty()) {
        QTest::qFail("unanswered window: Syllabus", __FILE__, __LINE__);
        return;
    }
    m_syllabusDialogs.dequeue()();
}

LabCheckChoice ScriptedDialogs::LabCheck(const QString& taskName,
                                         const QList<LabCheckResult>& results)
{
    QStringList fields{QStringLiteral("LabCheck"), taskName};
    for (const LabCheckResult& result : results)
        fields.append(
            (result.outcome.passed ? QStringLiteral("passed: ") : QStringLiteral("failed: ")) +
            result.check.Description() + QStringLiteral(" - ") + result.ShownReason());
    m_lines.append(fields.join(QLatin1Char('|')));
    if (m_labChecks.isEmpty()) {
        QTest::qFail("unanswered Lab Check window", __FILE__, __LINE__);
        return LabCheckChoice::BackToLab;
    }
    return m_labChecks.dequeue();
}

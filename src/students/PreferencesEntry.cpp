#include "students/PreferencesEntry.h"

#include "common/Dialogs.h"
#include "common/ErrorLog.h"
#include "common/Services.h"
#include "course/Registry.h"
#include "students/PathInfoEntry.h"
#include "students/Student.h"
#include "students/StudentSession.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

qint16 Flag(bool on)
{
    return on ? -1 : 0;
}

} // namespace

PreferencesEntry::PreferencesEntry(Student& student, StudentSession& session,
                                   std::function<void(bool on)> showMultiUser,
                                   std::function<bool()> mayCloseCourse)
    : m_student(student), m_session(session), m_showMultiUser(std::move(showMultiUser)),
      m_mayCloseCourse(std::move(mayCloseCourse))
{
    Load();
}

void PreferencesEntry::Load()
{
    MultiUser = appGlobals().MultiUserMode;
    Verbose = m_student.VerboseMessages();
    AutoLaunch = m_student.AutoLaunch != 0;
    PreTest = m_student.PreTest != 0;
    Labs = m_student.Labs != 0;
    PostTest = m_student.PostTest != 0;
    Results = m_student.Results != 0;
    AutoSave = m_student.AutoSave != 0;
    CleanupLabs = m_student.CleanupLabs != 0;
    UseBackdrop = m_student.UseBackdrop();
    PassingScore = QString::number(m_student.PassingScore);
}

std::optional<int> PreferencesEntry::PassingScoreOf(const QString& text)
{
    static const QRegularExpression percentage(
        QStringLiteral(R"(^\s*(\d{1,3}(?:\.\d*)?|\.\d+)\s*%?\s*$)"));
    const QRegularExpressionMatch match = percentage.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // A score is a percentage: anything outside would make every test pass or none.
    const long value = std::lround(match.captured(1).toDouble());
    if (value < 0 || value > 100)
        return std::nullopt;
    return static_cast<int>(value);
}

bool PreferencesEntry::CheckPassingScore() const
{
    if (PassingScoreOf(PassingScore))
        return true;
    ShowMessage(QStringLiteral("The passing score must be a number from 0 to 100."));
    return false;
}

bool PreferencesEntry::StudentInfo()
{
    QString fullName = m_student.FullName;
    QString firstName = m_student.FirstName;
    QString dir = m_student.Path();
    if (!appDialogs().EditStudent(m_student.ID, fullName, firstName, dir))
        return false;
    if (dir.compare(m_student.Path(), Qt::CaseInsensitive) != 0 && !MoveStudent(dir))
        return false;
    m_student.FullName = fullName;
    m_student.FirstName = firstName;
    RegisterStudent(m_student.Path());
    return m_student.SaveSettings(Student::SavePreferences);
}

bool PreferencesEntry::MoveStudent(const QString& dir)
{
    if (m_mayCloseCourse && !m_mayCloseCourse())
        return false;
    const QString oldDir = m_student.Path();
    if (m_student.Init(m_student.ID, QString(), dir, false))
        return true;
    // Opening from the new directory closed the course; the student goes on with the old one.
    m_student.Init(m_student.ID, QString(), oldDir, false);
    return false;
}

void PreferencesEntry::RegisterStudent(const QString& dir) const
{
    // The guest is never registered; anyone else is found again next time by the registry's entry.
    if (appGlobals().IsGuest)
        return;
    Registry registry;
    if (registry.SetStudentID(m_student.ID)) {
        registry.LetStudentPath(dir);
        registry.LetStudentName(m_student.FullName);
    } else {
        DebugMessage(QStringLiteral("Registry entry for student not found: ") + m_student.ID);
    }
}

bool PreferencesEntry::PathInfo()
{
    PathInfoEntry entry(m_session.OpenedCourse());
    return appDialogs().PathInfo(entry);
}

void PreferencesEntry::ApplyMultiUser()
{
    Globals& globals = appGlobals();
    if (MultiUser == globals.MultiUserMode)
        return;
    Registry registry;
    registry.LetMultiUser(MultiUser);
    globals.MultiUserMode = MultiUser;
    if (m_showMultiUser)
        m_showMultiUser(MultiUser);
}

bool PreferencesEntry::Accept()
{
    if (!CheckPassingScore())
        return false;
    ApplyMultiUser();
    m_student.PreTest = Flag(PreTest);
    m_student.Labs = Flag(Labs);
    m_student.PostTest = Flag(PostTest);
    m_student.Results = Flag(Results);
    m_student.AutoSave = Flag(AutoSave);
    m_student.CleanupLabs = Flag(CleanupLabs);
    m_student.LetUseBackdrop(UseBackdrop);
    const int score = PassingScoreOf(PassingScore).value_or(m_student.PassingScore);
    m_student.PassingScore = static_cast<qint16>(score);
    PassingScore = QString::number(score);
    m_student.AutoLaunch = Flag(AutoLaunch);
    m_student.LetVerboseMessages(Verbose);
    return m_student.SaveSettings(Student::SavePreferences);
}

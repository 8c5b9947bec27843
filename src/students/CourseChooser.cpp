#include "students/CourseChooser.h"

#include "common/ErrorLog.h"
#include "common/HelpContexts.h"
#include "common/Paths.h"
#include "common/Services.h"
#include "course/CourseInfo.h"
#include "course/Registry.h"

namespace {

// A directory of the course: the default below the course directory when it exists, else
// what the user names; false when the user cancels.
bool CourseSubdirectory(const QString& courseDir, const QString& subdir, const QString& marker,
                        const QString& description, QString& result)
{
    result = JoinPath(courseDir, subdir);
    if (DirExists(result))
        return true;
    return appDialogs().Locate(result, marker, description, HelpContexts::LocateCourseDirectory);
}

} // namespace

bool CourseChooser::FillCourses()
{
    const QString remembered = m_selected >= 0 ? m_entries.at(m_selected).name : QString();
    m_entries.clear();
    m_selected = -1;
    Registry registry;
    for (int n = 1;; ++n) {
        const QString id = registry.GetCourseID(n);
        if (id.isEmpty())
            break;
        registry.LetCourseID(id);
        const QString name = registry.CourseName();
        if (!name.isEmpty()) // the registry's fixed keys have no name
            m_entries.append({name, n});
    }
    if (m_entries.isEmpty())
        return true;
    m_selected = 0;
    for (int row = 0; row < m_entries.size(); ++row) {
        if (m_entries.at(row).name.compare(remembered, Qt::CaseInsensitive) == 0) {
            m_selected = row;
            break;
        }
    }
    return true;
}

bool CourseChooser::LocateCourse(QString& dir, QString& courseID, QString& name)
{
    const QString nl = appGlobals().NL;
    for (;;) {
        if (!appDialogs().Locate(dir, QStringLiteral("Course.mdb"),
                                 QStringLiteral("a course database"),
                                 HelpContexts::LocateCourseDirectory))
            return false;
        if (!FileExists(JoinPath(dir, QStringLiteral("Course.mdb")))) {
            ShowMessage(QStringLiteral("A Korilo Workshop course was not found in the specified "
                                       "directory: ") +
                        nl + dir);
            continue;
        }
        if (!ReadCourseInfo(dir, courseID, name)) {
            ShowMessage(QStringLiteral("Error opening course database: ") + nl +
                        JoinPath(dir, QStringLiteral("Course.mdb")));
            continue;
        }
        break;
    }
    QString labs;
    QString answers;
    if (!CourseSubdirectory(dir, QStringLiteral("LabFiles"), QStringLiteral("About.hlp"),
                            QStringLiteral("Labfiles directory"), labs) ||
        !CourseSubdirectory(dir, QStringLiteral("Answers"), QStringLiteral("Answers.txt"),
                            QStringLiteral("Answers directory"), answers))
        return false;
    Registry registry;
    return registry.AddCourse(courseID, name, dir, labs, answers);
}

void CourseChooser::LocateClicked()
{
    QString dir = appGlobals().ProgramDir;
    QString courseID;
    QString name;
    if (LocateCourse(dir, courseID, name))
        FillCourses();
}

CourseChooser::Missing CourseChooser::AskAboutMissing(const QString& name, const QString& dir)
{
    const QString question = DirExists(dir)
                                 ? QStringLiteral("Course ") + name +
                                       QStringLiteral(" not found in specified directory: ") + dir +
                                       QStringLiteral(".  Do you want to locate it?")
                                 : QStringLiteral("Path for course ") + name +
                                       QStringLiteral(" not found: ") + dir +
                                       QStringLiteral(". Do you want to locate it?");
    return ShowQuestion(question, MsgBox::YesNo) == MsgBox::Yes ? Missing::Locate : Missing::Remove;
}

CourseChooser::Outcome CourseChooser::OfferRemoval(const QString& courseID, const QString& name)
{
    if (ShowQuestion(QStringLiteral("Do you want course ") + name +
                         QStringLiteral(" removed from the registry?"),
                     MsgBox::YesNo | MsgBox::DefaultButton2) != MsgBox::Yes)
        return Outcome::Accept;
    Registry registry;
    if (registry.DelCourse(courseID)) {
        m_entries.removeAt(m_selected);
        m_selected = m_entries.isEmpty() ? -1 : std::min<int>(m_selected, m_entries.size() - 1);
    } else {
        ShowMessage(QStringLiteral("Unable to remove registry entry for ") + name +
                    QLatin1Char('.'));
    }
    return Outcome::Stay;
}

CourseChooser::Outcome CourseChooser::OkClicked()
{
    if (m_selected < 0)
        return Outcome::Beep;
    Registry registry;
    QString id = registry.GetCourseID(m_entries.at(m_selected).position);
    if (id.isEmpty()) {
        ShowMessage(QStringLiteral("Unable to locate course ID in registry: ") + id);
        return Outcome::Stay;
    }
    registry.LetCourseID(id);
    QString dir = registry.CoursePath();
    QString name = registry.CourseName();
    for (;;) {
        if (DirExists(dir) && FileExists(JoinPath(dir, QStringLiteral("Course.mdb"))))
            break;
        if (AskAboutMissing(name, dir) == Missing::Remove) {
            const Outcome outcome = OfferRemoval(id, name);
            if (outcome == Outcome::Stay)
                return outcome;
            break;
        }
        // A newly registered course is checked again; a cancelled search or a course that was
        // registered already is taken as it stands.
        if (!LocateCourse(dir, id, name))
            break;
    }
    CourseID = id;
    CourseDir = dir;
    CourseName = name;
    return Outcome::Accept;
}

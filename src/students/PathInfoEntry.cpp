#include "students/PathInfoEntry.h"

#include "common/Dialogs.h"
#include "common/ErrorLog.h"
#include "common/Paths.h"
#include "common/Services.h"
#include "course/Course.h"
#include "course/Registry.h"

namespace {

struct BrowseRule
{
    const char* marker;
    const char* typeName;
    const char* pattern; // empty: only "All Files"
};

constexpr std::array<BrowseRule, PathInfoEntry::BoxCount> BrowseRules = {{
    {"stop.wav", "Korilo Waves", "*.wav"},
    {"Tutorial.exe", "Korilo Tutorial", ""},
    {"About.hlp", "Course About", "*.hlp"},
    {"Answers.txt", "Course Answers", ""},
}};

bool IsBox(int box)
{
    return box >= 0 && box < PathInfoEntry::BoxCount;
}

} // namespace

PathInfoEntry::PathInfoEntry(Course* course) : m_course(course)
{
    if (m_course)
        m_courseName = m_course->Name;
    Registry registry;
    m_directories[WaveFiles] = appGlobals().WavePath;
    m_directories[Tutorials] = registry.TutorPathEntry();
    m_directories[LabFiles] = appGlobals().LabsPath;
    m_directories[Answers] = registry.AnswersPathEntry();
}

QString PathInfoEntry::MarkerFile(int box)
{
    return IsBox(box) ? QString::fromLatin1(BrowseRules[box].marker) : QString();
}

QString PathInfoEntry::BrowseFilter(int box)
{
    const QString all = QStringLiteral("All Files (*.*)|*.*");
    if (!IsBox(box) || *BrowseRules[box].pattern == '\0')
        return all;
    const QString pattern = QString::fromLatin1(BrowseRules[box].pattern);
    return all + QLatin1Char('|') + QString::fromLatin1(BrowseRules[box].typeName) +
           QLatin1Char('(') + pattern + QStringLiteral(")|") + pattern;
}

QString PathInfoEntry::Directory(int box) const
{
    return IsBox(box) ? m_directories[box] : QString();
}

void PathInfoEntry::SetDirectory(int box, const QString& dir)
{
    if (IsBox(box))
        m_directories[box] = dir;
}

bool PathInfoEntry::Browse(int box)
{
    if (!IsBox(box))
        return false;
    QString dir = m_directories[box];
    if (!appDialogs().BrowseDirectory(MarkerFile(box), dir, BrowseFilter(box)))
        return false;
    m_directories[box] = dir;
    return true;
}

bool PathInfoEntry::Refused(int box)
{
    const QString& dir = m_directories[box];
    if (box == LabFiles && dir.isEmpty()) {
        ShowMessage(QStringLiteral("You must specify a labfiles directory."));
        return true;
    }
    if (DirExists(dir))
        return false;
    const QString question = QStringLiteral("Path not found: ") + dir + appGlobals().NL +
                             QStringLiteral("Do you want to use this path anyway?");
    return ShowQuestion(question, MsgBox::YesNo | MsgBox::DefaultButton2) != MsgBox::Yes;
}

bool PathInfoEntry::Accept()
{
    m_focusBox = -1;
    for (int box = 0; box < BoxCount; ++box) {
        if (Refused(box)) {
            m_focusBox = box;
            return false;
        }
    }
    Store();
    return true;
}

void PathInfoEntry::Store() const
{
    appGlobals().WavePath = m_directories[WaveFiles];
    appGlobals().LabsPath = m_directories[LabFiles];
    Registry registry;
    registry.LetWavePath(m_directories[WaveFiles]);
    registry.LetTutorPath(m_directories[Tutorials]);
    registry.LetLabsPath(m_directories[LabFiles]);
    registry.LetAnswersPath(m_directories[Answers]);
    // The course read its answers root once; it must not keep using the old one.
    if (m_course)
        m_course->SetAnswersRoot(m_directories[Answers]);
}

#include "StudentDirectory.h"

#include "ClassProgressPresenter.h"
#include "ClassToolsPresenter.h"
#include "InfoPresenter.h"
#include "RegistrySnapshot.h"
#include "Warnings.h"

using namespace Qt::StringLiterals;

namespace {

const QString studentsKeyPath = u"\\Software\\Merrow\\Korilo\\Students"_s;
const QString productKeyPath = u"\\Software\\Merrow\\Korilo"_s;
const QString applicationKeyPath =
    u"\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\KORILON.EXE"_s;
const QString versionText = u"Tutor 1.0"_s;

QString childKeyPath(const QString& parentPath, const QString& name)
{
    return parentPath + u'\\' + name;
}

QString missingKeyWarning(const QString& what, const QString& keyPath)
{
    return what + u"\n\nHKey_Local_Machine"_s + keyPath;
}

// A course key without a name would show as an empty line; its ID says more.
QString courseLine(const RegistrySnapshot& registry, const QString& courseId)
{
    const QString name =
        registry.value(childKeyPath(productKeyPath, courseId), u"NAME"_s).value_or(QString());
    return name.isEmpty() ? courseId : name;
}

// Counts the modal windows the logic has open while one of them is up.
class ModalScope
{
public:
    explicit ModalScope(int& depth) : m_depth(depth) { ++m_depth; }
    ~ModalScope() { --m_depth; }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    int& m_depth;
};

} // namespace

StudentDirectory::StudentDirectory(QString registryFilePath, Warnings& warnings,
                                   InfoPresenter& info, QObject* parent)
    : QObject(parent), m_registryFilePath(std::move(registryFilePath)), m_warnings(warnings),
      m_info(info)
{
}

void StudentDirectory::activate()
{
    m_selectedCourseRow = -1;
    m_selectedStudentRow = -1;
    readCourses(RegistrySnapshot::readFile(m_registryFilePath));
    emit changed();
}

void StudentDirectory::applicationActivityChanged(bool active)
{
    if (!active) {
        m_awayAfterActive = m_wasActive;
        return;
    }
    const bool returning = m_awayAfterActive;
    m_wasActive = true;
    m_awayAfterActive = false;
    // While one of our modal windows is up the user returned to it, not to the lists; they are
    // read again once it closes.
    if (returning && m_modalDepth == 0)
        activate();
}

void StudentDirectory::readCourses(const RegistrySnapshot& registry)
{
    m_courseIds.clear();
    m_courseLines.clear();
    if (!registry.hasKey(studentsKeyPath)) {
        warn(u"Korilo Students keys cannot be retrieved from the Registry.\n"
             u"No students have registered!"_s);
        return;
    }
    m_courseIds = registry.subKeyNames(studentsKeyPath);
    for (const QString& courseId : std::as_const(m_courseIds))
        m_courseLines.append(courseLine(registry, courseId));
}

void StudentDirectory::clickCourse(int row)
{
    if (row < 0 || row >= m_courseIds.size()) {
        m_selectedCourseRow = -1;
        emit changed();
        return;
    }
    m_selectedCourseRow = row;
    m_selectedStudentRow = -1;
    readStudents(m_courseIds[row]);
    m_studentHintShown = true;
    emit changed();
}

// A course whose roster cannot be read lists no students: keeping the previous course's
// students would show them under the newly selected course.
void StudentDirectory::readStudents(const QString& courseId)
{
    const RegistrySnapshot registry = RegistrySnapshot::readFile(m_registryFilePath);
    const QString rosterPath = childKeyPath(studentsKeyPath, courseId);
    if (!registry.hasKey(rosterPath)) {
        m_studentLines.clear();
        warn(missingKeyWarning(u"Course key is missing or corrupted:"_s, rosterPath));
        return;
    }
    m_studentLines = registry.subKeyNames(rosterPath);
}

void StudentDirectory::clickStudent(int row)
{
    const bool courseSelected =
        m_selectedCourseRow >= 0 && m_selectedCourseRow < m_courseIds.size();
    if (row < 0 || row >= m_studentLines.size() || !courseSelected) {
        m_selectedStudentRow = -1;
        if (row >= 0 && !courseSelected)
            warn(u"Please select a course first."_s);
        emit changed();
        return;
    }
    m_selectedStudentRow = row;
    emit changed();
    present(studentInfo(m_courseIds[m_selectedCourseRow], m_studentLines[row]));
    activate();
}

// Fields of a key that cannot be read stay empty rather than showing what an earlier showing
// left in them under this student's caption.
InfoContent StudentDirectory::studentInfo(const QString& courseId, const QString& studentId)
{
    InfoContent content;
    content.caption = u"Student Info ["_s + studentId + u']';
    content.firstLabel = u"Full Name:"_s;
    content.secondLabel = u"Student Directory ["_s + m_courseLines[m_selectedCourseRow] + u"]:"_s;
    const RegistrySnapshot registry = RegistrySnapshot::readFile(m_registryFilePath);
    const QString studentPath = childKeyPath(childKeyPath(studentsKeyPath, courseId), studentId);
    if (!registry.hasKey(studentPath)) {
        warn(missingKeyWarning(u"Student ID key is missing or corrupted:"_s, studentPath));
        return content;
    }
    content.firstText = registry.value(studentPath, u"NAME"_s).value_or(QString());
    content.secondText = registry.value(studentPath, u"PATH"_s).value_or(QString());
    return content;
}

void StudentDirectory::clickPicture()
{
    InfoContent content;
    content.caption = u"Korilo Info"_s;
    content.firstLabel = u"Version:"_s;
    content.firstText = versionText;
    content.secondLabel = u"Directory:"_s;
    const RegistrySnapshot registry = RegistrySnapshot::readFile(m_registryFilePath);
    if (registry.hasKey(applicationKeyPath))
        content.secondText = registry.value(applicationKeyPath, u"PATH"_s).value_or(QString());
    else
        warn(missingKeyWarning(u"Application key is missing or corrupted:"_s, applicationKeyPath));
    present(content);
    activate();
}

void StudentDirectory::openClassProgress()
{
    if (m_selectedCourseRow < 0 || m_selectedCourseRow >= m_courseIds.size()) {
        warn(u"Please select a course first."_s);
        return;
    }
    const QString courseId = m_courseIds[m_selectedCourseRow];
    const QString rosterPath = childKeyPath(studentsKeyPath, courseId);
    if (!RegistrySnapshot::readFile(m_registryFilePath).hasKey(rosterPath)) {
        warn(missingKeyWarning(u"Course key is missing or corrupted:"_s, rosterPath));
        return;
    }
    if (!m_progress)
        return;
    {
        const ModalScope modal(m_modalDepth);
        m_progress->present(courseId);
    }
    activate();
}

std::optional<QString> StudentDirectory::selectedCourse()
{
    if (m_selectedCourseRow < 0 || m_selectedCourseRow >= m_courseIds.size()) {
        warn(u"Please select a course first."_s);
        return std::nullopt;
    }
    return m_courseIds[m_selectedCourseRow];
}

void StudentDirectory::openRosterImport()
{
    if (!m_tools)
        return;
    // A new course has no roster key yet, so the list cannot offer it: its first roster is
    // imported into a course chosen among the registered ones.
    const bool picked = m_selectedCourseRow >= 0 && m_selectedCourseRow < m_courseIds.size();
    const QStringList registered = picked ? QStringList() : registeredCourses();
    std::optional<QString> courseId;
    if (picked || registered.isEmpty()) {
        courseId = selectedCourse();
    } else {
        const ModalScope modal(m_modalDepth);
        courseId = m_tools->chooseCourse(registered);
    }
    if (courseId) {
        const ModalScope modal(m_modalDepth);
        m_tools->importRoster(*courseId);
    }
    activate();
}

QStringList StudentDirectory::registeredCourses() const
{
    const RegistrySnapshot registry = RegistrySnapshot::readFile(m_registryFilePath);
    QStringList courses;
    for (const QString& key : registry.subKeyNames(productKeyPath)) {
        if (registry.value(childKeyPath(productKeyPath, key), u"CoursePath"_s))
            courses.append(key);
    }
    return courses;
}

void StudentDirectory::openGiveSyllabus()
{
    const std::optional<QString> courseId = selectedCourse();
    if (!courseId || !m_tools)
        return;
    {
        const ModalScope modal(m_modalDepth);
        m_tools->giveSyllabus(*courseId);
    }
    activate();
}

// The window shows the current lists behind the message box.
void StudentDirectory::warn(const QString& text)
{
    emit changed();
    const ModalScope modal(m_modalDepth);
    m_warnings.warn(text);
}

void StudentDirectory::present(const InfoContent& content)
{
    const ModalScope modal(m_modalDepth);
    m_info.present(content);
}

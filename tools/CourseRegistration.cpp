#include "CourseRegistration.h"

#include "DriveDialogs.h"
#include "common/Paths.h"
#include "common/RegistryFile.h"
#include "common/Services.h"
#include "common/SystemClock.h"
#include "course/CourseInfo.h"
#include "course/Registry.h"

#include <QDir>
#include <QFileInfo>

namespace {

// What registering needs of the program's services, with nobody to answer: internal errors
// and messages come back as lines to print.
class RegistrationServices
{
public:
    explicit RegistrationServices(const QString& registryFile)
    {
        m_globals.ProgramTitle = QStringLiteral("korilo-course");
        m_globals.DebugModeOn = true;
        m_globals.RegistryPath = registryFile;
    }

    Services& Current() { return m_services; }
    const QString& RegistryPath() const { return m_globals.RegistryPath; }
    // The messages since the last call, one a line after "command: ".
    void PrintMessages(const QString& command, QTextStream& err)
    {
        for (const QString& prompt : m_dialogs.TakePrompts())
            err << "korilo-course " << command << ": " << prompt << '\n';
    }

private:
    Globals m_globals;
    DriveDialogs m_dialogs;
    SystemClock m_clock;
    Services m_services{m_globals, m_dialogs, m_clock};
};

bool WriteCourseKey(const QString& courseID, const QString& name, const QString& dir,
                    const CourseRegistration::Options& options, bool& updated)
{
    Registry registry;
    const QString labs = JoinPath(dir, QStringLiteral("LabFiles"));
    const QString answers = JoinPath(dir, QStringLiteral("Answers"));
    updated = registry.SetCourseID(courseID);
    if (updated) {
        registry.LetCourseName(name);
        registry.LetCoursePath(dir);
        registry.LetLabsPath(labs);
        registry.LetAnswersPath(answers);
    } else if (!registry.AddCourse(courseID, name, dir, labs, answers)) {
        return false;
    }
    // A course registered before keeps its mode unless the command line names one.
    if (options.multiUser || !updated)
        registry.LetMultiUser(options.multiUser.value_or(false));
    if (!options.studentDirectory.isEmpty())
        registry.LetDefStudentPath(QDir(options.studentDirectory).absolutePath());
    // The course counts as written only when the file holds it now.
    Registry check;
    return check.SetCourseID(courseID) && check.CourseName() == name;
}

bool IsCourseDirectory(const QString& path)
{
    return QFileInfo(JoinPath(path, QStringLiteral("Course.mdb"))).isFile();
}

} // namespace

int CourseRegistration::Register(const QString& courseDir, const Options& options, QTextStream& out,
                                 QTextStream& err)
{
    RegistrationServices services(options.registryFile);
    const QString dir = QDir::cleanPath(QDir(courseDir).absolutePath());
    QString courseID;
    QString name;
    if (!IsCourseDirectory(dir) || !ReadCourseInfo(dir, courseID, name) || courseID.isEmpty()) {
        services.PrintMessages(QStringLiteral("register"), err);
        err << "korilo-course register: not a compiled course directory (no readable Course.mdb): "
            << dir << '\n';
        return 1;
    }
    bool updated = false;
    const bool written = WriteCourseKey(courseID, name, dir, options, updated);
    services.PrintMessages(QStringLiteral("register"), err);
    const QString registryPath = services.Current().Registry().Path();
    if (!written) {
        err << "korilo-course register: cannot register " << courseID << " in " << registryPath
            << '\n';
        return 1;
    }
    out << (updated ? "updated " : "registered ") << courseID << " \"" << name << "\" at " << dir
        << " in " << registryPath << '\n';
    return 0;
}

int CourseRegistration::Unregister(const QString& course, const Options& options, QTextStream& out,
                                   QTextStream& err)
{
    RegistrationServices services(options.registryFile);
    QString courseID = course;
    QString name;
    const QString dir = QDir::cleanPath(QDir(course).absolutePath());
    if (IsCourseDirectory(dir) && !ReadCourseInfo(dir, courseID, name)) {
        services.PrintMessages(QStringLiteral("unregister"), err);
        err << "korilo-course unregister: cannot read the course ID in " << dir << '\n';
        return 1;
    }
    const QString registryPath = services.Current().Registry().Path();
    Registry registry;
    if (!registry.SetCourseID(courseID)) {
        services.PrintMessages(QStringLiteral("unregister"), err);
        err << "korilo-course unregister: " << courseID << " is not registered in " << registryPath
            << '\n';
        return 1;
    }
    const bool removed = registry.DelCourse(courseID);
    services.PrintMessages(QStringLiteral("unregister"), err);
    if (!removed) {
        err << "korilo-course unregister: cannot remove " << courseID << " from " << registryPath
            << '\n';
        return 1;
    }
    out << "unregistered " << courseID << " from " << registryPath << '\n';
    return 0;
}

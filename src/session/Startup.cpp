#include "session/Startup.h"

#include "common/ErrorLog.h"
#include "common/Paths.h"
#include "common/Services.h"
#include "students/Registry.h"
#include "students/RegistryFile.h"

#include <QCoreApplication>
#include <QDir>

QString ErrorLogDirectory()
{
    const QString explicitDir = qEnvironmentVariable("KORILO_LOG_DIR");
    if (!explicitDir.isEmpty())
        return explicitDir;
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!state.isEmpty())
        return JoinPath(state, QStringLiteral("korilo"));
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty())
        return {};
    return JoinPath(home, QStringLiteral(".local/state/korilo"));
}

bool InitGlobals(Globals& globals)
{
    globals.NL = QStringLiteral("\r\n");
    globals.Tab = QStringLiteral("\t");
    const QString logDir = ErrorLogDirectory();
    if (!logDir.isEmpty() && QDir().mkpath(logDir))
        globals.ErrorLogPath = JoinPath(logDir, QStringLiteral("KoErrors.txt"));
    else
        globals.ErrorLogPath = QStringLiteral("KoErrors.txt");
    if (globals.ProgramDir.isEmpty() && QCoreApplication::instance())
        globals.ProgramDir = QCoreApplication::applicationDirPath();
    if (globals.RegistryPath.isEmpty())
        globals.RegistryPath = RegistryFile::DefaultPath();
    return true;
}

bool ResolveCommandLineCourse(const QString& courseID, QString& courseName, QString& courseDir)
{
    courseName.clear();
    courseDir.clear();
    if (courseID.isEmpty())
        return false;
    Registry registry;
    if (!registry.SetCourseID(courseID)) {
        DebugMessage(QStringLiteral("Registry entry for course not found: ") + courseID);
        return false;
    }
    courseName = registry.CourseName();
    courseDir = registry.CoursePath();
    return true;
}

bool InitApplication(const QString& commandLine)
{
    Globals& globals = appGlobals();
    globals.ProgramTitle = QStringLiteral("Korilo Workshop");
    if (!InitGlobals(globals))
        return false;
    {
        Registry registry;
        registry.LetApplicationPath(globals.ProgramDir);
        globals.DebugModeOn = registry.DebugMode();
        globals.PasswordKey = registry.PasswordKey();
        globals.WavePath = registry.WavePath();
    }
    QString courseName;
    QString courseDir;
    ResolveCommandLineCourse(commandLine, courseName, courseDir);
    // Opening a course, signing in and the main window come next; until they exist the
    // program says plainly that it could not open a course.
    ShowMessage(QStringLiteral("No course could be opened."));
    return false;
}

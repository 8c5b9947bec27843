#include "course/Registry.h"

#include "common/ErrorLog.h"
#include "common/HelpContexts.h"
#include "common/Password.h"
#include "common/Paths.h"
#include "common/ProgramFiles.h"
#include "common/RegistryFile.h"
#include "common/Services.h"
#include "course/CourseInfo.h"

#include <QDir>

namespace {

const QString ProductPath = QStringLiteral("Software\\Merrow\\Korilo");
const QString AppPathsPath =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\KORILON.EXE");
const QString NoEntry = QStringLiteral("<no entry>");

bool SameID(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString SwitchText(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

QString ProgramDir()
{
    return appGlobals().ProgramDir;
}

} // namespace

Registry::Registry()
{
    const Globals& globals = appGlobals();
    m_courseID = globals.CourseOpen ? globals.OpenCourseID : globals.StartupCourseID;
    m_studentID = globals.StudentLoggedIn ? globals.SignedInStudentID : QString();
}

Registry::~Registry()
{
    CloseKey();
}

RegistryFile& Registry::File()
{
    return Services::Current().Registry();
}

bool Registry::CheckRegResult(const QString& operation, long code)
{
    m_lastResult = code;
    if (code == RegCode::Success)
        return false;
    DebugMessage(operation + QStringLiteral("() returned error code ") + QString::number(code));
    return true;
}

QString Registry::KeyPath(Key key) const
{
    switch (key) {
    case Key::Product:
        return ProductPath;
    case Key::Tutor:
        return ProductPath + QStringLiteral("\\Tutor 1.0");
    case Key::PlatformPaths:
        return ProductPath + QStringLiteral("\\Platform Paths");
    case Key::Course:
        return ProductPath + QLatin1Char('\\') + m_courseID;
    case Key::Roster:
        return ProductPath + QStringLiteral("\\Students\\") + m_courseID;
    case Key::Student:
        return ProductPath + QStringLiteral("\\Students\\") + m_courseID + QLatin1Char('\\') +
               m_studentID;
    case Key::AppPaths:
        return AppPathsPath;
    case Key::None:
        break;
    }
    return {};
}

bool Registry::OpenKey(Key key, bool create, bool* created)
{
    if (created)
        *created = false;
    const QString id = key == Key::Course    ? m_courseID
                       : key == Key::Student ? m_studentID
                                             : QString();
    if (m_openKey == key && SameID(m_openID, id))
        return true;
    CloseKey();
    if (!HasContext(key, create))
        return false;
    const QString path = KeyPath(key);
    if (create) {
        bool isNew = false;
        if (CheckRegResult(QStringLiteral("RegCreateKeyEx"), File().CreateKey(path, isNew)))
            return false;
        if (created)
            *created = isNew;
    } else {
        bool exists = false;
        const long code = File().KeyExists(path, exists);
        if (code == RegCode::Success && !exists) {
            m_lastResult = RegCode::FileNotFound;
            return false;
        }
        if (CheckRegResult(QStringLiteral("RegOpenKeyEx"), code))
            return false;
    }
    m_openKey = key;
    m_openID = id;
    m_openPath = path;
    return true;
}

bool Registry::CreateKeyWithValues(Key key, const QList<std::pair<QString, QString>>& values,
                                   bool& created)
{
    created = false;
    CloseKey();
    if (!HasContext(key, true))
        return false; // already reported
    const QString path = KeyPath(key);
    if (CheckRegResult(QStringLiteral("RegCreateKeyEx"),
                       File().CreateKeyWithValues(path, values, created)))
        return false;
    if (!created)
        return true;
    m_openKey = key;
    m_openID = key == Key::Course ? m_courseID : m_studentID;
    m_openPath = path;
    return true;
}

bool Registry::HasContext(Key key, bool create)
{
    const bool needsCourse = key == Key::Course || key == Key::Roster || key == Key::Student;
    if (needsCourse && m_courseID.isEmpty()) {
        DebugMessage(QStringLiteral("Course ID has not been specified."));
        return false;
    }
    if (key == Key::Student && m_studentID.isEmpty()) {
        DebugMessage(QStringLiteral("Course or Student ID has not been specified."));
        return false;
    }
    // An ID is one part of the key path: a backslash in it would name another key, a line break
    // would break the registry file's section line.
    const bool badCourse = needsCourse && !RegistryFile::IsValidKeyName(m_courseID);
    const bool badStudent = key == Key::Student && !RegistryFile::IsValidKeyName(m_studentID);
    if (badCourse || badStudent) {
        CheckRegResult(create ? QStringLiteral("RegCreateKeyEx") : QStringLiteral("RegOpenKeyEx"),
                       RegCode::InvalidParameter);
        return false;
    }
    return true;
}

void Registry::CloseKey()
{
    // Our keys hold no handle that could fail to close; forgetting the key is the whole job.
    m_openKey = Key::None;
    m_openID.clear();
    m_openPath.clear();
}

QString Registry::ReadValue(Key key, const QString& name, const QString& defaultValue)
{
    if (!OpenKey(key, false))
        return defaultValue;
    QString value;
    const long code = File().QueryValue(m_openPath, name, value);
    if (code == RegCode::FileNotFound) {
        m_lastResult = code;
        return defaultValue;
    }
    if (CheckRegResult(QStringLiteral("RegQueryValue"), code))
        return defaultValue;
    return value;
}

bool Registry::ReadSwitch(Key key, const QString& name, bool defaultValue)
{
    const QString text = ReadValue(key, name, SwitchText(defaultValue));
    return SameID(text, QStringLiteral("True"));
}

void Registry::WriteValue(Key key, const QString& name, const QString& value)
{
    if (!OpenKey(key, true))
        return;
    CheckRegResult(QStringLiteral("RegSetValueEx"), File().SetValue(m_openPath, name, value));
}

QString Registry::EnumSubKey(Key key, int n)
{
    if (!OpenKey(key, false))
        return {};
    QString name;
    const long code = File().EnumSubKey(m_openPath, n - 1, name);
    if (code == RegCode::NoMoreItems) {
        m_lastResult = code;
        return {};
    }
    if (CheckRegResult(QStringLiteral("RegEnumKey"), code))
        return {};
    return name;
}

QString Registry::StoreCandidate(const QString& name, const QString& candidate)
{
    CheckRegResult(QStringLiteral("RegSetValueEx"), File().SetValue(m_openPath, name, candidate));
    return candidate;
}

QString Registry::ReadPathValue(Key key, const QString& name, const QString& defaultDir,
                                const QString& marker, const QString& description, bool check)
{
    bool created = false;
    if (!OpenKey(key, true, &created))
        return {};
    QString candidate = defaultDir;
    bool saved = false;
    if (!created) {
        QString stored;
        const long code = File().QueryValue(m_openPath, name, stored);
        if (code == RegCode::Success) {
            candidate = stored;
            saved = true;
        } else if (code != RegCode::FileNotFound) {
            CheckRegResult(QStringLiteral("RegQueryValue"), code);
            return {};
        }
    }
    if (!check)
        return saved ? candidate : StoreCandidate(name, candidate);
    for (;;) {
        const QString markerPath = JoinPath(candidate, marker);
        if (FileExists(markerPath))
            return saved ? candidate : StoreCandidate(name, candidate);
        if (!saved) {
            const int answer = ShowQuestion(
                QStringLiteral("File not found: ") + markerPath + QStringLiteral(".") +
                    appGlobals().NL + QStringLiteral("Do you want to use this path anyway?"),
                MsgBox::YesNo | MsgBox::DefaultButton2);
            if (answer == MsgBox::Yes)
                return StoreCandidate(name, candidate);
        }
        if (!LocateCandidate(name, candidate, marker, description))
            return {};
        saved = false;
    }
}

bool Registry::LocateCandidate(const QString& name, QString& candidate, const QString& marker,
                               const QString& description)
{
    for (;;) {
        if (!appDialogs().Locate(candidate, marker, description,
                                 HelpContexts::LocateCourseDirectory))
            return false;
        if (name != QLatin1String("CoursePath"))
            return true;
        // A course directory must hold this very course, not just any course database.
        QString foundID;
        QString foundName;
        if (!ReadCourseInfo(candidate, foundID, foundName)) {
            ShowMessage(QStringLiteral("Not a recognizable course database: ") + candidate);
            continue;
        }
        if (SameID(foundID, m_courseID))
            return true;
        const int answer = ShowQuestion(
            QStringLiteral("This is a course database for ") + foundID + QStringLiteral(", not ") +
                m_courseID + QStringLiteral(": ") + candidate + QStringLiteral(".") +
                appGlobals().NL + QStringLiteral("Do you want to try again."),
            MsgBox::YesNo);
        if (answer != MsgBox::Yes)
            return false;
    }
}

void Registry::LetStudentID(const QString& id)
{
    if (!SameID(id, m_studentID)) {
        CloseKey();
        m_studentID = id;
    }
}

void Registry::LetCourseID(const QString& id)
{
    if (!SameID(id, m_courseID)) {
        CloseKey();
        m_courseID = id;
    }
}

QString Registry::WavePath()
{
    const QString dir = ProgramFilePath(ProgramDir(), QStringLiteral("Waves"));
    return ReadPathValue(Key::Tutor, QStringLiteral("WavePath"), dir, QStringLiteral("stop.wav"),
                         QStringLiteral("the Korilo Workshop wave files"), true);
}

void Registry::LetWavePath(const QString& path)
{
    WriteValue(Key::Tutor, QStringLiteral("WavePath"), path);
}

QString Registry::TutorPath()
{
    return ReadPathValue(Key::Tutor, QStringLiteral("TutorialPath"),
                         ProgramFilePath(ProgramDir(), QStringLiteral("Tutorial")),
                         QStringLiteral("Tutorial"), QStringLiteral("the Korilo Workshop tutorial"),
                         true);
}

QString Registry::TutorPathEntry()
{
    return ReadPathValue(Key::Tutor, QStringLiteral("TutorialPath"),
                         ProgramFilePath(ProgramDir(), QStringLiteral("Tutorial")),
                         QStringLiteral("Tutorial"), QStringLiteral("the Korilo Workshop tutorial"),
                         false);
}

void Registry::LetTutorPath(const QString& path)
{
    WriteValue(Key::Tutor, QStringLiteral("TutorialPath"), path);
}

QString Registry::CoursePath()
{
    return ReadPathValue(Key::Course, QStringLiteral("CoursePath"),
                         JoinPath(ProgramDir(), m_courseID), QStringLiteral("Course.mdb"),
                         m_courseID + QStringLiteral(" course database"), true);
}

void Registry::LetCoursePath(const QString& path)
{
    WriteValue(Key::Course, QStringLiteral("CoursePath"), path);
}

QString Registry::LabsPath()
{
    return ReadPathValue(Key::Course, QStringLiteral("LabPath"),
                         JoinPath(appGlobals().CoursePath, QStringLiteral("LabFiles")),
                         QStringLiteral("About.hlp"), QStringLiteral("labfiles directory"), true);
}

void Registry::LetLabsPath(const QString& path)
{
    WriteValue(Key::Course, QStringLiteral("LabPath"), path);
}

QString Registry::AnswersPath()
{
    return ReadPathValue(Key::Course, QStringLiteral("AnswerPath"),
                         JoinPath(appGlobals().CoursePath, QStringLiteral("Answers")),
                         QStringLiteral("Answers.txt"), QStringLiteral("answers directory"), true);
}

QString Registry::AnswersPathEntry()
{
    return ReadPathValue(Key::Course, QStringLiteral("AnswerPath"),
                         JoinPath(appGlobals().CoursePath, QStringLiteral("Answers")),
                         QStringLiteral("Answers.txt"), QStringLiteral("answers directory"), false);
}

void Registry::LetAnswersPath(const QString& path)
{
    WriteValue(Key::Course, QStringLiteral("AnswerPath"), path);
}

QString Registry::DefStudentPath()
{
    return ReadValue(Key::Course, QStringLiteral("DefaultStudentPath"),
                     JoinPath(QDir::homePath(), QStringLiteral("Korilo")));
}

void Registry::LetDefStudentPath(const QString& path)
{
    WriteValue(Key::Course, QStringLiteral("DefaultStudentPath"), path);
}

bool Registry::DebugMode()
{
    return ReadSwitch(Key::Tutor, QStringLiteral("DebugMode"), false);
}

bool Registry::DemoMode()
{
    return ReadSwitch(Key::Tutor, QStringLiteral("DemoMode"), false);
}

bool Registry::MultiUser()
{
    return ReadSwitch(Key::Course, QStringLiteral("MultiUser"), false);
}

void Registry::LetMultiUser(bool on)
{
    WriteValue(Key::Course, QStringLiteral("MultiUser"), SwitchText(on));
}

bool Registry::Backdrop()
{
    return ReadSwitch(Key::Course, QStringLiteral("Backdrop"), true);
}

void Registry::LetBackdrop(bool on)
{
    WriteValue(Key::Course, QStringLiteral("Backdrop"), SwitchText(on));
}

QString Registry::LastStudentID()
{
    return ReadValue(Key::Course, QStringLiteral("LastStudentID"), QString());
}

void Registry::LetLastStudentID(const QString& id)
{
    WriteValue(Key::Course, QStringLiteral("LastStudentID"), id);
}

QString Registry::CourseName()
{
    return ReadValue(Key::Course, QStringLiteral("Name"), QString());
}

void Registry::LetCourseName(const QString& name)
{
    WriteValue(Key::Course, QStringLiteral("Name"), name);
}

QString Registry::StudentName()
{
    return ReadValue(Key::Student, QStringLiteral("Name"), QString());
}

void Registry::LetStudentName(const QString& name)
{
    WriteValue(Key::Student, QStringLiteral("Name"), name);
}

QString Registry::StudentPath()
{
    return ReadValue(Key::Student, QStringLiteral("Path"), QString());
}

void Registry::LetStudentPath(const QString& path)
{
    WriteValue(Key::Student, QStringLiteral("Path"), path);
}

QString Registry::Path(const QString& name)
{
    return ReadValue(Key::PlatformPaths, name, NoEntry);
}

void Registry::LetPath(const QString& name, const QString& path)
{
    WriteValue(Key::PlatformPaths, name, path);
}

QString Registry::GetStudentID(int n)
{
    return EnumSubKey(Key::Roster, n);
}

bool Registry::SetStudentID(const QString& studentID)
{
    m_studentID = studentID;
    if (OpenKey(Key::Student, false))
        return true;
    m_studentID.clear();
    return false;
}

QString Registry::GetCourseID(int n)
{
    return EnumSubKey(Key::Product, n);
}

bool Registry::SetCourseID(const QString& courseID)
{
    m_courseID = courseID;
    if (OpenKey(Key::Course, false))
        return true;
    m_courseID.clear();
    return false;
}

bool Registry::AddCourse(const QString& courseID, const QString& courseName,
                         const QString& coursePath, const QString& labsPath,
                         const QString& answersPath)
{
    m_courseID = courseID;
    // The key and its values in one write: a program starting at the same moment sees either
    // no course or the whole entry, never a course without its name and directories.
    bool created = false;
    if (!CreateKeyWithValues(Key::Course,
                             {{QStringLiteral("Name"), courseName},
                              {QStringLiteral("CoursePath"), coursePath},
                              {QStringLiteral("LabPath"), labsPath},
                              {QStringLiteral("AnswerPath"), answersPath},
                              {QStringLiteral("MultiUser"), SwitchText(false)}},
                             created))
        return false; // already reported; the course is not registered
    if (!created)
        m_courseID.clear();
    return created;
}

bool Registry::AddStudent(const QString& studentID, const QString& studentName,
                          const QString& studentPath)
{
    m_studentID = studentID;
    // One write, as for a course: the roster never lists a student without a name and a
    // journal directory, and a new student costs one synced write instead of three.
    bool created = false;
    if (!CreateKeyWithValues(
            Key::Student,
            {{QStringLiteral("Name"), studentName}, {QStringLiteral("Path"), studentPath}},
            created))
        return false; // already reported; the student is not registered
    if (!created) {
        ShowMessage(ReadValue(Key::Student, QStringLiteral("Name"), QString()) +
                    QStringLiteral(" is already using the student ID: ") + studentID);
        m_studentID.clear();
    }
    return created;
}

bool Registry::DeleteSubKey(Key parent, const QString& subKey)
{
    if (!OpenKey(parent, false))
        return false;
    if (CheckRegResult(QStringLiteral("RegDeleteKey"), File().DeleteKey(m_openPath, subKey)))
        return false;
    // Every change is already on disk when the call returns; flushing cannot fail.
    return !CheckRegResult(QStringLiteral("RegFlushKey"), RegCode::Success);
}

bool Registry::DelStudent(const QString& studentID)
{
    return DeleteSubKey(Key::Roster, studentID);
}

bool Registry::DelCourse(const QString& courseID)
{
    return DeleteSubKey(Key::Product, courseID);
}

QString Registry::PasswordKey()
{
    const QString key = ReadValue(Key::Tutor, QStringLiteral("PasswordKey"), DefaultPasswordKey());
    if (IsValidPasswordKey(key))
        return key;
    DebugMessage(QStringLiteral("PasswordKey must be eight letters A to Z; the built-in key word "
                                "is used instead."));
    return DefaultPasswordKey();
}

void Registry::LetApplicationPath(const QString& dir)
{
    WriteValue(Key::AppPaths, QStringLiteral("Path"), dir);
}

#include "students/Student.h"

#include "common/ErrorLog.h"
#include "common/ErrorNumbers.h"
#include "common/Password.h"
#include "common/Paths.h"
#include "common/Services.h"
#include "common/TextLists.h"
#include "course/Course.h"
#include "course/DatabaseAccess.h"
#include "students/StudentSession.h"

namespace {

qint16 Flag(const RecordSet& row, const char* column)
{
    return GetBoolField(row, QString::fromLatin1(column)) ? -1 : 0;
}

} // namespace

Student::Student(StudentSession& session) : m_session(session)
{
}

// The course may outlive its student for a moment; it must not ask a student that is gone.
Student::~Student()
{
    if (Course* course = m_session.OpenedCourse(); course && course->WorkingStudent == this)
        course->WorkingStudent = nullptr;
}

void Student::CloseOpenCourse()
{
    m_session.CloseCourse();
    appGlobals().CourseOpen = false;
    appGlobals().OpenCourseID.clear();
}

QString Student::Path() const
{
    return appGlobals().StudentPath;
}

void Student::LetPath(const QString& dir)
{
    appGlobals().StudentPath = dir;
}

QString Student::TaskPath(qint32 taskID) const
{
    const Course* course = m_session.OpenedCourse();
    return JoinPath(Path(), course ? course->TaskDir(taskID) : QString());
}

qint16 Student::OfferedHelp(int help) const
{
    return help >= 0 && help < 4 ? m_offeredHelp[help] : 0;
}

void Student::LetOfferedHelp(int help, qint16 value)
{
    if (help >= 0 && help < 4)
        m_offeredHelp[help] = value;
}

void Student::LetVerboseMessages(bool on)
{
    if (on != m_verboseMessages && appGlobals().SetAssistantVerbose)
        appGlobals().SetAssistantVerbose(on);
    m_verboseMessages = on;
}

void Student::LetUseBackdrop(bool on)
{
    if (appGlobals().SetBackdrop)
        appGlobals().SetBackdrop(on);
    m_useBackdrop = on;
}

bool Student::Init(const QString& studentID, const QString& sePassword, const QString& studentDir,
                   bool isNew)
{
    ID = studentID;
    m_isNew = isNew;
    LetPath(studentDir);
    return OpenCourse(studentDir, sePassword);
}

bool Student::OpenCourse(const QString& studentDir, const QString& sePassword)
{
    CloseOpenCourse();
    if (studentDir.isEmpty())
        return false;
    m_session.SetOpenedCourse(std::make_unique<Course>());
    m_session.OpenedCourse()->WorkingStudent = this;
    appGlobals().CourseOpen = true;
    appGlobals().LoadStudentSettings = [this](const QString& password) {
        return LoadSettings(password);
    };
    const bool opened = m_session.OpenedCourse()->Init(studentDir, sePassword);
    appGlobals().LoadStudentSettings = nullptr;
    if (!opened)
        CloseOpenCourse();
    return opened;
}

bool Student::OpenStudentRow(std::unique_ptr<RecordSet>& row)
{
    Course* course = m_session.OpenedCourse();
    if (!course || !course->DB) {
        DebugError(Err::ObjectNotSet, QStringLiteral("Student"));
        return false;
    }
    if (!OpenRecords(*course->DB, QStringLiteral("Student"), row))
        return false;
    if (row->IsEOF() || !GetBoolField(*row, QStringLiteral("Inited"))) {
        ShowMessage(QStringLiteral("This journal has not been initialized: ") + course->FileName);
        return false;
    }
    if (GetStrField(*row, QStringLiteral("StudentID")).compare(ID, Qt::CaseInsensitive) != 0) {
        ShowMessage(QStringLiteral("This journal does not belong to student ID ") + ID +
                    QLatin1Char('.'));
        return false;
    }
    return true;
}

void Student::ReadPreferences(const RecordSet& row)
{
    FullName = GetStrField(row, QStringLiteral("Name"));
    FirstName = GetStrField(row, QStringLiteral("FirstName"));
    ShowAnswer = Flag(row, "ShowAnswer");
    PreTest = Flag(row, "PreTest");
    Labs = Flag(row, "Labs");
    PostTest = Flag(row, "PostTest");
    Results = Flag(row, "Results");
    AutoSave = Flag(row, "AutoSave");
    CleanupLabs = Flag(row, "CleanupLabs");
    AutoLaunch = Flag(row, "AutoLaunch");
    LetVerboseMessages(GetBoolField(row, QStringLiteral("VerboseMsgs")));
    LetUseBackdrop(GetBoolField(row, QStringLiteral("UseBackdrop")));
    PassingScore = static_cast<qint16>(GetLongField(row, QStringLiteral("PassingScore")));
}

void Student::PlaceBar(const QString& appBar)
{
    if (appBar.isEmpty())
        return;
    const QChar comma = QLatin1Char(',');
    const int width = GetFieldValue(appBar, comma, 3);
    const int height = GetFieldValue(appBar, comma, 4);
    if (width != 0 && height != 0)
        m_session.PlaceBar(GetFieldValue(appBar, comma, 1), GetFieldValue(appBar, comma, 2), width,
                           height);
}

bool Student::LoadSettings(const QString& sePassword)
{
    std::unique_ptr<RecordSet> row;
    if (!OpenStudentRow(row))
        return false;
    m_storedPassword = GetStrField(*row, QStringLiteral("Password"));
    if (!m_storedPassword.isEmpty() && !CheckPassword(sePassword)) {
        ShowMessage(QStringLiteral("Incorrect password.  Unable to open course."));
        return false;
    }
    ID = GetStrField(*row, QStringLiteral("StudentID"));
    ReadPreferences(*row);
    const qint32 syllabusID = GetLongField(*row, QStringLiteral("SyllabusID"));
    const QString offeredHelp = GetStrField(*row, QStringLiteral("OfferedHelp"));
    const QString appBar = GetStrField(*row, QStringLiteral("AppBar"));
    row.reset();
    PreResults = PreTest;
    PostResults = PostTest;
    for (int help = 0; help < 4; ++help)
        m_offeredHelp[help] =
            static_cast<qint16>(GetFieldValue(offeredHelp, QLatin1Char(','), help + 1));
    PlaceBar(appBar);
    // A syllabus that is gone leaves the student with the whole course.
    return m_session.UseSyllabus(syllabusID) || m_session.UseSyllabus(0);
}

QString Student::OfferedHelpText() const
{
    QStringList values;
    for (qint16 value : m_offeredHelp)
        values.append(QString::number(value));
    return values.join(QLatin1Char(','));
}

void Student::WriteGroup(RecordSet& row, int settings, const std::optional<QString>& vePassword)
{
    const qint32 syllabusID = m_session.CurrentSyllabusID();
    if (settings == SavePreferences) {
        if (PreTest != Flag(row, "PreTest")) {
            SetBoolField(row, QStringLiteral("PreTest"), PreTest);
            PreResults = PreTest;
        }
        if (PostTest != Flag(row, "PostTest")) {
            SetBoolField(row, QStringLiteral("PostTest"), PostTest);
            PostResults = PostTest;
        }
        SetStrField(row, QStringLiteral("Name"), FullName);
        SetStrField(row, QStringLiteral("FirstName"), FirstName);
        SetBoolField(row, QStringLiteral("ShowAnswer"), ShowAnswer);
        SetBoolField(row, QStringLiteral("Labs"), Labs);
        SetBoolField(row, QStringLiteral("Results"), Results);
        SetBoolField(row, QStringLiteral("AutoSave"), AutoSave);
        SetBoolField(row, QStringLiteral("CleanupLabs"), CleanupLabs);
        SetBoolField(row, QStringLiteral("AutoLaunch"), AutoLaunch);
        SetBoolField(row, QStringLiteral("VerboseMsgs"), m_verboseMessages ? -1 : 0);
        SetBoolField(row, QStringLiteral("UseBackdrop"), m_useBackdrop ? -1 : 0);
        SetLongField(row, QStringLiteral("PassingScore"), PassingScore);
        SetLongField(row, QStringLiteral("SyllabusID"), syllabusID);
    } else if (settings == SavePassword) {
        m_storedPassword = HashPassword(*vePassword);
        m_passwordToRehash.reset();
        SetStrField(row, QStringLiteral("Password"), m_storedPassword, true);
    } else if (settings == SaveWorkspace) {
        SetBoolField(row, QStringLiteral("ShowAnswer"), ShowAnswer);
        SetLongField(row, QStringLiteral("SyllabusID"), syllabusID);
        SetStrField(row, QStringLiteral("OfferedHelp"), OfferedHelpText());
        int left = 0, top = 0, width = 0, height = 0;
        if (m_session.BarPlace(left, top, width, height)) {
            SetStrField(row, QStringLiteral("AppBar"),
                        QStringLiteral("%1,%2,%3,%4").arg(left).arg(top).arg(width).arg(height));
        }
    }
    if (m_passwordToRehash) {
        m_storedPassword = HashPassword(*m_passwordToRehash);
        m_passwordToRehash.reset();
        SetStrField(row, QStringLiteral("Password"), m_storedPassword, true);
    }
}

bool Student::SaveSettings(int settings, const std::optional<QString>& vePassword)
{
    const bool guest = appGlobals().IsGuest;
    if (settings == SavePassword && !vePassword) {
        DebugMessage(QStringLiteral("Missing password parameter."));
        return guest;
    }
    for (;;) {
        std::unique_ptr<RecordSet> row;
        if (!OpenStudentRow(row))
            return guest;
        const int error = WriteSettings(*row, settings, vePassword);
        if (error == 0)
            return true;
        DebugError(error, QStringLiteral("Student"));
        row.reset();
        if (!OfferToRetrySave(QStringLiteral("Your settings were not saved."), error,
                              QStringLiteral("go on without saving them.")))
            return guest;
    }
}

int Student::WriteSettings(RecordSet& row, int settings, const std::optional<QString>& vePassword)
{
    if (const int error = row.Edit(); error != 0)
        return error;
    WriteGroup(row, settings, vePassword);
    const int error = row.Update();
    if (error != 0)
        row.CancelUpdate();
    return error;
}

bool Student::CheckPassword(QString sePassword)
{
    const Course* course = m_session.OpenedCourse();
    const QString courseName = course ? course->Name : QString();
    for (int prompts = 0; !PasswordMatches(m_storedPassword, sePassword) && prompts < 4;
         ++prompts) {
        const QString prompt = prompts == 0 ? QStringLiteral("Enter the password for your ") +
                                                  courseName + QStringLiteral(" journal.")
                                            : QStringLiteral("Incorrect password.  Try again.");
        if (!appDialogs().Ask(appGlobals().ProgramTitle, prompt, 0, true, QString(), sePassword))
            return false;
    }
    if (!PasswordMatches(m_storedPassword, sePassword))
        return false;
    if (!IsPasswordHash(m_storedPassword))
        m_passwordToRehash = sePassword; // stored the old way: hash it at the next save
    return true;
}

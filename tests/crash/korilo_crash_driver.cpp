// Drives the course and journal logic without a window, for the crash test: a runner kills it
// with SIGKILL at random points and then asks it to check what is on disk.
//
//   korilo-crash-driver setup <work>                        a course in <work>/course
//   korilo-crash-driver run <work> <student> <first> <count>
//       signs <student> in ("guest" or a new or returning student), records <count> answers
//       with question IDs from <first>, each rolled up through the tree, saves a syllabus and
//       writes a registry value now and then; prints "A <id>" once RecordAnswer has returned
//   korilo-crash-driver fill <work> <student> <first>
//       as run, on a disk that fills: prints "W <text>" for each warning of the sign-in, "A <id>"
//       for each answer recorded and, when a write fails, "F <why>" in the words the student
//       reads; fails when the disk never filled
//   korilo-crash-driver register <work>
//       registers the course of <work>/course in <work>/registry.reg, with its backdrop on and a
//       guest in demo mode, for runs of korilon itself
//   korilo-crash-driver check <work> <student> <ids-file>
//       the journal passes integrity_check and holds every answer listed in <ids-file>; the
//       registry file parses without an unreadable line and knows the course
//
// Exit status: 0 done or all checks passed, 1 a check failed (the reason on stderr), 2 misuse.
#include "CourseFixture.h"
#include "TestServices.h"
#include "common/ErrorNumbers.h"
#include "common/RegistryFile.h"
#include "course/Course.h"
#include "course/Database.h"
#include "course/Registry.h"
#include "course/Task.h"
#include "session/Session.h"
#include "session/SignIn.h"
#include "students/Student.h"
#include "syllabus/Syllabus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <cstdio>
#include <unistd.h>

namespace {

const QString CourseID = QStringLiteral("LINUX");
const qint32 Tasks[] = {1000, 1001, 1002, 1010};
constexpr int SyllabusEvery = 50;
constexpr int RegistryEvery = 20;

// Written straight to the descriptor: the runner must see the line even if we die right after.
void Acknowledge(qint32 id)
{
    const QByteArray line = "A " + QByteArray::number(id) + '\n';
    for (qsizetype put = 0; put < line.size();) {
        const ssize_t written = ::write(STDOUT_FILENO, line.constData() + put, line.size() - put);
        if (written > 0)
            put += written;
    }
}

int Fail(const QString& why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    return 1;
}

void UseWorkDirectory(TestServices& t, const QString& work)
{
    t.globals.RegistryPath = work + QStringLiteral("/registry.reg");
    t.globals.ErrorLogPath = work + QStringLiteral("/KoErrors.txt");
    t.globals.CoursePath = work + QStringLiteral("/course");
    t.globals.DefStudentPath = work + QStringLiteral("/students");
    t.globals.StartupCourseID = CourseID;
    t.globals.NL = QStringLiteral("\r\n");
}

QString StudentDir(const QString& work, const QString& student)
{
    return work + QStringLiteral("/students/") +
           (IsGuestID(student) ? QStringLiteral("Guest") : student);
}

bool CopyFile(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    return QFile::copy(from, to);
}

int Setup(const QString& work)
{
    TestServices t;
    CourseFixture fixture(t);
    for (const char* file : {"Course.mdb", "LabFiles/About.hlp", "Answers/Answers.txt"}) {
        const QString name = QString::fromLatin1(file);
        if (!CopyFile(fixture.courseDir + QLatin1Char('/') + name,
                      work + QStringLiteral("/course/") + name))
            return Fail(QStringLiteral("cannot copy the course's ") + name);
    }
    return 0;
}

bool SignInStudent(TestServices& t, const QString& work, QString student)
{
    if (!IsGuestID(student)) {
        t.dialogs.AnswerNewStudent(ScriptedDialogs::NewStudentAnswer{
            student, QStringLiteral("Crash Test"), QStringLiteral("Crash"),
            StudentDir(work, student), false});
    }
    QString sePassword;
    bool retry = false;
    return LoginStudent(student, sePassword, retry);
}

void SaveSyllabus(Course& course, int round)
{
    Syllabus syllabus;
    syllabus.Name = QStringLiteral("Crash %1").arg(round);
    for (qint32 id : Tasks) {
        if (CourseObject* task = course.GetObject(ObjectType::Task, id))
            syllabus.List.append(task);
    }
    syllabus.Save();
}

int Run(const QString& work, const QString& student, qint32 first, int count)
{
    TestServices t;
    UseWorkDirectory(t, work);
    if (!SignInStudent(t, work, student))
        return Fail(QStringLiteral("sign-in failed: ") + t.dialogs.TakeTranscript().join(u'|'));
    Course* course = appSession().CurrentCourse.get();
    if (!course)
        return Fail(QStringLiteral("no course after sign-in"));
    for (int n = 0; n < count; ++n) {
        const qint32 id = first + n;
        const qint32 taskID = Tasks[n % std::size(Tasks)];
        const bool preTest = id % 2 == 0;
        if (!course->RecordAnswer(taskID, id, qint16(n % 4), QString(), preTest, n % 3 != 0, true,
                                  false))
            return Fail(QStringLiteral("RecordAnswer failed for %1").arg(id));
        auto* task = static_cast<Task*>(course->GetObject(ObjectType::Task, taskID));
        bool done = false;
        bool skip = false;
        if (!task || !course->UpdateTask(*task, done, skip, false, true, true))
            return Fail(QStringLiteral("roll-up failed for %1").arg(id));
        Acknowledge(id);
        if (n % SyllabusEvery == SyllabusEvery - 1)
            SaveSyllabus(*course, n / SyllabusEvery);
        if (n % RegistryEvery == RegistryEvery - 1)
            Registry().LetPath(QStringLiteral("CrashTest"), QString::number(id));
    }
    SaveSignedInWorkspace();
    return 0;
}

void PrintLine(const QString& text)
{
    QString flat = text;
    flat.replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
    std::printf("%s\n", qPrintable(flat));
    std::fflush(stdout);
}

int Register(const QString& work)
{
    TestServices t;
    UseWorkDirectory(t, work);
    Registry registry;
    if (!registry.AddCourse(CourseID, QStringLiteral("Linux Text"), t.globals.CoursePath,
                            t.globals.CoursePath + QStringLiteral("/LabFiles"),
                            t.globals.CoursePath + QStringLiteral("/Answers")))
        return Fail(QStringLiteral("cannot register the course"));
    registry.LetCourseID(CourseID);
    registry.LetBackdrop(true);
    registry.LetDefStudentPath(t.globals.DefStudentPath);
    return 0;
}

int Fill(const QString& work, const QString& student, qint32 first)
{
    TestServices t;
    UseWorkDirectory(t, work);
    const bool signedIn = SignInStudent(t, work, student);
    for (const QString& line : t.dialogs.TakeTranscript().filter(QStringLiteral("Message|")))
        PrintLine(QStringLiteral("W ") + line);
    Course* course = appSession().CurrentCourse.get();
    if (!signedIn || !course)
        return Fail(QStringLiteral("sign-in failed"));
    constexpr int Limit = 1000000;
    for (int n = 0; n < Limit; ++n) {
        const qint32 id = first + n;
        const qint32 taskID = Tasks[n % std::size(Tasks)];
        auto* task = static_cast<Task*>(course->GetObject(ObjectType::Task, taskID));
        bool done = false;
        bool skip = false;
        if (!task ||
            !course->RecordAnswer(taskID, id, qint16(n % 4), QStringLiteral("answer"), id % 2 == 0,
                                  true, true, false) ||
            !course->UpdateTask(*task, done, skip, false, true, true)) {
            PrintLine(QStringLiteral("F ") + PlainErrorText(course->LastWriteError()));
            appSession().CurrentStudent.reset();
            appSession().CurrentCourse.reset();
            return 0;
        }
        Acknowledge(id);
    }
    return Fail(QStringLiteral("the disk never filled"));
}

QSet<qint64> Column(Database& database, const QString& table, QString& failure)
{
    QSet<qint64> ids;
    int error = 0;
    auto rows = database.Prepare(QStringLiteral("SELECT ID FROM ") + table, error, failure);
    while (rows && rows->Next())
        ids.insert(rows->Value(0).toLongLong());
    if (rows && rows->Error() != 0)
        failure = rows->ErrorText();
    return ids;
}

QList<qint64> Acknowledged(const QString& idsFile)
{
    QList<qint64> ids;
    QFile file(idsFile);
    if (!file.open(QIODevice::ReadOnly))
        return ids;
    while (!file.atEnd()) {
        if (const qint64 id = file.readLine().trimmed().toLongLong(); id != 0)
            ids.append(id);
    }
    return ids;
}

int CheckJournal(const QString& journal, const QList<qint64>& acknowledged)
{
    if (!QFile::exists(journal))
        return acknowledged.isEmpty() ? 0 : Fail(QStringLiteral("the journal is gone"));
    // Read-write, as the next session opens it: a dead session's journal is rolled back first.
    int error = 0;
    QString detail;
    auto database = Database::Open(journal, false, error, detail);
    if (!database)
        return Fail(QStringLiteral("journal does not open: ") + detail);
    auto check = database->Prepare(QStringLiteral("PRAGMA integrity_check"), error, detail);
    const QString verdict = check && check->Next() ? check->Value(0).toString() : detail;
    if (verdict != QLatin1String("ok"))
        return Fail(QStringLiteral("integrity_check: ") + verdict);
    check.reset();
    QString failure;
    const QSet<qint64> post = Column(*database, QStringLiteral("Answers"), failure);
    const QSet<qint64> pre = Column(*database, QStringLiteral("PreAnswers"), failure);
    if (!failure.isEmpty())
        return Fail(QStringLiteral("answers unreadable: ") + failure);
    int missing = 0;
    for (const qint64 id : acknowledged) {
        if (!(id % 2 == 0 ? pre : post).contains(id) && ++missing <= 5)
            std::fprintf(stderr, "acknowledged answer %lld is missing\n", id);
    }
    return missing == 0 ? 0 : Fail(QStringLiteral("%1 acknowledged answer(s) lost").arg(missing));
}

// A run killed before the course opened may have left no registry file, or one without the
// course; once an answer was acknowledged the course's entry must be there.
int CheckRegistry(const QString& path, bool courseOpened)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return courseOpened || file.exists()
                   ? Fail(QStringLiteral("registry file unreadable: ") + path)
                   : 0;
    const RegistryFile::Document document = RegistryFile::Parse(file.readAll());
    if (!document.unreadableLines.isEmpty())
        return Fail(QStringLiteral("registry file: unreadable line %1")
                        .arg(document.unreadableLines.first()));
    if (!courseOpened)
        return 0;
    RegistryFile registry(path);
    QString name;
    if (registry.QueryValue(QStringLiteral("Software\\Merrow\\Korilo\\") + CourseID,
                            QStringLiteral("Name"), name) != RegCode::Success ||
        name.isEmpty())
        return Fail(QStringLiteral("registry file lost the course's entry"));
    return 0;
}

int Check(const QString& work, const QString& student, const QString& idsFile)
{
    TestServices t;
    UseWorkDirectory(t, work);
    const QString journal = StudentDir(work, student) + QStringLiteral("/Journal.mdb");
    const QList<qint64> acknowledged = Acknowledged(idsFile);
    if (const int failed = CheckJournal(journal, acknowledged))
        return failed;
    return CheckRegistry(t.globals.RegistryPath, !acknowledged.isEmpty());
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    const QString work = QDir(args.value(2)).absolutePath();
    if (mode == QLatin1String("setup") && args.size() == 3)
        return Setup(work);
    if (mode == QLatin1String("run") && args.size() == 6)
        return Run(work, args.at(3), args.at(4).toInt(), args.at(5).toInt());
    if (mode == QLatin1String("register") && args.size() == 3)
        return Register(work);
    if (mode == QLatin1String("fill") && args.size() == 5)
        return Fill(work, args.at(3), args.at(4).toInt());
    if (mode == QLatin1String("check") && args.size() == 5)
        return Check(work, args.at(3), args.at(4));
    std::fprintf(stderr, "usage: korilo-crash-driver setup|run|fill|check <work> ...\n");
    return 2;
}

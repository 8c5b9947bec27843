// Rollbook's tools for a class: the roster import, the class syllabus, the item analysis and the
// printable report, on journals korilon's own code wrote, from the window and the command line.
// The roster import writes korilon's files its own way; korilon's code checks what it wrote.
#include "ClassFixture.h"
#include "ClassProgress.h"
#include "ClassProgressReport.h"
#include "ClassProgressWindow.h"
#include "ClassToolsPresenter.h"
#include "CourseFixture.h"
#include "ExportChooser.h"
#include "GiveSyllabus.h"
#include "ItemAnalysis.h"
#include "ItemAnalysisWindow.h"
#include "PrintedReport.h"
#include "RecordingUser.h"
#include "RegistrySnapshot.h"
#include "RosterImport.h"
#include "StudentDirectory.h"
#include "TestServices.h"
#include "common/Password.h"
#include "course/Course.h"
#include "course/DatabaseLock.h"
#include "course/Registry.h"
#include "course/Task.h"
#include "session/Session.h"
#include "syllabus/Syllabus.h"
#include "syllabus/SyllabusFile.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <limits>
#include <sqlite3.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// One value of a journal, read with SQLite directly.
QString journalValue(const QString& journal, const char* sql)
{
    sqlite3* database = nullptr;
    QString value;
    if (sqlite3_open_v2(journal.toUtf8().constData(), &database, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            value =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    sqlite3_close(database);
    return value;
}

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run runRollbook(const QStringList& arguments, const QString& registryPath)
{
    QProcess rollbook;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"KORILO_REGISTRY"_s, registryPath);
    environment.remove(u"QT_QPA_PLATFORM"_s);
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"WAYLAND_DISPLAY"_s);
    // Qt's note on a missing runtime directory is no part of what is checked.
    static const QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
    rollbook.setProcessEnvironment(environment);
    rollbook.start(QStringLiteral(ROLLBOOK_PROGRAM), arguments);
    Run run;
    if (!rollbook.waitForFinished(180000) || rollbook.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = rollbook.exitCode();
    run.out = rollbook.readAllStandardOutput();
    run.err = rollbook.readAllStandardError();
    return run;
}

QString pdfText(const QString& pdf)
{
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    if (!pdftotext.waitForFinished(60000))
        return {};
    // The PDF's fonts may set "fi" as one ligature glyph; compatibility form splits it again.
    return QString::fromUtf8(pdftotext.readAllStandardOutput())
        .normalized(QString::NormalizationForm_KC);
}

// Stands in for the class tools' dialogs: records the course each command was given.
class RecordingTools : public ClassToolsPresenter
{
public:
    void importRoster(const QString& courseId) override { calls.append(u"roster "_s + courseId); }
    void giveSyllabus(const QString& courseId) override { calls.append(u"syllabus "_s + courseId); }
    std::optional<QString> chooseCourse(const QStringList& courseIds) override
    {
        calls.append(u"choose "_s + courseIds.join(u',') + u" -> "_s + chosen.value_or(u"-"_s));
        return chosen;
    }
    QStringList calls;
    std::optional<QString> chosen;
};

class ScriptedChooser : public ExportChooser
{
public:
    std::optional<ExportTarget> choose(const QString& suggestedName) override
    {
        suggested.append(suggestedName);
        return next;
    }
    std::optional<ExportTarget> next;
    QStringList suggested;
};

const QByteArray rosterHeader = "StudentID,FirstName,LastName,Directory,Password\r\n";

} // namespace

class ClassToolsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void rosterCreatesStudentsAsKorilonWould();
    void rosterReportsSkippedAndRefusedRows();
    void rosterNeverHalfCreatesAStudent();
    void rosterTakesTheCoursesStudentPath();
    void rosterOfThirtyIsQuick();
    void rosterFromTheCommandLine();
    void namedPipesAreRefusedAtOnce();
    void classToolsAreInTheMenu();

    void syllabusGoesToEveryJournal();
    void syllabusLeavesSignedInStudentsAlone();
    void syllabusFromTheCommandLine();

    void itemAnalysisCountsEveryAnswer();
    void itemAnalysisWindowSortsAndExports();
    void itemAnalysisFromTheCommandLine();

    void printedReportHoldsStudentsAndFigures();
    void printFromTheWindow();

private:
    // A course registered in a registry of its own, no students yet.
    QString freshCourse(const QString& name, const QString& defaultStudentPath = {});

    std::unique_ptr<ClassFixture> m_class;
    QTemporaryDir m_output;
    int m_courses = 0;
};

void ClassToolsTest::initTestCase()
{
    m_class = std::make_unique<ClassFixture>();
    QVERIFY(m_class->ready);
    QVERIFY(m_output.isValid());
    // cy skips question 2 and is sure of a wrong answer to question 3, in the post-test.
    Course cy;
    QVERIFY(cy.Init(m_class->studentDir(u"cy"_s), QString()));
    QVERIFY(cy.RecordAnswer(1000, 2, 0, QString(), false, false, false, true));
    QVERIFY(cy.RecordAnswer(1000, 3, 2, QString(), false, false, true, false));
}

QString ClassToolsTest::freshCourse(const QString& name, const QString& defaultStudentPath)
{
    const QString registry = m_output.filePath(name + u".reg"_s);
    QByteArray text = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\LINUX]\n"
                      "\"Name\"=\"Linux Text\"\n\"CoursePath\"=\"" +
                      m_class->course->courseDir.toUtf8() + "\"\n";
    if (!defaultStudentPath.isEmpty())
        text += "\"MultiUser\"=\"True\"\n\"DefaultStudentPath\"=\"" + defaultStudentPath.toUtf8() +
                "\"\n";
    writeFile(registry, text);
    ++m_courses;
    return registry;
}

// Every student of the roster gets a directory, a journal korilon opens as theirs and a roster
// entry korilon's registry store reads; a password works at korilon's sign-in.
void ClassToolsTest::rosterCreatesStudentsAsKorilonWould()
{
    const QString registry = freshCourse(u"roster"_s);
    const QString dir = m_output.filePath(u"roster-students"_s);
    const QString roster = m_output.filePath(u"roster.csv"_s);
    writeFile(roster, "\xEF\xBB\xBF" + rosterHeader + "zoe,Zo\xC3\xAB,\"O'Neil, Jr.\"," +
                          dir.toUtf8() + "/zoe,\r\n" + "kim,Kim,\"Park \"\"KP\"\"\"," +
                          dir.toUtf8() + "/kim,secret7\r\n");
    const RosterImport::Result result = RosterImport::run(registry, u"linux"_s, roster);
    QCOMPARE(result.failure, QString());
    QCOMPARE(result.lines(), (QStringList{u"created zoe (Zoë O'Neil, Jr.) in "_s + dir + u"/zoe"_s,
                                          u"created kim (Kim Park \"KP\") in "_s + dir + u"/kim"_s,
                                          u"2 created, 0 skipped, 0 refused"_s}));
    QVERIFY(result.succeeded());

    TestServices korilon;
    korilon.globals.RegistryPath = registry;
    korilon.globals.CoursePath = m_class->course->courseDir;
    {
        Registry store;
        store.LetCourseID(u"LINUX"_s);
        QVERIFY(store.SetStudentID(u"zoe"_s));
        QCOMPARE(store.StudentName(), u"Zoë O'Neil, Jr."_s);
        QCOMPARE(store.StudentPath(), dir + u"/zoe"_s);
        QVERIFY(store.SetStudentID(u"kim"_s));
        QCOMPARE(store.StudentName(), u"Kim Park \"KP\""_s);
    }
    const QString journal = dir + u"/kim/Journal.mdb"_s;
    QCOMPARE(journalValue(journal, "SELECT StudentID FROM Student"), u"kim"_s);
    QCOMPARE(journalValue(journal, "SELECT Name FROM Student"), u"Kim Park \"KP\""_s);
    QCOMPARE(journalValue(journal, "SELECT FirstName FROM Student"), u"Kim"_s);
    QCOMPARE(journalValue(journal, "SELECT Inited FROM Student"), u"-1"_s);
    QCOMPARE(journalValue(journal, "SELECT OfferedHelp FROM Student"), u"0,0,0,0"_s);
    QCOMPARE(journalValue(dir + u"/zoe/Journal.mdb"_s, "SELECT Password FROM Student"), QString());
    // The password as korilon's sign-in checks it: scrambled as typed, then matched.
    const QString stored = journalValue(journal, "SELECT Password FROM Student");
    QVERIFY(IsPasswordHash(stored));
    QString scrambled;
    QVERIFY(EncryptPassword(u"secret7"_s, scrambled, false));
    QVERIFY(PasswordMatches(stored, scrambled));
    QVERIFY(EncryptPassword(u"secret8"_s, scrambled, false));
    QVERIFY(!PasswordMatches(stored, scrambled));
    // korilon opens the course over the new journal, as at sign-in.
    Course course;
    QVERIFY(course.Init(dir + u"/kim"_s, QString()));
    QCOMPARE(course.Name, u"Linux Text"_s);
}

void ClassToolsTest::rosterReportsSkippedAndRefusedRows()
{
    const QString registry = freshCourse(u"refusals"_s);
    const QString dir = m_output.filePath(u"refusals"_s);
    writeFile(dir + u"/old/Journal.mdb"_s, "someone's journal");
    const QByteArray d = dir.toUtf8();
    const QString roster = m_output.filePath(u"refusals.csv"_s);
    writeFile(roster, "LastName,FirstName,StudentID,Directory\n"
                      "Lee,Ann,ann," +
                          d + "/ann\n" + "Lee,Ann,ANN," + d + "/ann2\n" + "Lee,,nofirst," + d +
                          "/nofirst\n" + "Long,Id,waytoolongid," + d + "/long\n" +
                          "Guest,The,guest," + d + "/guest\n" + "Old,Journal,old," + d + "/old\n" +
                          "Rel,Ative,rel,relative/dir\n" + "Back,Slash,a\\b," + d + "/ab\n" +
                          "Short,Row,short\n");
    // ann is there already.
    {
        QFile file(registry);
        QVERIFY(file.open(QIODevice::Append));
        file.write("\n[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\Students\\LINUX\\Ann]\n"
                   "\"Name\"=\"Ann Lee\"\n\"Path\"=\"/elsewhere\"\n");
    }
    const RosterImport::Result result = RosterImport::run(registry, u"LINUX"_s, roster);
    QCOMPARE(result.failure, QString());
    const QStringList lines = result.lines();
    QCOMPARE(lines.size(), 10);
    QCOMPARE(lines.at(0), u"skipped ann: already registered"_s);
    QCOMPARE(lines.at(1), u"refused ANN (line 3): the student ID is in the roster twice"_s);
    QCOMPARE(lines.at(2), u"refused nofirst (line 4): no FirstName"_s);
    QCOMPARE(lines.at(3),
             u"refused waytoolongid (line 5): a student ID has at most 8 characters"_s);
    QCOMPARE(lines.at(4), u"refused guest (line 6): this student ID is reserved: Guest"_s);
    QCOMPARE(lines.at(5),
             u"refused old (line 7): a student journal already exists in "_s + dir + u"/old"_s);
    QCOMPARE(lines.at(6),
             u"refused rel (line 8): the directory must be an absolute path: relative/dir"_s);
    QVERIFY2(lines.at(7).startsWith(u"refused a\\b (line 9): "_s), qPrintable(lines.at(7)));
    QCOMPARE(lines.at(8), u"refused short (line 10): the row has 3 fields, the header 4"_s);
    QCOMPARE(lines.at(9), u"0 created, 1 skipped, 8 refused"_s);
    QVERIFY(!result.succeeded());
    // Nothing made for a refused row; the old journal untouched; the file not rewritten.
    for (const char* name : {"ann", "ann2", "nofirst", "long", "guest", "ab"})
        QVERIFY2(!QFileInfo::exists(dir + u'/' + QLatin1String(name)), name);
    QCOMPARE(readFile(dir + u"/old/Journal.mdb"_s), QByteArray("someone's journal"));
    QVERIFY(!RegistrySnapshot::readFile(registry).hasKey(
        u"\\Software\\Merrow\\Korilo\\Students\\LINUX\\old"_s));
}

// When the registry cannot take the roster, every journal and directory made for it goes again.
void ClassToolsTest::rosterNeverHalfCreatesAStudent()
{
    const QString registry = freshCourse(u"readonly"_s);
    const QByteArray before = readFile(registry);
    QVERIFY(
        QFile::setPermissions(registry, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QString dir = m_output.filePath(u"readonly-students"_s);
    const QString roster = m_output.filePath(u"readonly.csv"_s);
    writeFile(roster, rosterHeader + "amy,Amy,Ash," + dir.toUtf8() + "/amy/deep,\r\n" +
                          "bo,Bo,Birch," + dir.toUtf8() + "/bo,\r\n");
    const RosterImport::Result result = RosterImport::run(registry, u"LINUX"_s, roster);
    QFile::setPermissions(registry, QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(result.count(RosterImport::Outcome::Refused), 2);
    QVERIFY2(result.rows.at(0).reason.startsWith(u"the registry cannot be written"_s),
             qPrintable(result.rows.at(0).reason));
    QVERIFY(!QFileInfo::exists(dir));
    QCOMPARE(readFile(registry), before);
}

void ClassToolsTest::rosterTakesTheCoursesStudentPath()
{
    const QString students = m_output.filePath(u"class-home"_s);
    const QString registry = freshCourse(u"default-path"_s, students);
    const QString roster = m_output.filePath(u"default-path.csv"_s);
    writeFile(roster, "StudentID,FirstName,LastName\r\nlou,Lou,Reed\r\n");
    const RosterImport::Result result = RosterImport::run(registry, u"LINUX"_s, roster);
    QVERIFY(result.succeeded());
    QCOMPARE(result.rows.at(0).directory, students + u"/lou/LINUX"_s);
    QVERIFY(QFileInfo(students + u"/lou/LINUX/Journal.mdb"_s).isFile());
    // Without a DefaultStudentPath a row needs its Directory.
    const QString bare = freshCourse(u"no-default-path"_s);
    const RosterImport::Result refused = RosterImport::run(bare, u"LINUX"_s, roster);
    QCOMPARE(refused.count(RosterImport::Outcome::Refused), 1);
    QVERIFY(refused.rows.at(0).reason.startsWith(u"no Directory"_s));
}

// Thirty students cost the thirty journal copies and well under a second more. The best of three
// imports, each beside the thirty copies alone, so that a busy moment of the machine does not
// count as the import's.
void ClassToolsTest::rosterOfThirtyIsQuick()
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QString name = u"thirty"_s + QString::number(attempt);
        const QString registry = freshCourse(name);
        const QString dir = m_output.filePath(name);
        QByteArray rows = rosterHeader;
        for (int n = 1; n <= 30; ++n)
            rows += "s" + QByteArray::number(n) + ",First" + QByteArray::number(n) + ",Last," +
                    dir.toUtf8() + "/s" + QByteArray::number(n) + ",\r\n";
        const QString roster = m_output.filePath(name + u".csv"_s);
        writeFile(roster, rows);

        // The copies alone, as the import makes them.
        QElapsedTimer copies;
        copies.start();
        for (int n = 1; n <= 30; ++n) {
            const QString copy = m_output.filePath(name + u"-copies/"_s + QString::number(n));
            QDir().mkpath(copy);
            QVERIFY(QFile::copy(m_class->course->courseDir + u"/Course.mdb"_s,
                                copy + u"/Journal.mdb"_s));
        }
        const qint64 copyMs = copies.elapsed();

        QElapsedTimer timer;
        timer.start();
        const RosterImport::Result result = RosterImport::run(registry, u"LINUX"_s, roster);
        const qint64 importMs = timer.elapsed();
        QVERIFY(result.succeeded());
        QCOMPARE(result.count(RosterImport::Outcome::Created), 30);
        QCOMPARE(RegistrySnapshot::readFile(registry)
                     .subKeyNames(u"\\Software\\Merrow\\Korilo\\Students\\LINUX"_s)
                     .size(),
                 30);
        qInfo("30 students: %lld ms, of which copying 30 journals alone takes %lld ms", importMs,
              copyMs);
        best = std::min(best, importMs - copyMs);
    }
    QVERIFY2(best < 1000, qPrintable(QString::number(best)));
}

void ClassToolsTest::rosterFromTheCommandLine()
{
    const QString registry = freshCourse(u"command"_s);
    const QString dir = m_output.filePath(u"command-students"_s);
    const QString roster = m_output.filePath(u"command.csv"_s);
    writeFile(roster, rosterHeader + "max,Max,Moe," + dir.toUtf8() + "/max,\r\nGuest,G,G," +
                          dir.toUtf8() + "/g,\r\n");
    Run run = runRollbook({u"--import-roster"_s, u"LINUX"_s, roster}, registry);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, "created max (Max Moe) in " + dir.toUtf8() +
                          "/max\nrefused Guest (line 3): this student ID is reserved: Guest\n"
                          "1 created, 0 skipped, 1 refused\n");
    run = runRollbook({u"--import-roster"_s, u"LINUX"_s, roster.left(roster.size() - 4)}, registry);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith("rollbook: cannot read "), run.err);
    run = runRollbook({u"--import-roster"_s, u"NOPE"_s, roster}, registry);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QByteArray("rollbook: no course \"NOPE\" is registered\n"));
    run = runRollbook({u"--import-roster"_s, u"LINUX"_s}, registry);
    QCOMPARE(run.exitCode, 2);
}

// A pipe under a roster's or syllabus file's name would hold the tool until something wrote to it.
void ClassToolsTest::namedPipesAreRefusedAtOnce()
{
    const QString registry = freshCourse(u"pipes"_s);
    const QString pipe = m_output.filePath(u"pipe.csv"_s);
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const RosterImport::Result roster = RosterImport::run(registry, u"LINUX"_s, pipe);
    QCOMPARE(roster.failure, u"cannot read "_s + pipe + u": not a file"_s);
    const GiveSyllabus::Result syllabus =
        GiveSyllabus::run(m_class->registryPath(), u"LINUX"_s, pipe, {}, false);
    QCOMPARE(syllabus.failure, u"cannot read "_s + pipe + u": not a file"_s);
}

void ClassToolsTest::classToolsAreInTheMenu()
{
    RecordingUser user;
    RecordingTools tools;
    StudentDirectory directory(m_class->registryPath(), user, user);
    directory.setClassToolsPresenter(&tools);
    directory.activate();
    directory.openGiveSyllabus();
    QCOMPARE(user.warnings, QStringList{u"Please select a course first."_s});
    // With no course picked, the roster goes to a registered course the instructor chooses:
    // the one way to a course that has no students yet. Cancelled, nothing is imported.
    directory.openRosterImport();
    tools.chosen = u"LINUX"_s;
    directory.openRosterImport();
    directory.clickCourse(0);
    directory.openRosterImport();
    // Each command ends with the lists read again and nothing selected, as after Class Progress.
    QCOMPARE(directory.selectedCourseRow(), -1);
    directory.clickCourse(0);
    directory.openGiveSyllabus();
    QCOMPARE(tools.calls, (QStringList{u"choose LINUX -> -"_s, u"choose LINUX -> LINUX"_s,
                                       u"roster LINUX"_s, u"roster LINUX"_s, u"syllabus LINUX"_s}));
    QCOMPARE(user.warnings.size(), 1);
}

void ClassToolsTest::syllabusGoesToEveryJournal()
{
    const QString file = m_output.filePath(u"week.syl"_s);
    const QString name = u"Ε\u03B2δομάδα \"1\", files"_s;
    writeFile(file, FormatSyllabusFile(
                        {u"LINUX TEXT"_s, u"1.0"_s, name, {{3, 100}, {4, 1010}, {4, 4242}}}));
    GiveSyllabus::Result result =
        GiveSyllabus::run(m_class->registryPath(), u"linux"_s, file, {}, false);
    QCOMPARE(result.failure, QString());
    QCOMPARE(result.count(GiveSyllabus::Outcome::Given), 3);
    QCOMPARE(result.count(GiveSyllabus::Outcome::Refused), 2); // dan without, eve a broken journal
    QCOMPARE(result.rows.at(0).detail, u"2 items, 1 not in the course"_s);
    const QString ann = m_class->journal(u"ann"_s);
    QCOMPARE(journalValue(ann, "SELECT Name FROM Syllabus ORDER BY ID DESC"), name);
    QCOMPARE(journalValue(ann, "SELECT group_concat(ObjType || ',' || ObjID, ' ') FROM "
                               "(SELECT * FROM ToDo ORDER BY Number)"),
             u"3,100 4,1010"_s);
    QCOMPARE(journalValue(ann, "SELECT SyllabusID FROM Student"), u"0"_s);

    // Given again, to two students, as current: replaced, not doubled.
    result =
        GiveSyllabus::run(m_class->registryPath(), u"LINUX"_s, file, {u"ANN"_s, u"zed"_s}, true);
    QCOMPARE(result.count(GiveSyllabus::Outcome::Replaced), 1);
    QCOMPARE(result.rows.at(0).studentId, u"zed"_s);
    QCOMPARE(result.rows.at(0).detail, u"not a student of the course"_s);
    QCOMPARE(journalValue(ann, "SELECT COUNT(*) FROM Syllabus"), u"1"_s);
    QCOMPARE(journalValue(ann, "SELECT COUNT(*) FROM ToDo"), u"2"_s);
    QCOMPARE(journalValue(ann, "SELECT SyllabusID FROM Student"),
             journalValue(ann, "SELECT ID FROM Syllabus"));

    // korilon loads it as the student's syllabus.
    TestServices korilon;
    korilon.globals.CoursePath = m_class->course->courseDir;
    auto& session = appSession();
    session.CurrentCourse = std::make_unique<Course>();
    QVERIFY(session.CurrentCourse->Init(m_class->studentDir(u"ann"_s), QString()));
    Syllabus loaded;
    QVERIFY(loaded.Load(journalValue(ann, "SELECT ID FROM Syllabus").toInt()));
    QCOMPARE(loaded.Name, name);
    QCOMPARE(loaded.List.size(), 2);
    session.CurrentCourse.reset();

    // A syllabus of another course is given to nobody.
    writeFile(file, FormatSyllabusFile({u"Unix Basics"_s, u"1.0"_s, u"W"_s, {{1, 1}}}));
    result = GiveSyllabus::run(m_class->registryPath(), u"LINUX"_s, file, {}, false);
    QVERIFY(result.failure.startsWith(u"the syllabus is for the course \"Unix Basics\""_s));
    QVERIFY(result.rows.isEmpty());
}

// A student signed in at that moment holds the journal: it is reported and left as it is.
void ClassToolsTest::syllabusLeavesSignedInStudentsAlone()
{
    const QString file = m_output.filePath(u"busy.syl"_s);
    writeFile(file, FormatSyllabusFile({u"Linux Text"_s, u"1.0"_s, u"Busy week"_s, {{2, 10}}}));
    const QString bob = m_class->journal(u"bob"_s);
    const QByteArray before = readFile(bob);
    DatabaseLock session; // korilon's claim, as a signed-in session holds it
    QCOMPARE(session.Acquire(bob), DatabaseLock::Outcome::Held);
    const GiveSyllabus::Result result =
        GiveSyllabus::run(m_class->registryPath(), u"LINUX"_s, file, {u"bob"_s, u"cy"_s}, true);
    QCOMPARE(result.rows.size(), 2);
    QCOMPARE(result.rows.at(0).outcome, GiveSyllabus::Outcome::InUse);
    QVERIFY(result.rows.at(0).detail.contains(u"in use"_s));
    QCOMPARE(result.rows.at(1).outcome, GiveSyllabus::Outcome::Given);
    QVERIFY(!result.succeeded());
    QCOMPARE(readFile(bob), before);
    session.Release();
    // Once the student has left, the journal is free again.
    QCOMPARE(GiveSyllabus::run(m_class->registryPath(), u"LINUX"_s, file, {u"bob"_s}, false)
                 .rows.at(0)
                 .outcome,
             GiveSyllabus::Outcome::Given);
}

void ClassToolsTest::syllabusFromTheCommandLine()
{
    const QString file = m_output.filePath(u"command.syl"_s);
    writeFile(file,
              FormatSyllabusFile({u"Linux Text"_s, u"1.0"_s, u"From the shell"_s, {{4, 1001}}}));
    Run run = runRollbook({u"--give-syllabus"_s, u"--current"_s, u"LINUX"_s, file, u"cy"_s},
                          m_class->registryPath());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("given to cy: 1 item, now current\n"
                                 "1 student given \"From the shell\", 0 signed in, 0 failed\n"));
    run = runRollbook({u"--give-syllabus"_s, u"LINUX"_s, file, u"dan"_s}, m_class->registryPath());
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.startsWith("not given to dan: "), run.out);
    run = runRollbook({u"--give-syllabus"_s, u"LINUX"_s}, m_class->registryPath());
    QCOMPARE(run.exitCode, 2);
}

void ClassToolsTest::itemAnalysisCountsEveryAnswer()
{
    const std::optional<ClassReport> report =
        ClassProgress::read(RegistrySnapshot::readFile(m_class->registryPath()), u"LINUX"_s);
    QVERIFY(report);
    const ItemAnalysisReport items = ItemAnalysis::read(*report);
    QCOMPARE(items.journalsRead, 3);
    QCOMPARE(items.items.size(), 4);
    QStringList lines;
    for (const ItemStatistics& item : items.items)
        lines.append(QString::number(item.questionId) + u' ' + QString::number(item.students) +
                     u'|' + ItemAnalysis::shareText(item.preCorrectShare()) + u'|' +
                     ItemAnalysis::shareText(item.postCorrectShare()) + u'|' +
                     ItemAnalysis::shareText(item.sureWrongShare()) + u'|' +
                     ItemAnalysis::shareText(item.skippedShare()));
    QCOMPARE(lines, (QStringList{
                        u"1 1|100 %|100 %|0 %|0 %"_s, // ann, right both times
                        u"2 1||100 %|0 %|50 %"_s,     // ann right; cy skipped it
                        u"3 2||0 %|100 %|0 %"_s,      // ann and cy sure, both wrong
                        u"4 1|0 %||0 %|0 %"_s,        // bob wrong, unsure
                    }));
    QCOMPARE(items.items.at(2).question,
             u"Where does Save As live, in the File menu or the Edit menu?"_s);
    QCOMPARE(ItemAnalysis::csv(items),
             QByteArray("Task,Task Name,Question,Text,Students Answered,Pretest Correct %,"
                        "Post-test Correct %,Sure but Wrong %,Skipped %\r\n"
                        "1,First,1,Ctrl+S saves the file.,1,100,100,0,0\r\n"
                        "3,Third,1,\"Which menu holds \"\"Open\"\"?\",1,,100,0,50\r\n"
                        "3,Third,2,\"Where does Save As live, in the File menu or the Edit "
                        "menu?\",2,,0,100,0\r\n"
                        "1,Only,1,An asterisk marks unsaved changes.,1,0,,0,0\r\n"));
}

void ClassToolsTest::itemAnalysisWindowSortsAndExports()
{
    ClassProgressReport report(m_class->registryPath(), u"LINUX"_s);
    QVERIFY(report.refresh());
    RecordingUser user;
    ScriptedChooser chooser;
    ClassProgressWindow progress(report, user, chooser);
    auto* itemsButton = progress.findChild<QPushButton*>(u"itemsButton"_s);
    QVERIFY(itemsButton);
    QCOMPARE(itemsButton->text(), u"Item &Analysis..."_s);
    // The button opens the view over the class window; it is looked at, then closed.
    QStringList seen;
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* view = qobject_cast<ItemAnalysisWindow*>(widget); view && view->isVisible()) {
                auto* tree = view->findChild<QTreeWidget*>(u"itemTree"_s);
                for (int row = 0; row < tree->topLevelItemCount(); ++row)
                    seen.append(tree->topLevelItem(row)->text(1));
                view->close();
            }
        }
    });
    itemsButton->click();
    QCOMPARE(seen.size(), 4);

    ItemAnalysisWindow window(report.itemAnalysis(), user, chooser);
    QCOMPARE(window.windowTitle(), u"Item Analysis [Linux Text]"_s);
    auto* tree = window.findChild<QTreeWidget*>(u"itemTree"_s);
    QCOMPARE(tree->topLevelItemCount(), 4);
    QCOMPARE(tree->topLevelItem(2)->text(6), u"100 %"_s);
    // The most "sure but wrong" first; then by skipped; an empty share sorts before any.
    tree->sortByColumn(6, Qt::DescendingOrder);
    QCOMPARE(tree->topLevelItem(0)->text(2),
             u"Where does Save As live, in the File menu or the Edit menu?"_s);
    tree->sortByColumn(7, Qt::DescendingOrder);
    QCOMPARE(tree->topLevelItem(0)->text(2), u"Which menu holds \"Open\"?"_s);
    tree->sortByColumn(4, Qt::AscendingOrder);
    QCOMPARE(tree->topLevelItem(0)->text(4), QString());
    // A screen reader reads the blank share as what it means, in a list named for it.
    QCOMPARE(tree->topLevelItem(0)->data(4, Qt::AccessibleTextRole).toString(), u"no answers"_s);
    QCOMPARE(tree->accessibleName(), u"Item analysis"_s);
    tree->sortByColumn(2, Qt::AscendingOrder);
    QCOMPARE(tree->topLevelItem(0)->text(2), u"An asterisk marks unsaved changes."_s);

    const QString csv = m_output.filePath(u"items.csv"_s);
    chooser.next = ExportTarget{csv, ClassExport::Format::Csv};
    window.findChild<QPushButton*>(u"exportButton"_s)->click();
    QCOMPARE(chooser.suggested.last(), u"LINUX-items.csv"_s);
    QCOMPARE(readFile(csv), ItemAnalysis::csv(report.itemAnalysis()));
    chooser.next =
        ExportTarget{m_output.filePath(u"no/such/items.csv"_s), ClassExport::Format::Csv};
    window.exportCsv();
    QCOMPARE(user.warnings.size(), 1);
    QVERIFY(user.warnings.first().startsWith(u"The export file cannot be written"_s));
}

void ClassToolsTest::itemAnalysisFromTheCommandLine()
{
    const QString csv = m_output.filePath(u"items-command.csv"_s);
    const Run run = runRollbook({u"--export-items"_s, u"LINUX"_s, csv}, m_class->registryPath());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    const std::optional<ClassReport> report =
        ClassProgress::read(RegistrySnapshot::readFile(m_class->registryPath()), u"LINUX"_s);
    QCOMPARE(readFile(csv), ItemAnalysis::csv(ItemAnalysis::read(*report)));
}

// The PDF, turned back into text, holds the course, the date, every student and the figures.
void ClassToolsTest::printedReportHoldsStudentsAndFigures()
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        QFAIL("pdftotext is missing: scripts/install-deps test installs poppler-utils");
    const QString pdf = m_output.filePath(u"class.pdf"_s);
    const Run run = runRollbook({u"--export-pdf"_s, u"LINUX"_s, pdf}, m_class->registryPath());
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(readFile(pdf).startsWith("%PDF"));
    const QString text = pdfText(pdf);
    for (const QString& expected :
         {u"Class Report: Linux Text"_s, QDate::currentDate().toString(u"yyyy-MM-dd"_s),
          u"Ann Lee"_s, u"Ray, Bob"_s, u"Cy \"C\" Oh"_s, u"=Dan Roe"_s, u"Eve Ng"_s,
          u"Item Analysis"_s, u"Ctrl+S saves the file."_s, u"Sure but"_s, u"100 %"_s, u"50 %"_s})
        QVERIFY2(text.contains(expected), qPrintable(expected + u"\n---\n"_s + text));
    // The last task's date and time, which a narrow column may break across two lines.
    QVERIFY2(text.contains(QRegularExpression(u"2026-12-16\\s+09:45"_s)), qPrintable(text));
    // ann's row: 2 done, 0 skipped, 4 tasks, pretest 1 of 1, post-test 2 of 3, 2 sure, 66.
    QVERIFY2(text.contains(QRegularExpression(u"ann\\s+Ann Lee\\s+Read\\s+2\\s+0\\s+4\\s+1 of 1\\s+"
                                              u"2 of 3\\s+2\\s+66"_s)),
             qPrintable(text));
    // Page numbers at the foot.
    QVERIFY2(text.contains(QRegularExpression(u"\\n\\s*1\\s*\\n"_s)), qPrintable(text));
    const Run bad = runRollbook({u"--export-pdf"_s, u"LINUX"_s, m_output.filePath(u"no/x.pdf"_s)},
                                m_class->registryPath());
    QCOMPARE(bad.exitCode, 1);
}

void ClassToolsTest::printFromTheWindow()
{
    ClassProgressReport report(m_class->registryPath(), u"LINUX"_s);
    QVERIFY(report.refresh());
    RecordingUser user;
    ScriptedChooser chooser;
    ClassProgressWindow window(report, user, chooser);
    const QString pdf = m_output.filePath(u"printed.pdf"_s);
    // The printer the user picks in the print dialog: here one that prints to a file.
    window.setPrinter([&](const QString& html) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        PrintedReport::print(html, printer);
    });
    auto* print = window.findChild<QPushButton*>(u"printButton"_s);
    QCOMPARE(print->text(), u"&Print..."_s);
    print->click();
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(u"Ann Lee"_s) && text.contains(u"Item Analysis"_s), qPrintable(text));
}

QTEST_MAIN(ClassToolsTest)
#include "tst_classtools.moc"

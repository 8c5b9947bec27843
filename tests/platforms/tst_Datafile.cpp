#include "CourseFixture.h"
#include "TestServices.h"
#include "common/ErrorNumbers.h"
#include "common/Paths.h"
#include "course/Course.h"
#include "course/Datafile.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

using Fixture = CourseFixture;

// The fixture's task 1001 is Task001 and uses datafile 5, "notes.txt".
constexpr qint32 LabTask = 1001;

QString CourseCopy(const Fixture& fixture)
{
    return fixture.courseDir + QStringLiteral("/LabFiles/Task001/notes.txt");
}

QString StudentCopy(const Fixture& fixture)
{
    return fixture.studentDir + QStringLiteral("/Task001/notes.txt");
}

Datafile& Notes(Course& course)
{
    return *course.Datafiles.Item(QStringLiteral("5"));
}

QStringList LogTexts(const TestServices& t)
{
    QStringList texts;
    for (const QString& line : t.LogLines())
        texts.append(line.section(QStringLiteral("] "), 1));
    return texts;
}

QStringList Entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                               QDir::NoDotAndDotDot);
}

} // namespace

// The student's copies of a task's datafiles: where they are, when they are made or kept, and
// that a copy never leaves half a file, never writes through a link and never loses the old
// file when it fails.
class TestDatafile : public QObject
{
    Q_OBJECT

private slots:
    void labfileIsTheCopyInTheStudentsTaskDirectory();
    void secondStartKeepsOrRenewsTheCopy_data();
    void secondStartKeepsOrRenewsTheCopy();
    void restoreBringsBackTheCoursesFile();
    void missingCourseFileNamesTheFullSource_data();
    void missingCourseFileNamesTheFullSource();
    void failedRestoreLeavesTheStudentsCopy();
    void linkedTaskDirectoryIsNeverWrittenThrough();
    void linkInTheCopysPlaceIsReplacedNotFollowed();
    void linksOnTheCoursesSideAreRefused_data();
    void linksOnTheCoursesSideAreRefused();
    void replaceFailuresLeaveTheTarget_data();
    void replaceFailuresLeaveTheTarget();
    void replaceKeepsTheCopyWritable();
};

void TestDatafile::labfileIsTheCopyInTheStudentsTaskDirectory()
{
    TestServices t;
    Fixture fixture(t);
    Course* course = fixture.OpenForStudent(t);
    QVERIFY(course);
    QCOMPARE(Notes(*course).Labfile(LabTask), StudentCopy(fixture));
}

void TestDatafile::secondStartKeepsOrRenewsTheCopy_data()
{
    QTest::addColumn<bool>("guest");
    QTest::addColumn<bool>("again"); // the lab opened again after its checks
    QTest::addColumn<QByteArray>("afterSecondStart");
    QTest::newRow("registered student keeps the work")
        << false << false << QByteArray("student's work");
    QTest::newRow("guest gets a fresh copy") << true << false << QByteArray("course text");
    QTest::newRow("guest back in the lab keeps the work")
        << true << true << QByteArray("student's work");
}

void TestDatafile::secondStartKeepsOrRenewsTheCopy()
{
    QFETCH(bool, guest);
    TestServices t;
    t.globals.IsGuest = guest;
    Fixture fixture(t);
    Fixture::WriteFile(CourseCopy(fixture), "course text");
    Course* course = fixture.OpenForStudent(t);
    QVERIFY(course);
    QVERIFY(Notes(*course).GetFile(LabTask));
    QCOMPARE(Fixture::ReadFile(StudentCopy(fixture)), QByteArray("course text"));
    Fixture::WriteFile(StudentCopy(fixture), "student's work");
    QFETCH(bool, again);
    Notes(*course).KeepCopy = again;
    QVERIFY(Notes(*course).GetFile(LabTask));
    QTEST(Fixture::ReadFile(StudentCopy(fixture)), "afterSecondStart");
    QCOMPARE(t.dialogs.TakeTranscript(), QStringList());
    QCOMPARE(t.LogLines(), QStringList());
}

void TestDatafile::restoreBringsBackTheCoursesFile()
{
    TestServices t;
    Fixture fixture(t);
    Fixture::WriteFile(CourseCopy(fixture), "course text");
    Fixture::WriteFile(StudentCopy(fixture), "student's work");
    Course* course = fixture.OpenForStudent(t);
    QVERIFY(course);
    QVERIFY(Notes(*course).RestoreFile(LabTask));
    QCOMPARE(Fixture::ReadFile(StudentCopy(fixture)), QByteArray("course text"));
    QCOMPARE(Entries(fixture.studentDir + QStringLiteral("/Task001")),
             QStringList{QStringLiteral("notes.txt")});
}

void TestDatafile::missingCourseFileNamesTheFullSource_data()
{
    QTest::addColumn<bool>("restore");
    QTest::newRow("first start") << false;
    QTest::newRow("restore") << true;
}

void TestDatafile::missingCourseFileNamesTheFullSource()
{
    QFETCH(bool, restore);
    TestServices t;
    Fixture fixture(t);
    if (restore)
        Fixture::WriteFile(StudentCopy(fixture), "student's work");
    Course* course = fixture.OpenForStudent(t);
    QVERIFY(course);
    Datafile& notes = Notes(*course);
    QVERIFY(!(restore ? notes.RestoreFile(LabTask) : notes.GetFile(LabTask)));
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList{QStringLiteral("Message|Korilo Workshop|Unable to locate course file: ") +
                         CourseCopy(fixture)});
    QCOMPARE(Fixture::ReadFile(StudentCopy(fixture)),
             restore ? QByteArray("student's work") : QByteArray());
}

void TestDatafile::failedRestoreLeavesTheStudentsCopy()
{
    TestServices t;
    Fixture fixture(t);
    // A file whose reading fails part way, as a disk error would, lies behind a link in the
    // course: the link is refused before anything is read. (A read that fails part way is the
    // copy's own case, below.)
    QDir().mkpath(QFileInfo(CourseCopy(fixture)).path());
    QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), CourseCopy(fixture)));
    Fixture::WriteFile(StudentCopy(fixture), "student's work");
    Course* course = fixture.OpenForStudent(t);
    QVERIFY(course);
    QVERIFY(!Notes(*course).RestoreFile(LabTask));
    QCOMPARE(Fixture::ReadFile(StudentCopy(fixture)), QByteArray("student's work"));
    QCOMPARE(Entries(fixture.studentDir + QStringLiteral("/Task001")),
             QStringList{QStringLiteral("notes.txt")});
    QCOMPARE(t.dialogs.TakeTranscript().size(), 1);
    QCOMPARE(LogTexts(t), QStringList());
}

void TestDatafile::linkedTaskDirectoryIsNeverWrittenThrough()
{
    TestServices t;
    Fixture fixture(t);
    Fixture::WriteFile(CourseCopy(fixture), "course text");
    const QString outside = t.Dir() + QStringLiteral("/outside");
    QDir().mkpath(outside);
    QVERIFY(QFile::link(outside, fixture.studentDir + QStringLiteral("/Task001")));
    t.globals.IsGuest = true;
    Course* course = fixture.OpenForStudent(t);
    QVERIFY(course);
    QVERIFY(!Notes(*course).GetFile(LabTask));
    QCOMPARE(Entries(outside), QStringList());
    QCOMPARE(LogTexts(t),
             QStringList{QStringLiteral(
                             "DEBUG MESSAGE - A symbolic link leads out of the lab directory: ") +
                         StudentCopy(fixture)});
}

void TestDatafile::linkInTheCopysPlaceIsReplacedNotFollowed()
{
    TestServices t;
    Fixture fixture(t);
    Fixture::WriteFile(CourseCopy(fixture), "course text");
    const QString outsideFile = t.Dir() + QStringLiteral("/outside.txt");
    Fixture::WriteFile(outsideFile, "not the student's");
    QDir().mkpath(fixture.studentDir + QStringLiteral("/Task001"));
    QVERIFY(QFile::link(outsideFile, StudentCopy(fixture)));
    Course* course = fixture.OpenForStudent(t);
    QVERIFY(course);
    QVERIFY(Notes(*course).RestoreFile(LabTask));
    QVERIFY(!QFileInfo(StudentCopy(fixture)).isSymLink());
    QCOMPARE(Fixture::ReadFile(StudentCopy(fixture)), QByteArray("course text"));
    QCOMPARE(Fixture::ReadFile(outsideFile), QByteArray("not the student's"));
}

void TestDatafile::linksOnTheCoursesSideAreRefused_data()
{
    QTest::addColumn<QString>("file");   // the datafile's File
    QTest::addColumn<QString>("link");   // below LabFiles/Task001, a link to the outside
    QTest::addColumn<QString>("target"); // below the outside directory
    QTest::newRow("the data file") << u"notes.txt"_s << u"notes.txt"_s << u"hostname"_s;
    QTest::newRow("a directory on the way") << u"sub/notes.txt"_s << u"sub"_s << QString();
}

// The course compiler refuses links; a lab data file that is one, or lies below one, is refused
// too, never copied from where it leads.
void TestDatafile::linksOnTheCoursesSideAreRefused()
{
    QFETCH(QString, file);
    QFETCH(QString, link);
    QFETCH(QString, target);
    TestServices t;
    Fixture fixture(t);
    fixture.ChangeJournal({u"UPDATE Datafile SET File = '"_s + file + u"'"_s});
    const QString outside = t.Dir() + QStringLiteral("/outside");
    Fixture::WriteFile(outside + QStringLiteral("/hostname"), "outside");
    Fixture::WriteFile(outside + QStringLiteral("/notes.txt"), "outside");
    const QString task = fixture.courseDir + QStringLiteral("/LabFiles/Task001/");
    QDir().mkpath(task);
    QVERIFY(QFile::link(target.isEmpty() ? outside : outside + u'/' + target, task + link));
    Course* course = fixture.OpenForStudent(t);
    QVERIFY(course);
    for (const bool restore : {false, true}) {
        QVERIFY(!(restore ? Notes(*course).RestoreFile(LabTask) : Notes(*course).GetFile(LabTask)));
        QCOMPARE(t.dialogs.TakeTranscript(),
                 QStringList{u"Message|Korilo Workshop|The course holds a link to another place, "
                             "which the program does not follow: "_s +
                             task + file +
                             u"\r\nPlease ask the course author to correct the course."_s});
    }
    QVERIFY(!QFileInfo::exists(fixture.studentDir + QStringLiteral("/Task001/") + file));
}

void TestDatafile::replaceFailuresLeaveTheTarget_data()
{
    QTest::addColumn<QString>("source"); // below the test directory unless absolute
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("error");
    QTest::newRow("source is a directory") << "dir"
                                           << "work/old.txt" << int(Err::PathFileAccess);
    QTest::newRow("source fails while read") << "/proc/self/mem"
                                             << "work/old.txt" << int(Err::DeviceIO);
    QTest::newRow("source missing") << "none.txt"
                                    << "work/old.txt" << int(Err::FileNotFound);
    QTest::newRow("target's directory is a file")
        << "new.txt"
        << "work/old.txt/inner.txt" << int(Err::PathNotFound);
    QTest::newRow("target's directory missing") << "new.txt"
                                                << "gone/old.txt" << int(Err::PathNotFound);
}

void TestDatafile::replaceFailuresLeaveTheTarget()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    TestServices t;
    const QString dir = t.Dir() + QStringLiteral("/replace");
    Fixture::WriteFile(dir + QStringLiteral("/new.txt"), "new");
    Fixture::WriteFile(dir + QStringLiteral("/work/old.txt"), "old");
    QDir().mkpath(dir + QStringLiteral("/dir"));
    const QString from = source.startsWith(QLatin1Char('/')) ? source : dir + u'/' + source;
    int error = 0;
    QVERIFY(!ReplaceFileSafely(from, dir + u'/' + target, error));
    QTEST(error, "error");
    QCOMPARE(Fixture::ReadFile(dir + QStringLiteral("/work/old.txt")), QByteArray("old"));
    QCOMPARE(Entries(dir + QStringLiteral("/work")), QStringList{QStringLiteral("old.txt")});
}

void TestDatafile::replaceKeepsTheCopyWritable()
{
    TestServices t;
    const QString source = t.Dir() + QStringLiteral("/readonly.txt");
    const QString target = t.Dir() + QStringLiteral("/copy.txt");
    Fixture::WriteFile(source, "text");
    Fixture::WriteFile(target, "old");
    QVERIFY(QFile::setPermissions(source, QFile::ReadOwner | QFile::ReadGroup));
    int error = 0;
    QVERIFY(ReplaceFileSafely(source, target, error));
    QCOMPARE(error, 0);
    QCOMPARE(Fixture::ReadFile(target), QByteArray("text"));
    QCOMPARE(QFile::permissions(target) & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                           QFile::WriteGroup | QFile::ReadOther),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

QTEST_GUILESS_MAIN(TestDatafile)
#include "tst_Datafile.moc"

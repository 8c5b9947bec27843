#include "RecordingUser.h"
#include "RegistryFixture.h"
#include "StudentDirectory.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QByteArray korilo = "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\";
const QByteArray courseC1 = korilo + "C1]\n\"Name\"=\"Intro Course\"\n\"CoursePath\"=\"/srv/c1\"\n";
const QByteArray courseC3WithoutName = korilo + "C3]\n\"CoursePath\"=\"/srv/c3\"\n";
const QByteArray studentBob =
    korilo + "Students\\C1\\bob]\n\"Name\"=\"Bob Ray\"\n\"Path\"=\"/b\"\n";
const QByteArray studentAnn =
    korilo + "Students\\C1\\ann]\n\"Name\"=\"Ann Lee\"\n\"Path\"=\"/home/ann/Korilo/ann\"\n";
const QByteArray studentCarl = korilo + "Students\\C2\\carl]\n\"Name\"=\"Carl Oh\"\n";
const QByteArray studentDeeWithoutValues = korilo + "Students\\C3\\dee]\n";
const QByteArray applicationKey =
    "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\"
    "CurrentVersion\\App Paths\\KORILON.EXE]\n\"Path\"=\"/opt/korilo\"\n";

const QString noStudentsWarning = u"Korilo Students keys cannot be retrieved from the Registry.\n"
                                  u"No students have registered!"_s;

QByteArray registryFile(const QByteArrayList& sections)
{
    return "REGEDIT4\n\n" + sections.join('\n');
}

// C1 is a named course with two students, C2 has students but no course key, C3 has a course
// key without a name and one student without values.
QByteArray fullRegistry()
{
    return registryFile({courseC1, courseC3WithoutName, studentBob, studentAnn, studentCarl,
                         studentDeeWithoutValues, applicationKey});
}

InfoContent annInfo(const QString& caption)
{
    return {caption, u"Full Name:"_s, u"Ann Lee"_s, u"Student Directory [Intro Course]:"_s,
            u"/home/ann/Korilo/ann"_s};
}

} // namespace

// Readable failure messages for QCOMPARE.
char* toString(const InfoContent& content)
{
    const QStringList parts{content.caption, content.firstLabel, content.firstText,
                            content.secondLabel, content.secondText};
    return QTest::toString(parts.join(u" | "_s));
}

class StudentDirectoryTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void noStudentsKeyWarnsOnceAndListsNothing_data();
    void noStudentsKeyWarnsOnceAndListsNothing();
    void listsCoursesByNameOrId();
    void courseClickListsItsStudents_data();
    void courseClickListsItsStudents();
    void studentClickShowsTheStudent_data();
    void studentClickShowsTheStudent();
    void studentKeyWithoutValuesShowsEmptyFields();
    void classProgressShowsTheSelectedCourse();
    void classProgressOfAVanishedRosterWarns();
    void closingTheInfoClearsSelectionsAndRereadsCourses();
    void studentClickWithoutCourseAsksForOne();
    void clicksOutsideTheListsSelectNothing();
    void vanishedRosterWarnsAndListsNoStudents();
    void vanishedStudentWarnsAndShowsEmptyFields();
    void pictureShowsVersionAndProgramDirectory();
    void pictureWithoutApplicationKeyWarnsFirst();
    void activationFollowsReturnsFromOtherApplications_data();
    void activationFollowsReturnsFromOtherApplications();
    void returnWhileInfoIsShownWaitsForItToClose();
    void neverWritesTheRegistry();

private:
    void useRegistry(const QByteArray& contents);

    std::unique_ptr<RegistryFixture> m_registry;
    std::unique_ptr<RecordingUser> m_user;
    std::unique_ptr<StudentDirectory> m_directory;
};

void StudentDirectoryTest::init()
{
    m_directory.reset();
    m_registry = std::make_unique<RegistryFixture>();
    m_user = std::make_unique<RecordingUser>();
    m_directory = std::make_unique<StudentDirectory>(m_registry->path(), *m_user, *m_user);
    m_directory->setClassProgressPresenter(m_user.get());
}

void StudentDirectoryTest::useRegistry(const QByteArray& contents)
{
    QVERIFY(m_registry->write(contents));
}

void StudentDirectoryTest::noStudentsKeyWarnsOnceAndListsNothing_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QByteArray>("contents");

    QTest::newRow("no registry file") << false << QByteArray();
    QTest::newRow("empty file") << true << QByteArray();
    QTest::newRow("course keys only") << true << registryFile({courseC1, applicationKey});
    QTest::newRow("students without the header") << true << QByteArray(courseC1 + studentAnn);
}

void StudentDirectoryTest::noStudentsKeyWarnsOnceAndListsNothing()
{
    QFETCH(bool, fileExists);
    QFETCH(QByteArray, contents);
    if (fileExists)
        useRegistry(contents);

    m_directory->activate();

    QCOMPARE(m_user->transcript, QStringList{u"warning: "_s + noStudentsWarning});
    QVERIFY(m_directory->courseLines().isEmpty());
    QVERIFY(m_directory->studentLines().isEmpty());
}

void StudentDirectoryTest::listsCoursesByNameOrId()
{
    useRegistry(fullRegistry());

    m_directory->activate();

    QCOMPARE(m_directory->courseLines(), (QStringList{u"Intro Course"_s, u"C2"_s, u"C3"_s}));
    QCOMPARE(m_directory->selectedCourseRow(), -1);
    QVERIFY(!m_directory->studentHintShown());
    QVERIFY(m_user->transcript.isEmpty());
}

void StudentDirectoryTest::courseClickListsItsStudents_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("students");

    QTest::newRow("named course") << 0 << QStringList{u"ann"_s, u"bob"_s};
    QTest::newRow("course without its key") << 1 << QStringList{u"carl"_s};
    QTest::newRow("course key without a name") << 2 << QStringList{u"dee"_s};
}

void StudentDirectoryTest::courseClickListsItsStudents()
{
    QFETCH(int, row);
    QFETCH(QStringList, students);
    useRegistry(fullRegistry());
    m_directory->activate();

    m_directory->clickCourse(row);

    QCOMPARE(m_directory->studentLines(), students);
    QCOMPARE(m_directory->selectedCourseRow(), row);
    QVERIFY(m_directory->studentHintShown());
    QVERIFY(m_user->transcript.isEmpty());
}

void StudentDirectoryTest::studentClickShowsTheStudent_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<InfoContent>("expected");

    QTest::newRow("as the main program writes it")
        << fullRegistry() << annInfo(u"Student Info [ann]"_s);
    QTest::newRow("names in other letter cases")
        << registryFile({"[HKEY_LOCAL_MACHINE\\SOFTWARE\\merrow\\KORILO\\c1]\n"
                         "\"NAME\"=\"Intro Course\"\n",
                         "[hkey_local_machine\\software\\Merrow\\korilo\\STUDENTS\\c1\\Ann]\n"
                         "\"name\"=\"Ann Lee\"\n\"pAtH\"=\"/home/ann/Korilo/ann\"\n"})
        << annInfo(u"Student Info [Ann]"_s);
}

void StudentDirectoryTest::studentClickShowsTheStudent()
{
    QFETCH(QByteArray, contents);
    QFETCH(InfoContent, expected);
    useRegistry(contents);
    m_directory->activate();
    m_directory->clickCourse(0);

    m_directory->clickStudent(0);

    QCOMPARE(m_user->transcript, QStringList{u"info: "_s + expected.caption});
    QCOMPARE(m_user->shown.first(), expected);
}

void StudentDirectoryTest::studentKeyWithoutValuesShowsEmptyFields()
{
    useRegistry(fullRegistry());
    m_directory->activate();
    m_directory->clickCourse(2);

    m_directory->clickStudent(0);

    const InfoContent expected{u"Student Info [dee]"_s, u"Full Name:"_s, QString(),
                               u"Student Directory [C3]:"_s, QString()};
    QCOMPARE(m_user->shown, QList<InfoContent>{expected});
    QVERIFY(m_user->warnings.isEmpty());
}

void StudentDirectoryTest::classProgressShowsTheSelectedCourse()
{
    useRegistry(fullRegistry());
    m_directory->activate();
    m_directory->clickCourse(1);

    m_directory->openClassProgress();

    QCOMPARE(m_user->transcript, QStringList{u"class progress: C2"_s});
    QCOMPARE(m_directory->selectedCourseRow(), -1);
    QCOMPARE(m_directory->courseLines(), (QStringList{u"Intro Course"_s, u"C2"_s, u"C3"_s}));
}

void StudentDirectoryTest::classProgressOfAVanishedRosterWarns()
{
    useRegistry(fullRegistry());
    m_directory->activate();
    m_directory->clickCourse(0);
    useRegistry(registryFile({courseC1, studentCarl}));

    m_directory->openClassProgress();

    QCOMPARE(m_user->transcript,
             QStringList{u"warning: Course key is missing or corrupted:\n\n"
                         u"HKey_Local_Machine\\Software\\Merrow\\Korilo\\Students\\C1"_s});
}

void StudentDirectoryTest::closingTheInfoClearsSelectionsAndRereadsCourses()
{
    useRegistry(fullRegistry());
    m_directory->activate();
    m_directory->clickCourse(0);
    int courseRowWhileShown = -1;
    int studentRowWhileShown = -1;
    m_user->whileInfoShown = [&] {
        courseRowWhileShown = m_directory->selectedCourseRow();
        studentRowWhileShown = m_directory->selectedStudentRow();
        useRegistry(fullRegistry() + korilo + "A0]\n\"Name\"=\"Algebra\"\n" + korilo +
                    "Students\\A0\\zoe]\n");
    };

    m_directory->clickStudent(1);

    QCOMPARE(courseRowWhileShown, 0);
    QCOMPARE(studentRowWhileShown, 1);
    QCOMPARE(m_directory->selectedCourseRow(), -1);
    QCOMPARE(m_directory->selectedStudentRow(), -1);
    QCOMPARE(m_directory->courseLines(),
             (QStringList{u"Algebra"_s, u"Intro Course"_s, u"C2"_s, u"C3"_s}));
    QCOMPARE(m_user->shown.first().firstText, u"Bob Ray"_s);
}

void StudentDirectoryTest::studentClickWithoutCourseAsksForOne()
{
    useRegistry(fullRegistry());
    m_directory->activate();
    m_directory->clickCourse(0);
    m_directory->activate();

    m_directory->clickStudent(0);

    QCOMPARE(m_user->transcript, QStringList{u"warning: Please select a course first."_s});
    QCOMPARE(m_directory->selectedStudentRow(), -1);
    QCOMPARE(m_directory->studentLines(), (QStringList{u"ann"_s, u"bob"_s}));
}

void StudentDirectoryTest::clicksOutsideTheListsSelectNothing()
{
    useRegistry(fullRegistry());
    m_directory->activate();
    m_directory->clickCourse(0);

    m_directory->clickStudent(2);
    m_directory->clickCourse(3);

    QCOMPARE(m_directory->selectedStudentRow(), -1);
    QCOMPARE(m_directory->selectedCourseRow(), -1);
    QVERIFY(m_user->transcript.isEmpty());
}

void StudentDirectoryTest::vanishedRosterWarnsAndListsNoStudents()
{
    useRegistry(fullRegistry());
    m_directory->activate();
    m_directory->clickCourse(1);
    useRegistry(registryFile({courseC1, studentCarl}));

    m_directory->clickCourse(0);

    QCOMPARE(m_user->transcript,
             QStringList{u"warning: Course key is missing or corrupted:\n\n"
                         u"HKey_Local_Machine\\Software\\Merrow\\Korilo\\Students\\C1"_s});
    QVERIFY(m_directory->studentLines().isEmpty());
    QCOMPARE(m_directory->selectedCourseRow(), 0);
    QVERIFY(m_directory->studentHintShown());
}

void StudentDirectoryTest::vanishedStudentWarnsAndShowsEmptyFields()
{
    useRegistry(fullRegistry());
    m_directory->activate();
    m_directory->clickCourse(0);
    m_directory->clickStudent(1);
    m_directory->clickCourse(0);
    useRegistry(registryFile({courseC1, studentBob}));

    m_directory->clickStudent(0);

    QCOMPARE(m_user->transcript,
             (QStringList{u"info: Student Info [bob]"_s,
                          u"warning: Student ID key is missing or corrupted:\n\n"
                          u"HKey_Local_Machine\\Software\\Merrow\\Korilo\\Students\\C1\\ann"_s,
                          u"info: Student Info [ann]"_s}));
    const InfoContent expected{u"Student Info [ann]"_s, u"Full Name:"_s, QString(),
                               u"Student Directory [Intro Course]:"_s, QString()};
    QCOMPARE(m_user->shown.last(), expected);
}

void StudentDirectoryTest::pictureShowsVersionAndProgramDirectory()
{
    useRegistry(fullRegistry());
    m_directory->activate();
    m_directory->clickCourse(0);

    m_directory->clickPicture();

    const InfoContent expected{u"Korilo Info"_s, u"Version:"_s, u"Tutor 1.0"_s, u"Directory:"_s,
                               u"/opt/korilo"_s};
    QCOMPARE(m_user->transcript, QStringList{u"info: Korilo Info"_s});
    QCOMPARE(m_user->shown.first(), expected);
    QCOMPARE(m_directory->selectedCourseRow(), -1);
}

// Without any keys the order shows each step: the warning, the window, and the activation
// after it closes.
void StudentDirectoryTest::pictureWithoutApplicationKeyWarnsFirst()
{
    useRegistry(registryFile({courseC1}));

    m_directory->clickPicture();

    QCOMPARE(m_user->transcript,
             (QStringList{u"warning: Application key is missing or corrupted:\n\n"
                          u"HKey_Local_Machine\\Software\\Microsoft\\Windows\\CurrentVersion\\"
                          u"App Paths\\KORILON.EXE"_s,
                          u"info: Korilo Info"_s, u"warning: "_s + noStudentsWarning}));
    QCOMPARE(m_user->shown.first().firstText, u"Tutor 1.0"_s);
    QVERIFY(m_user->shown.first().secondText.isEmpty());
}

void StudentDirectoryTest::activationFollowsReturnsFromOtherApplications_data()
{
    QTest::addColumn<QList<bool>>("activity");
    QTest::addColumn<int>("activations");

    QTest::newRow("becoming active at start") << QList<bool>{true} << 0;
    QTest::newRow("inactive before the start") << QList<bool>{false, true} << 0;
    QTest::newRow("return after leaving") << QList<bool>{true, false, true} << 1;
    QTest::newRow("leaving reported twice") << QList<bool>{true, false, false, true} << 1;
    QTest::newRow("two returns") << QList<bool>{true, false, true, false, true} << 2;
    QTest::newRow("still away") << QList<bool>{true, false} << 0;
}

// Every activation of a registry without students warns once, so warnings count activations.
void StudentDirectoryTest::activationFollowsReturnsFromOtherApplications()
{
    QFETCH(QList<bool>, activity);
    QFETCH(int, activations);

    for (const bool active : activity)
        m_directory->applicationActivityChanged(active);

    QCOMPARE(m_user->warnings, QStringList(activations, noStudentsWarning));
}

void StudentDirectoryTest::returnWhileInfoIsShownWaitsForItToClose()
{
    useRegistry(registryFile({applicationKey}));
    m_directory->applicationActivityChanged(true);
    m_user->whileInfoShown = [&] {
        m_directory->applicationActivityChanged(false);
        m_directory->applicationActivityChanged(true);
    };

    m_directory->clickPicture();

    QCOMPARE(m_user->transcript,
             (QStringList{u"info: Korilo Info"_s, u"warning: "_s + noStudentsWarning}));
}

void StudentDirectoryTest::neverWritesTheRegistry()
{
    useRegistry(fullRegistry());
    const QDateTime backThen = QDateTime::currentDateTimeUtc().addSecs(-3600);
    {
        QFile file(m_registry->path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.setFileTime(backThen, QFileDevice::FileModificationTime));
    }
    const QStringList entriesBefore = QDir(m_registry->directory()).entryList(QDir::AllEntries);

    m_directory->activate();
    m_directory->clickCourse(0);
    m_directory->clickStudent(0);
    m_directory->clickCourse(1);
    m_directory->clickPicture();

    QCOMPARE(m_user->shown.size(), qsizetype(2));
    QCOMPARE(m_registry->read(), fullRegistry());
    QCOMPARE(QFileInfo(m_registry->path()).lastModified().toUTC(), backThen);
    QCOMPARE(QDir(m_registry->directory()).entryList(QDir::AllEntries), entriesBefore);
}

QTEST_GUILESS_MAIN(StudentDirectoryTest)
#include "tst_studentdirectory.moc"

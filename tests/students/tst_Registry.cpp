#include "TestServices.h"
#include "course/Registry.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

void Touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

const QString Header = QStringLiteral("REGEDIT4\n\n");

} // namespace

// The settings store over the registry file: key layout, defaults, context rules, registration,
// and the locate-or-ask procedure with its exact questions.
class TestRegistry : public QObject
{
    Q_OBJECT

private slots:
    void freshMachineReadsDefaults();
    void switchesReadTrueIgnoringCase_data();
    void switchesReadTrueIgnoringCase();
    void zeroLengthValueReadsEmpty();
    void checkingGetterStoresDefaultWhenMarkerIsThere();
    void checkingGetterAsksAndStoresOnYes();
    void checkingGetterLocatesAfterNo();
    void cancelledLocateStoresNothing();
    void savedPathWithoutMarkerGoesStraightToLocate();
    void entryGettersNeverAsk();
    void courseDirectoryDefaultsFollowTheCourseInUse();
    void missingContextIsReported();
    void sameIdInOtherCaseKeepsTheFirstForm();
    void addCourseRegistersOnce();
    void courseListIncludesFixedKeysWithoutNames();
    void addStudentRefusesATakenId();
    void studentsEnumerateAndDelete();
    void deletingACourseKeepsItsStudents();
    void failedKeyCreationIsNotASuccess();
    void idsThatCannotNameAKeyAreRefused_data();
    void idsThatCannotNameAKeyAreRefused();
    void overlongValueIsReportedAndGivesTheDefault();
    void contextComesFromTheProgramState();
    void passwordKeySetting();
};

void TestRegistry::freshMachineReadsDefaults()
{
    TestServices t;
    Registry registry;
    QVERIFY(!registry.DebugMode());
    QVERIFY(!registry.DemoMode());
    QCOMPARE(registry.Path(QStringLiteral("Writer")), QStringLiteral("<no entry>"));
    registry.LetCourseID(QStringLiteral("C1"));
    QVERIFY(!registry.MultiUser());
    QVERIFY(registry.Backdrop());
    QCOMPARE(registry.LastStudentID(), QString());
    QCOMPARE(registry.CourseName(), QString());
    QCOMPARE(registry.DefStudentPath(), QDir::homePath() + QStringLiteral("/Korilo"));
    QVERIFY(t.RegistryText().isEmpty()); // readers never create keys
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
    QVERIFY(t.LogText().isEmpty());
}

void TestRegistry::switchesReadTrueIgnoringCase_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("on");
    QTest::newRow("True") << "True" << true;
    QTest::newRow("tRUE") << "tRUE" << true;
    QTest::newRow("False") << "False" << false;
    QTest::newRow("yes is not true") << "yes" << false;
    QTest::newRow("empty") << "" << false;
}

void TestRegistry::switchesReadTrueIgnoringCase()
{
    TestServices t;
    QFETCH(QString, stored);
    t.WriteRegistry((Header + QStringLiteral("[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\"
                                             "Tutor 1.0]\n\"debugmode\"=\"%1\"\n"
                                             "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\C1]\n"
                                             "\"Backdrop\"=\"%1\"\n")
                                  .arg(stored))
                        .toUtf8());
    Registry registry;
    QTEST(registry.DebugMode(), "on");
    registry.LetCourseID(QStringLiteral("c1"));
    QTEST(registry.Backdrop(), "on");
}

void TestRegistry::zeroLengthValueReadsEmpty()
{
    TestServices t;
    t.WriteRegistry("REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\Platform Paths]\n"
                    "\"Writer\"=\"\"\n");
    Registry registry;
    QCOMPARE(registry.Path(QStringLiteral("writer")), QString());
}

void TestRegistry::checkingGetterStoresDefaultWhenMarkerIsThere()
{
    TestServices t;
    const QString waves = t.globals.ProgramDir + QStringLiteral("/Waves");
    Touch(waves + QStringLiteral("/stop.wav"));
    Registry registry;
    QCOMPARE(registry.WavePath(), waves);
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
    QVERIFY(
        t.RegistryText().contains(QStringLiteral("\"WavePath\"=\"") + waves + QLatin1Char('"')));
}

void TestRegistry::checkingGetterAsksAndStoresOnYes()
{
    TestServices t;
    const QString waves = t.globals.ProgramDir + QStringLiteral("/Waves");
    t.dialogs.Answer(6);
    Registry registry;
    QCOMPARE(registry.WavePath(), waves);
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList{QStringLiteral("Question|Korilo Workshop|File not found: ") + waves +
                         QStringLiteral("/stop.wav.\r\nDo you want to use this path anyway?|260")});
    QVERIFY(t.RegistryText().contains(QStringLiteral("\"WavePath\"=\"") + waves));
    // Once saved, a missing marker goes straight to the locate window.
    t.dialogs.AnswerLocate(std::nullopt);
    Registry again;
    QCOMPARE(again.WavePath(), QString());
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList{QStringLiteral("Locate|") + waves +
                         QStringLiteral("|stop.wav|the Korilo Workshop wave files|1098")});
}

void TestRegistry::checkingGetterLocatesAfterNo()
{
    TestServices t;
    const QString waves = t.globals.ProgramDir + QStringLiteral("/Waves");
    const QString elsewhere = t.Dir() + QStringLiteral("/sounds");
    const QString empty = t.Dir() + QStringLiteral("/empty");
    Touch(elsewhere + QStringLiteral("/stop.wav"));
    t.dialogs.Answer(7);
    t.dialogs.AnswerLocate(empty);
    t.dialogs.Answer(7);
    t.dialogs.AnswerLocate(elsewhere);
    Registry registry;
    QCOMPARE(registry.WavePath(), elsewhere);
    const QString question = QStringLiteral("Question|Korilo Workshop|File not found: %1/stop.wav."
                                            "\r\nDo you want to use this path anyway?|260");
    const QString locate = QStringLiteral("Locate|%1|stop.wav|the Korilo Workshop wave files|1098");
    QCOMPARE(t.dialogs.TakeTranscript(), QStringList({question.arg(waves), locate.arg(waves),
                                                      question.arg(empty), locate.arg(empty)}));
    Registry again;
    QCOMPARE(again.WavePath(), elsewhere);
}

void TestRegistry::cancelledLocateStoresNothing()
{
    TestServices t;
    t.WriteRegistry("REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\Tutor 1.0]\n"
                    "\"WavePath\"=\"/gone\"\n");
    t.dialogs.AnswerLocate(std::nullopt);
    Registry registry;
    QCOMPARE(registry.WavePath(), QString());
    QVERIFY(t.RegistryText().contains(QStringLiteral("\"WavePath\"=\"/gone\"")));
}

void TestRegistry::savedPathWithoutMarkerGoesStraightToLocate()
{
    TestServices t;
    t.globals.CoursePath = t.Dir() + QStringLiteral("/course");
    t.WriteRegistry("REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\C1]\n"
                    "\"LabPath\"=\"/gone/labs\"\n");
    const QString labs = t.Dir() + QStringLiteral("/labs");
    Touch(labs + QStringLiteral("/About.hlp"));
    t.dialogs.AnswerLocate(labs);
    Registry registry;
    registry.LetCourseID(QStringLiteral("C1"));
    QCOMPARE(registry.LabsPath(), labs);
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList{QStringLiteral("Locate|/gone/labs|About.hlp|labfiles directory|1098")});
    QVERIFY(t.RegistryText().contains(QStringLiteral("\"LabPath\"=\"") + labs));
}

void TestRegistry::entryGettersNeverAsk()
{
    TestServices t;
    t.globals.CoursePath = t.Dir() + QStringLiteral("/course");
    Registry registry;
    QCOMPARE(registry.TutorPathEntry(), t.globals.ProgramDir + QStringLiteral("/Tutorial"));
    registry.LetCourseID(QStringLiteral("C1"));
    QCOMPARE(registry.AnswersPathEntry(), t.globals.CoursePath + QStringLiteral("/Answers"));
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
    const QString text = t.RegistryText();
    QVERIFY(text.contains(QStringLiteral("\"TutorialPath\"=\"") + t.globals.ProgramDir));
    QVERIFY(text.contains(QStringLiteral("\"AnswerPath\"=\"") + t.globals.CoursePath));
}

void TestRegistry::courseDirectoryDefaultsFollowTheCourseInUse()
{
    TestServices t;
    t.globals.CoursePath = t.Dir() + QStringLiteral("/course");
    Touch(t.globals.ProgramDir + QStringLiteral("/C1/Course.mdb"));
    Touch(t.globals.CoursePath + QStringLiteral("/Answers/Answers.txt"));
    Touch(t.globals.ProgramDir + QStringLiteral("/Tutorial/Tutorial"));
    Registry registry;
    registry.LetCourseID(QStringLiteral("C1"));
    QCOMPARE(registry.CoursePath(), t.globals.ProgramDir + QStringLiteral("/C1"));
    QCOMPARE(registry.AnswersPath(), t.globals.CoursePath + QStringLiteral("/Answers"));
    QCOMPARE(registry.TutorPath(), t.globals.ProgramDir + QStringLiteral("/Tutorial"));
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
}

void TestRegistry::missingContextIsReported()
{
    TestServices t;
    Registry registry;
    QCOMPARE(registry.CourseName(), QString());
    QCOMPARE(registry.GetStudentID(1), QString());
    registry.LetCourseID(QStringLiteral("C1"));
    QCOMPARE(registry.StudentName(), QString());
    QStringList texts;
    for (const QString& line : t.LogLines())
        texts.append(line.section(QStringLiteral(" - "), 1));
    QCOMPARE(texts, QStringList({QStringLiteral("Course ID has not been specified."),
                                 QStringLiteral("Course ID has not been specified."),
                                 QStringLiteral("Course or Student ID has not been specified.")}));
}

void TestRegistry::sameIdInOtherCaseKeepsTheFirstForm()
{
    TestServices t;
    Registry registry;
    registry.LetCourseID(QStringLiteral("Intro"));
    registry.LetCourseID(QStringLiteral("INTRO"));
    QCOMPARE(registry.CourseID(), QStringLiteral("Intro"));
    registry.LetStudentID(QStringLiteral("ann"));
    registry.LetStudentID(QStringLiteral("ANN"));
    QCOMPARE(registry.StudentID(), QStringLiteral("ann"));
    registry.LetStudentID(QStringLiteral("bob"));
    QCOMPARE(registry.StudentID(), QStringLiteral("bob"));
}

void TestRegistry::addCourseRegistersOnce()
{
    TestServices t;
    Registry registry;
    QVERIFY(registry.AddCourse(QStringLiteral("C1"), QStringLiteral("Intro"),
                               QStringLiteral("/c/c1"), QStringLiteral("/c/c1/LabFiles"),
                               QStringLiteral("/c/c1/Answers")));
    QCOMPARE(registry.CourseID(), QStringLiteral("C1"));
    QCOMPARE(t.RegistryText(),
             QStringLiteral("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\C1]\n"
                            "\"Name\"=\"Intro\"\n\"CoursePath\"=\"/c/c1\"\n"
                            "\"LabPath\"=\"/c/c1/LabFiles\"\n\"AnswerPath\"=\"/c/c1/Answers\"\n"
                            "\"MultiUser\"=\"False\"\n"));
    const QString before = t.RegistryText();
    Registry other;
    QVERIFY(!other.AddCourse(QStringLiteral("c1"), QStringLiteral("Other"), QStringLiteral("/x"),
                             QStringLiteral("/y"), QStringLiteral("/z")));
    QCOMPARE(other.CourseID(), QString());
    QCOMPARE(t.RegistryText(), before);
    QVERIFY(other.SetCourseID(QStringLiteral("C1")));
    QCOMPARE(other.CourseName(), QStringLiteral("Intro"));
    QVERIFY(!other.SetCourseID(QStringLiteral("C2")));
    QCOMPARE(other.CourseID(), QString());
}

void TestRegistry::courseListIncludesFixedKeysWithoutNames()
{
    TestServices t;
    Registry registry;
    registry.AddCourse(QStringLiteral("C1"), QStringLiteral("Intro"), {}, {}, {});
    registry.AddStudent(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("/h/ann"));
    registry.LetPath(QStringLiteral("Writer"), QStringLiteral("/opt/writer"));
    registry.LetWavePath(QStringLiteral("/w"));
    QStringList ids;
    QStringList names;
    Registry reader;
    for (int n = 1;; ++n) {
        const QString id = reader.GetCourseID(n);
        if (id.isEmpty())
            break;
        ids.append(id);
        Registry named;
        named.LetCourseID(id);
        names.append(named.CourseName());
    }
    QCOMPARE(ids, QStringList({QStringLiteral("C1"), QStringLiteral("Platform Paths"),
                               QStringLiteral("Students"), QStringLiteral("Tutor 1.0")}));
    QCOMPARE(names, QStringList({QStringLiteral("Intro"), QString(), QString(), QString()}));
    QVERIFY(t.LogText().isEmpty());
}

void TestRegistry::addStudentRefusesATakenId()
{
    TestServices t;
    Registry registry;
    registry.LetCourseID(QStringLiteral("C1"));
    QVERIFY(registry.AddStudent(QStringLiteral("ann"), QStringLiteral("Ann Lee"),
                                QStringLiteral("/home/ann/Korilo/ann")));
    QVERIFY(registry.SetStudentID(QStringLiteral("ANN")));
    QCOMPARE(registry.StudentName(), QStringLiteral("Ann Lee"));
    QCOMPARE(registry.StudentPath(), QStringLiteral("/home/ann/Korilo/ann"));
    QVERIFY(!registry.AddStudent(QStringLiteral("Ann"), QStringLiteral("Another Ann"),
                                 QStringLiteral("/x")));
    QCOMPARE(registry.StudentID(), QString());
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList{QStringLiteral("Message|Korilo Workshop|Ann Lee is already using the "
                                        "student ID: Ann")});
    QVERIFY(!registry.SetStudentID(QStringLiteral("zed")));
    QCOMPARE(registry.StudentID(), QString());
}

void TestRegistry::studentsEnumerateAndDelete()
{
    TestServices t;
    Registry registry;
    registry.LetCourseID(QStringLiteral("C1"));
    QCOMPARE(registry.GetStudentID(1), QString()); // no roster yet
    registry.AddStudent(QStringLiteral("b"), QStringLiteral("Bea"), QStringLiteral("/b"));
    registry.AddStudent(QStringLiteral("Al"), QStringLiteral("Al"), QStringLiteral("/a"));
    QCOMPARE(registry.GetStudentID(1), QStringLiteral("Al"));
    QCOMPARE(registry.GetStudentID(2), QStringLiteral("b"));
    QCOMPARE(registry.GetStudentID(3), QString());
    QVERIFY(registry.DelStudent(QStringLiteral("AL")));
    QCOMPARE(registry.GetStudentID(1), QStringLiteral("b"));
    QVERIFY(!registry.DelStudent(QStringLiteral("nobody")));
    QVERIFY(t.LogLines().last().endsWith(QStringLiteral("RegDeleteKey() returned error code 2")));
}

void TestRegistry::deletingACourseKeepsItsStudents()
{
    TestServices t;
    Registry registry;
    registry.AddCourse(QStringLiteral("C1"), QStringLiteral("Intro"), {}, {}, {});
    registry.AddStudent(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("/a"));
    QVERIFY(registry.DelCourse(QStringLiteral("c1")));
    QVERIFY(!registry.SetCourseID(QStringLiteral("C1")));
    registry.LetCourseID(QStringLiteral("C1"));
    QCOMPARE(registry.GetStudentID(1), QStringLiteral("ann"));
}

void TestRegistry::failedKeyCreationIsNotASuccess()
{
    TestServices t;
    // A directory where the file should be: nothing can be written.
    QDir().mkpath(t.globals.RegistryPath);
    Registry registry;
    QVERIFY(!registry.AddCourse(QStringLiteral("C1"), QStringLiteral("Intro"), {}, {}, {}));
    registry.LetCourseID(QStringLiteral("C1"));
    QVERIFY(!registry.AddStudent(QStringLiteral("ann"), QStringLiteral("Ann"), {}));
    const QStringList log = t.LogLines();
    QCOMPARE(log.size(), 2);
    for (const QString& line : log)
        QVERIFY(line.endsWith(QStringLiteral("RegCreateKeyEx() returned error code 1012")));
}

void TestRegistry::idsThatCannotNameAKeyAreRefused_data()
{
    QTest::addColumn<QString>("courseID");
    QTest::addColumn<QString>("studentID");
    QTest::newRow("line break in a course ID")
        << QStringLiteral("C1]\n[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\C2")
        << QStringLiteral("ann");
    QTest::newRow("backslash in a course ID") << QStringLiteral("C1\\Sub") << QStringLiteral("ann");
    QTest::newRow("backslash in a student ID") << QStringLiteral("C1") << QStringLiteral("a\\b");
    QTest::newRow("tab in a student ID") << QStringLiteral("C1") << QStringLiteral("a\tb");
}

void TestRegistry::idsThatCannotNameAKeyAreRefused()
{
    TestServices t;
    QFETCH(QString, courseID);
    QFETCH(QString, studentID);
    Registry registry;
    const bool validCourse = courseID == QLatin1String("C1");
    QCOMPARE(registry.AddCourse(courseID, QStringLiteral("Intro"), {}, {}, {}), validCourse);
    registry.LetCourseID(courseID);
    QVERIFY(!registry.AddStudent(studentID, QStringLiteral("Ann"), {}));
    QVERIFY(
        t.LogLines().last().endsWith(QStringLiteral("RegCreateKeyEx() returned error code 87")));
    // Nothing was written that a reader could take for another key.
    Registry reader;
    QCOMPARE(reader.GetCourseID(1), validCourse ? QStringLiteral("C1") : QString());
    QVERIFY(!reader.SetCourseID(QStringLiteral("C2")));
    reader.LetCourseID(QStringLiteral("C1"));
    QCOMPARE(reader.GetStudentID(1), QString());
}

void TestRegistry::overlongValueIsReportedAndGivesTheDefault()
{
    TestServices t;
    Registry writer;
    writer.LetPath(QStringLiteral("Long"), QString(2000, QLatin1Char('p')));
    Registry registry;
    QCOMPARE(registry.Path(QStringLiteral("Long")), QStringLiteral("<no entry>"));
    QCOMPARE(t.LogLines().size(), 1);
    QVERIFY(t.LogLines().at(0).endsWith(
        QStringLiteral("DEBUG MESSAGE - RegQueryValue() returned error code 234")));
}

void TestRegistry::contextComesFromTheProgramState()
{
    TestServices t;
    t.globals.StartupCourseID = QStringLiteral("START");
    {
        Registry registry;
        QCOMPARE(registry.CourseID(), QStringLiteral("START"));
        QCOMPARE(registry.StudentID(), QString());
    }
    t.globals.CourseOpen = true;
    t.globals.OpenCourseID = QStringLiteral("OPEN");
    t.globals.StudentLoggedIn = true;
    t.globals.SignedInStudentID = QStringLiteral("ann");
    Registry registry;
    QCOMPARE(registry.CourseID(), QStringLiteral("OPEN"));
    QCOMPARE(registry.StudentID(), QStringLiteral("ann"));
}

void TestRegistry::passwordKeySetting()
{
    TestServices t;
    Registry registry;
    QCOMPARE(registry.PasswordKey(), QStringLiteral("Workshop"));
    t.WriteRegistry("REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\Tutor 1.0]\n"
                    "\"PasswordKey\"=\"Abcdefgh\"\n");
    QCOMPARE(registry.PasswordKey(), QStringLiteral("Abcdefgh"));
    t.WriteRegistry("REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\Tutor 1.0]\n"
                    "\"PasswordKey\"=\"bad key!\"\n");
    QCOMPARE(registry.PasswordKey(), QStringLiteral("Workshop"));
    QCOMPARE(t.LogLines().size(), 1);
}

QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_Registry.moc"

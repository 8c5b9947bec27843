// korilo-course register and unregister: the course key as the program keeps it, written to the
// registry file named on the command line.
#include "CourseCommandLine.h"
#include "common/RegistryFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString CourseKey = QStringLiteral("Software\\Merrow\\Korilo\\LINUXTXT");
const QString SampleCourse = QStringLiteral(KORILO_SAMPLE_COURSE);

struct Outcome
{
    int status = -1;
    QString out;
    QString err;
};

Outcome RunTool(const QStringList& arguments)
{
    Outcome outcome;
    QTextStream out(&outcome.out);
    QTextStream err(&outcome.err);
    outcome.status =
        CourseCommandLine::Run(QStringList{QStringLiteral("korilo-course")} + arguments, out, err);
    out.flush();
    err.flush();
    return outcome;
}

QString Value(const QString& registryPath, const QString& key, const QString& name)
{
    RegistryFile file(registryPath);
    QString value;
    if (file.QueryValue(key, name, value) != RegCode::Success)
        return QStringLiteral("<absent>");
    return value;
}

} // namespace

class tst_CourseRegistration : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void registerWritesTheCourseKey_data();
    void registerWritesTheCourseKey();
    void registerAgainUpdatesTheKey_data();
    void registerAgainUpdatesTheKey();
    void registerRefusesBothModes();
    void registerRefusesANonCourse();
    void unregisterRemovesTheKeyAndKeepsTheStudents_data();
    void unregisterRemovesTheKeyAndKeepsTheStudents();
    void unregisterOfAnUnknownCourseFails();

private:
    std::unique_ptr<QTemporaryDir> m_scratch;
    QString m_registry;
};

void tst_CourseRegistration::init()
{
    m_scratch = std::make_unique<QTemporaryDir>();
    QVERIFY(m_scratch->isValid());
    m_registry = m_scratch->filePath(QStringLiteral("registry.reg"));
}

void tst_CourseRegistration::registerWritesTheCourseKey_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("multiUser");
    QTest::addColumn<QString>("studentPath");

    QTest::newRow("defaults") << QStringList{} << QStringLiteral("False")
                              << QStringLiteral("<absent>");
    QTest::newRow("single-user") << QStringList{QStringLiteral("--single-user")}
                                 << QStringLiteral("False") << QStringLiteral("<absent>");
    QTest::newRow("multi-user, student directory")
        << QStringList{QStringLiteral("--multi-user"), QStringLiteral("--student-dir"),
                       QStringLiteral("/srv/korilo/students")}
        << QStringLiteral("True") << QStringLiteral("/srv/korilo/students");
}

void tst_CourseRegistration::registerWritesTheCourseKey()
{
    QFETCH(QStringList, options);
    QFETCH(QString, multiUser);
    QFETCH(QString, studentPath);

    const Outcome outcome =
        RunTool(QStringList{QStringLiteral("register"), QStringLiteral("--registry"), m_registry} +
                options + QStringList{SampleCourse});
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.out, QStringLiteral("registered LINUXTXT \"Text Files on the Linux "
                                         "Desktop\" at %1 in %2\n")
                              .arg(SampleCourse, m_registry));
    QCOMPARE(Value(m_registry, CourseKey, QStringLiteral("Name")),
             QStringLiteral("Text Files on the Linux Desktop"));
    QCOMPARE(Value(m_registry, CourseKey, QStringLiteral("CoursePath")), SampleCourse);
    QCOMPARE(Value(m_registry, CourseKey, QStringLiteral("LabPath")),
             SampleCourse + QStringLiteral("/LabFiles"));
    QCOMPARE(Value(m_registry, CourseKey, QStringLiteral("AnswerPath")),
             SampleCourse + QStringLiteral("/Answers"));
    QCOMPARE(Value(m_registry, CourseKey, QStringLiteral("MultiUser")), multiUser);
    QCOMPARE(Value(m_registry, CourseKey, QStringLiteral("DefaultStudentPath")), studentPath);
}

void tst_CourseRegistration::registerAgainUpdatesTheKey_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("multiUser");
    QTest::addColumn<QString>("studentPath");

    // Running the same command again turns nothing back: every value it does not name stays.
    QTest::newRow("nothing named") << QStringList{} << QStringLiteral("True")
                                   << QStringLiteral("/srv/students");
    QTest::newRow("--single-user")
        << QStringList{QStringLiteral("--single-user")} << QStringLiteral("False")
        << QStringLiteral("/srv/students");
    QTest::newRow("--multi-user") << QStringList{QStringLiteral("--multi-user")}
                                  << QStringLiteral("True") << QStringLiteral("/srv/students");
    QTest::newRow("--student-dir")
        << QStringList{QStringLiteral("--student-dir"), QStringLiteral("/home/class")}
        << QStringLiteral("True") << QStringLiteral("/home/class");
}

void tst_CourseRegistration::registerAgainUpdatesTheKey()
{
    QFETCH(QStringList, options);
    QFETCH(QString, multiUser);
    QFETCH(QString, studentPath);
    QFile file(m_registry);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\LINUXTXT]\n"
               "\"Name\"=\"Old name\"\n\"CoursePath\"=\"/old/place\"\n"
               "\"MultiUser\"=\"True\"\n\"Backdrop\"=\"False\"\n"
               "\"DefaultStudentPath\"=\"/srv/students\"\n");
    file.close();

    const Outcome outcome =
        RunTool(QStringList{QStringLiteral("register"), QStringLiteral("--registry"), m_registry} +
                options + QStringList{SampleCourse});
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.status, 0);
    QVERIFY2(outcome.out.startsWith(QStringLiteral("updated LINUXTXT ")), qPrintable(outcome.out));
    QCOMPARE(Value(m_registry, CourseKey, QStringLiteral("Name")),
             QStringLiteral("Text Files on the Linux Desktop"));
    QCOMPARE(Value(m_registry, CourseKey, QStringLiteral("CoursePath")), SampleCourse);
    QCOMPARE(Value(m_registry, CourseKey, QStringLiteral("MultiUser")), multiUser);
    QCOMPARE(Value(m_registry, CourseKey, QStringLiteral("DefaultStudentPath")), studentPath);
    // Settings the command does not own stay as the administrator left them.
    QCOMPARE(Value(m_registry, CourseKey, QStringLiteral("Backdrop")), QStringLiteral("False"));
}

void tst_CourseRegistration::registerRefusesBothModes()
{
    const Outcome outcome =
        RunTool({QStringLiteral("register"), QStringLiteral("--registry"), m_registry,
                 QStringLiteral("--multi-user"), QStringLiteral("--single-user"), SampleCourse});
    QCOMPARE(outcome.status, 2);
    QVERIFY(!QFile::exists(m_registry));
}

void tst_CourseRegistration::registerRefusesANonCourse()
{
    const QString empty = m_scratch->filePath(QStringLiteral("empty"));
    QVERIFY(QDir().mkpath(empty));
    const Outcome outcome =
        RunTool({QStringLiteral("register"), QStringLiteral("--registry"), m_registry, empty});
    QCOMPARE(outcome.status, 1);
    QCOMPARE(outcome.err, QStringLiteral("korilo-course register: not a compiled course directory "
                                         "(no readable Course.mdb): %1\n")
                              .arg(empty));
    QVERIFY(!QFile::exists(m_registry));
}

void tst_CourseRegistration::unregisterRemovesTheKeyAndKeepsTheStudents_data()
{
    QTest::addColumn<QString>("course");
    QTest::newRow("by ID") << QStringLiteral("linuxtxt");
    QTest::newRow("by directory") << SampleCourse;
}

void tst_CourseRegistration::unregisterRemovesTheKeyAndKeepsTheStudents()
{
    QFETCH(QString, course);
    QCOMPARE(RunTool({QStringLiteral("register"), QStringLiteral("--registry"), m_registry,
                      SampleCourse})
                 .status,
             0);
    const QString student = QStringLiteral("Software\\Merrow\\Korilo\\Students\\LINUXTXT\\ann");
    {
        RegistryFile file(m_registry);
        QCOMPARE(file.SetValue(student, QStringLiteral("Name"), QStringLiteral("Ann")),
                 RegCode::Success);
    }

    const Outcome outcome =
        RunTool({QStringLiteral("unregister"), QStringLiteral("--registry"), m_registry, course});
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.status, 0);
    QVERIFY2(outcome.out.startsWith(QStringLiteral("unregistered ")), qPrintable(outcome.out));
    RegistryFile file(m_registry);
    bool exists = true;
    QCOMPARE(file.KeyExists(CourseKey, exists), RegCode::Success);
    QVERIFY(!exists);
    QCOMPARE(Value(m_registry, student, QStringLiteral("Name")), QStringLiteral("Ann"));
}

void tst_CourseRegistration::unregisterOfAnUnknownCourseFails()
{
    const Outcome outcome = RunTool({QStringLiteral("unregister"), QStringLiteral("--registry"),
                                     m_registry, QStringLiteral("NOSUCH")});
    QCOMPARE(outcome.status, 1);
    QCOMPARE(outcome.err, QStringLiteral("korilo-course unregister: NOSUCH is not registered in "
                                         "%1\n")
                              .arg(m_registry));
}

QTEST_GUILESS_MAIN(tst_CourseRegistration)
#include "tst_CourseRegistration.moc"

#include "RecordingUser.h"
#include "StudentDirectory.h"
#include "TestServices.h"
#include "students/Registry.h"

#include <QTest>

// The student directory tool reads what korilon's registry store writes. The tool shares no code
// with korilon; only this test links both.
class TestRollbookReadsKorilon : public QObject
{
    Q_OBJECT

private slots:
    void listsWhatKorilonRegistered();
};

void TestRollbookReadsKorilon::listsWhatKorilonRegistered()
{
    TestServices t;
    {
        Registry registry;
        QVERIFY(registry.AddCourse(QStringLiteral("C1"), QStringLiteral("Intro \"Basics\""),
                                   QStringLiteral("/srv/c1"), QStringLiteral("/srv/c1/LabFiles"),
                                   QStringLiteral("/srv/c1/Answers")));
        QVERIFY(registry.AddStudent(QStringLiteral("zed"), QStringLiteral("Zed Ray"),
                                    QStringLiteral("/home/zed\\Korilo")));
        QVERIFY(registry.AddStudent(QStringLiteral("Ann"), QStringLiteral("Ann Lee"),
                                    QStringLiteral("/home/ann/Korilo/ann")));
        registry.LetApplicationPath(QStringLiteral("/opt/korilo"));
    }
    RecordingUser user;
    StudentDirectory directory(t.globals.RegistryPath, user, user);
    directory.activate();
    QCOMPARE(directory.courseLines(), QStringList{QStringLiteral("Intro \"Basics\"")});
    directory.clickCourse(0);
    QCOMPARE(directory.studentLines(), QStringList({QStringLiteral("Ann"), QStringLiteral("zed")}));
    directory.clickStudent(1);
    QCOMPARE(user.shown.size(), 1);
    QCOMPARE(user.shown.at(0).caption, QStringLiteral("Student Info [zed]"));
    QCOMPARE(user.shown.at(0).firstText, QStringLiteral("Zed Ray"));
    QCOMPARE(user.shown.at(0).secondLabel, QStringLiteral("Student Directory [Intro \"Basics\"]:"));
    QCOMPARE(user.shown.at(0).secondText, QStringLiteral("/home/zed\\Korilo"));
    directory.clickPicture();
    QCOMPARE(user.shown.size(), 2);
    QCOMPARE(user.shown.at(1).secondText, QStringLiteral("/opt/korilo"));
    QVERIFY(user.warnings.isEmpty());
}

QTEST_MAIN(TestRollbookReadsKorilon)
#include "tst_rollbookreadskorilon.moc"

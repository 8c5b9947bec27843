#include "TestServices.h"
#include "students/DBLocate.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The "Locate File" form on the offscreen platform.
class TestDBLocate : public QObject
{
    Q_OBJECT

private slots:
    void showsPromptAndSelectsTheProposal();
    void okHandsBackWhatWasTyped();
    void cancelHandsBackNothing();
    void browsePicksTheDirectoryOfAFile();
};

void TestDBLocate::showsPromptAndSelectsTheProposal()
{
    TestServices t;
    DBLocate dialog(QStringLiteral("/srv/course"), QStringLiteral("Course.mdb"),
                    QStringLiteral("a course database"), 1098);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Locate File"));
    QCOMPARE(dialog.size(), QSize(318, 130));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("Prompt"))->text(),
             QStringLiteral("Please provide the location of a course database."));
    auto* location = dialog.findChild<QLineEdit*>(QStringLiteral("Location"));
    QCOMPARE(location->text(), QStringLiteral("/srv/course"));
    QCOMPARE(location->selectedText(), QStringLiteral("/srv/course"));
    QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("OK"))->isDefault());
    QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("Browse"))->text(),
             QStringLiteral("&Browse..."));
    QCOMPARE(dialog.HelpContext(), 1098);
}

void TestDBLocate::okHandsBackWhatWasTyped()
{
    TestServices t;
    DBLocate dialog(QStringLiteral("/a"), QStringLiteral("stop.wav"), QStringLiteral("sounds"), 0);
    dialog.show();
    auto* location = dialog.findChild<QLineEdit*>(QStringLiteral("Location"));
    location->clear();
    QTest::keyClicks(location, QStringLiteral("not/even/checked"));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Location(), QStringLiteral("not/even/checked"));
}

void TestDBLocate::cancelHandsBackNothing()
{
    TestServices t;
    DBLocate dialog(QStringLiteral("/a"), QStringLiteral("stop.wav"), QStringLiteral("sounds"), 0);
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestDBLocate::browsePicksTheDirectoryOfAFile()
{
    TestServices t;
    DBLocate dialog(QStringLiteral("/usr/share"), QStringLiteral("stop.wav"),
                    QStringLiteral("sounds"), 0);
    dialog.show();
    auto* browse = dialog.findChild<QPushButton*>(QStringLiteral("Browse"));
    auto* location = dialog.findChild<QLineEdit*>(QStringLiteral("Location"));
    t.dialogs.AnswerFile(QStringLiteral("/opt/korilo/Waves/stop.wav"));
    QTest::mouseClick(browse, Qt::LeftButton);
    QCOMPARE(location->text(), QStringLiteral("/opt/korilo/Waves"));
    t.dialogs.AnswerFile(std::nullopt);
    QTest::mouseClick(browse, Qt::LeftButton);
    QCOMPARE(location->text(), QStringLiteral("/opt/korilo/Waves"));
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList({QStringLiteral("File|1|Browse|All Files (*.*)|*.*|Wave File "
                                         "(*.wav)|*.wav|2|stop.wav|/usr/share"),
                          QStringLiteral("File|1|Browse|All Files (*.*)|*.*|Wave File "
                                         "(*.wav)|*.wav|2|stop.wav|/opt/korilo/Waves")}));
}

QTEST_MAIN(TestDBLocate)
#include "tst_DBLocate.moc"

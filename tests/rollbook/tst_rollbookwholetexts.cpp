#include "DirectoryWindow.h"
#include "InfoWindow.h"
#include "RecordingUser.h"
#include "RegistryFixture.h"
#include "StudentDirectory.h"
#include "WholeTexts.h"

#include <QApplication>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A course and a student under the longest names the main program registers (a course's name
// holds 100 characters, a student's 30).
const QByteArray registry =
    "REGEDIT4\n\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\LINUXTXT]\n"
    "\"Name\"=\"Editing configuration files with a plain text editor and keeping a backup copy "
    "of every file before\"\n\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\Students\\LINUXTXT\\annlee12]\n"
    "\"Name\"=\"Annelise Lee-Montgomery Smith\"\n";

} // namespace

// The student directory tool's windows with the longest texts they show, at the default font and
// with it enlarged: no label or button cuts its text off.
class RollbookWholeTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void everyTextShowsWhole_data();
    void everyTextShowsWhole();
};

void RollbookWholeTextsTest::everyTextShowsWhole_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<double>("scale");
    for (const QString& window : {u"directory"_s, u"directory with a course picked"_s,
                                  u"student info"_s, u"program info"_s}) {
        for (int percent : {100, 125, 150})
            QTest::addRow("%s at %d %%", qPrintable(window), percent) << window << percent / 100.0;
    }
}

void RollbookWholeTextsTest::everyTextShowsWhole()
{
    QFETCH(QString, window);
    QFETCH(double, scale);
    const ScaledFont font(scale);
    RegistryFixture file;
    QVERIFY(file.write(registry));
    RecordingUser user;
    StudentDirectory directory(file.path(), user, user);
    std::unique_ptr<QWidget> shown;
    if (window.endsWith(u"info"_s)) {
        // What the directory hands the window when a student or the picture is clicked.
        directory.activate();
        if (window == u"student info"_s) {
            directory.clickCourse(0);
            directory.clickStudent(0);
        } else {
            directory.clickPicture();
        }
        QVERIFY(!user.shown.isEmpty());
        auto info = std::make_unique<InfoWindow>();
        info->setContent(user.shown.last());
        shown = std::move(info);
    } else {
        shown = std::make_unique<DirectoryWindow>(directory);
        directory.activate();
        if (window == u"directory with a course picked"_s) {
            directory.clickCourse(0);
            QVERIFY(!directory.studentLines().isEmpty());
        }
    }
    shown->show();
    QApplication::processEvents();
    const QStringList cut = CutTexts(*shown);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

QTEST_MAIN(RollbookWholeTextsTest)
#include "tst_rollbookwholetexts.moc"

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
    void keysAndNamesServeEveryStudent_data();
    void keysAndNamesServeEveryStudent();
};

namespace {

const QStringList windows = {u"directory"_s, u"directory with a course picked"_s, u"student info"_s,
                             u"program info"_s};

// One of the tool's windows as the directory shows it, over the registry file.
std::unique_ptr<QWidget> showWindow(const QString& window, StudentDirectory& directory,
                                    RecordingUser& user)
{
    if (window.endsWith(u"info"_s)) {
        // What the directory hands the window when a student or the picture is clicked.
        directory.activate();
        if (window == u"student info"_s) {
            directory.clickCourse(0);
            directory.clickStudent(0);
        } else {
            directory.clickPicture();
        }
        if (user.shown.isEmpty())
            return nullptr;
        auto info = std::make_unique<InfoWindow>();
        info->setContent(user.shown.last());
        return info;
    }
    auto shown = std::make_unique<DirectoryWindow>(directory);
    directory.activate();
    if (window == u"directory with a course picked"_s)
        directory.clickCourse(0);
    return shown;
}

} // namespace

void RollbookWholeTextsTest::everyTextShowsWhole_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<double>("scale");
    for (const QString& window : windows) {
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
    std::unique_ptr<QWidget> shown = showWindow(window, directory, user);
    QVERIFY(shown);
    if (window == u"directory with a course picked"_s)
        QVERIFY(!directory.studentLines().isEmpty());
    shown->show();
    QApplication::processEvents();
    const QStringList cut = CutTexts(*shown);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

void RollbookWholeTextsTest::keysAndNamesServeEveryStudent_data()
{
    QTest::addColumn<QString>("window");
    for (const QString& window : windows)
        QTest::newRow(qPrintable(window)) << window;
}

// Access keys of a window are its own and lead somewhere; every control that takes the focus
// has a name a screen reader can read.
void RollbookWholeTextsTest::keysAndNamesServeEveryStudent()
{
    QFETCH(QString, window);
    RegistryFixture file;
    QVERIFY(file.write(registry));
    RecordingUser user;
    StudentDirectory directory(file.path(), user, user);
    std::unique_ptr<QWidget> shown = showWindow(window, directory, user);
    QVERIFY(shown);
    shown->show();
    QApplication::processEvents();
    const QStringList faults = AccessKeyFaults(*shown) + UnnamedControls(*shown);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(RollbookWholeTextsTest)
#include "tst_rollbookwholetexts.moc"

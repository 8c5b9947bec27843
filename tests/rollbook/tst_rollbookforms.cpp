#include "DirectoryWindow.h"
#include "InfoContent.h"
#include "InfoWindow.h"
#include "ProductPicture.h"
#include "RecordingUser.h"
#include "RegistryFixture.h"
#include "StudentDirectory.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QByteArray registry =
    "REGEDIT4\n\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\C1]\n\"Name\"=\"Intro Course\"\n\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\Students\\C1\\ann]\n\"Name\"=\"Ann Lee\"\n";

template <typename Widget> Widget* child(const QWidget& parent, const char* name)
{
    return parent.findChild<Widget*>(QLatin1String(name));
}

// Runs the clicks the window hands on to the directory after the list's own event handling.
void deliverQueuedClicks()
{
    QCoreApplication::sendPostedEvents();
}

} // namespace

class RollbookFormsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void mainWindowHasItsFixedSizeAndCaption();
    void menuOffersClassProgressAndExit();
    void classProgressOpensForTheSelectedCourse();
    void classProgressWithoutCourseAsksForOne();
    void exitClosesTheWindow();
    void mainWindowPlacesItsControls_data();
    void mainWindowPlacesItsControls();
    void mainWindowShowsTitlesAndHints();
    void courseClickListsStudentsAndTurnsTheHintOn();
    void studentClickOpensTheInfoAndClearsSelections();
    void pictureClickOpensTheInfo();
    void pictureOpensTheInfoByKeys_data();
    void pictureOpensTheInfoByKeys();
    void pictureIsDrawn();
    void infoWindowPlacesItsControls_data();
    void infoWindowPlacesItsControls();
    void infoWindowShowsItsContent();
    void infoWindowOkHasTheFocusAndCloses();

private:
    std::unique_ptr<RegistryFixture> m_registry;
    std::unique_ptr<RecordingUser> m_user;
    std::unique_ptr<StudentDirectory> m_directory;
    std::unique_ptr<DirectoryWindow> m_window;
};

void RollbookFormsTest::init()
{
    m_window.reset();
    m_directory.reset();
    m_registry = std::make_unique<RegistryFixture>();
    QVERIFY(m_registry->write(registry));
    m_user = std::make_unique<RecordingUser>();
    m_directory = std::make_unique<StudentDirectory>(m_registry->path(), *m_user, *m_user);
    m_directory->setClassProgressPresenter(m_user.get());
    m_window = std::make_unique<DirectoryWindow>(*m_directory);
    m_directory->activate();
}

// The controls fill a client area of 446 x 242; the menu bar sits above it, outside the client
// area.
void RollbookFormsTest::mainWindowHasItsFixedSizeAndCaption()
{
    QCOMPARE(m_window->windowTitle(), u"Korilo Student Directory"_s);
    const QWidget* clientArea = m_window->findChild<QWidget*>(u"clientArea"_s);
    QVERIFY(clientArea);
    QCOMPARE(clientArea->size(), QSize(446, 242));
    const QMenuBar* menuBar = m_window->findChild<QMenuBar*>();
    QVERIFY(menuBar);
    QCOMPARE(clientArea->pos(), QPoint(0, menuBar->height()));
    QCOMPARE(m_window->size(), QSize(446, 242 + menuBar->height()));
    QCOMPARE(m_window->minimumSize(), m_window->size());
    QCOMPARE(m_window->maximumSize(), m_window->size());
    const Qt::WindowFlags flags = m_window->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
}

void RollbookFormsTest::menuOffersClassProgressAndExit()
{
    const QMenuBar* menuBar = m_window->findChild<QMenuBar*>();
    QCOMPARE(menuBar->actions().size(), 1);
    QCOMPARE(menuBar->actions().first()->text(), u"&Course"_s);
    QStringList items;
    for (const QAction* action : menuBar->actions().first()->menu()->actions())
        items.append(action->isSeparator() ? u"-"_s : action->text());
    QCOMPARE(items, (QStringList{u"Class &Progress..."_s, u"Import &Roster..."_s,
                                 u"Give &Syllabus..."_s, u"-"_s, u"E&xit"_s}));
    auto* progress = m_window->findChild<QAction*>(u"classProgressAction"_s);
    QCOMPARE(progress->shortcut(), QKeySequence(u"Ctrl+P"_s));
    // The course list's context menu offers it on the line clicked.
    const auto* courses = child<QListWidget>(*m_window, "courseList");
    QCOMPARE(courses->contextMenuPolicy(), Qt::ActionsContextMenu);
    QVERIFY(courses->actions().contains(progress));
    QVERIFY(courses->actions().contains(m_window->findChild<QAction*>(u"importRosterAction"_s)));
    QVERIFY(courses->actions().contains(m_window->findChild<QAction*>(u"giveSyllabusAction"_s)));
}

void RollbookFormsTest::classProgressOpensForTheSelectedCourse()
{
    auto* courses = child<QListWidget>(*m_window, "courseList");
    courses->setCurrentRow(0);
    deliverQueuedClicks();

    m_window->findChild<QAction*>(u"classProgressAction"_s)->trigger();
    deliverQueuedClicks();

    QCOMPARE(m_user->transcript, QStringList{u"class progress: C1"_s});
    // Closing it leaves the lists as the information window does: read again, nothing selected.
    QVERIFY(courses->selectedItems().isEmpty());
    QCOMPARE(courses->item(0)->text(), u"Intro Course"_s);
}

void RollbookFormsTest::classProgressWithoutCourseAsksForOne()
{
    m_window->findChild<QAction*>(u"classProgressAction"_s)->trigger();
    deliverQueuedClicks();

    QCOMPARE(m_user->transcript, QStringList{u"warning: Please select a course first."_s});
}

void RollbookFormsTest::exitClosesTheWindow()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->findChild<QAction*>(u"exitAction"_s)->trigger();
    QVERIFY(!m_window->isVisible());
}

void RollbookFormsTest::mainWindowPlacesItsControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("picture") << u"picture"_s << QRect(0, 0, 260, 102);
    QTest::newRow("course group") << u"courseGroup"_s << QRect(0, 102, 257, 139);
    QTest::newRow("student group") << u"studentGroup"_s << QRect(260, 0, 185, 241);
}

void RollbookFormsTest::mainWindowPlacesItsControls()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);

    const QWidget* control = m_window->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
}

void RollbookFormsTest::mainWindowShowsTitlesAndHints()
{
    QCOMPARE(child<QGroupBox>(*m_window, "courseGroup")->title(), u"Select a Course:"_s);
    QCOMPARE(child<QGroupBox>(*m_window, "studentGroup")->title(), u"Registered Students (IDs):"_s);
    QCOMPARE(child<ProductPicture>(*m_window, "picture")->toolTip(), u"Click on Image for Info"_s);
    QCOMPARE(child<QGroupBox>(*m_window, "courseGroup")->toolTip(),
             u"Click on Course for Students List"_s);
    QVERIFY(child<QGroupBox>(*m_window, "studentGroup")->toolTip().isEmpty());
    QCOMPARE(child<QListWidget>(*m_window, "courseList")->item(0)->text(), u"Intro Course"_s);
}

void RollbookFormsTest::courseClickListsStudentsAndTurnsTheHintOn()
{
    auto* courses = child<QListWidget>(*m_window, "courseList");
    auto* students = child<QListWidget>(*m_window, "studentList");

    courses->setCurrentRow(0);
    deliverQueuedClicks();

    QCOMPARE(students->count(), 1);
    QCOMPARE(students->item(0)->text(), u"ann"_s);
    QCOMPARE(child<QGroupBox>(*m_window, "studentGroup")->toolTip(),
             u"Click on Student ID for Info"_s);
    QVERIFY(m_user->transcript.isEmpty());
}

void RollbookFormsTest::studentClickOpensTheInfoAndClearsSelections()
{
    auto* courses = child<QListWidget>(*m_window, "courseList");
    auto* students = child<QListWidget>(*m_window, "studentList");
    courses->setCurrentRow(0);
    deliverQueuedClicks();

    students->setCurrentRow(0);
    deliverQueuedClicks();

    QCOMPARE(m_user->transcript, QStringList{u"info: Student Info [ann]"_s});
    QVERIFY(courses->selectedItems().isEmpty());
    QVERIFY(students->selectedItems().isEmpty());
    QCOMPARE(students->count(), 1);
}

void RollbookFormsTest::pictureClickOpensTheInfo()
{
    m_window->show();
    QTest::mouseClick(child<ProductPicture>(*m_window, "picture"), Qt::LeftButton);
    deliverQueuedClicks();

    QCOMPARE(m_user->shown.size(), qsizetype(1));
    QCOMPARE(m_user->shown.first().caption, u"Korilo Info"_s);
}

void RollbookFormsTest::pictureOpensTheInfoByKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Enter") << int(Qt::Key_Return);
}

// The picture takes the focus, is named for a screen reader, and a key presses it.
void RollbookFormsTest::pictureOpensTheInfoByKeys()
{
    QFETCH(int, key);
    m_window->show();
    auto* picture = child<ProductPicture>(*m_window, "picture");
    QCOMPARE(picture->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(picture->accessibleName(), u"Korilo Info"_s);
    QTest::keyClick(picture, Qt::Key(key));
    deliverQueuedClicks();
    QCOMPARE(m_user->shown.size(), qsizetype(1));
    QCOMPARE(m_user->shown.first().caption, u"Korilo Info"_s);
}

void RollbookFormsTest::pictureIsDrawn()
{
    const QImage picture = child<ProductPicture>(*m_window, "picture")->grab().toImage();
    QCOMPARE(picture.size(), QSize(260, 102) * picture.devicePixelRatio());
    QVERIFY(picture.pixel(2, 2) != picture.pixel(picture.width() / 4, picture.height() / 2));
}

void RollbookFormsTest::infoWindowPlacesItsControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QSize>("size");

    const QSize anySize;
    QTest::newRow("first label") << u"firstLabel"_s << QPoint(5, 0) << anySize;
    QTest::newRow("first field") << u"firstField"_s << QPoint(25, 16) << QSize(288, 21);
    QTest::newRow("second label") << u"secondLabel"_s << QPoint(5, 47) << anySize;
    QTest::newRow("second field") << u"secondField"_s << QPoint(25, 63) << QSize(376, 21);
    QTest::newRow("ok button") << u"okButton"_s << QPoint(342, 15) << QSize(59, 25);
}

void RollbookFormsTest::infoWindowPlacesItsControls()
{
    QFETCH(QString, name);
    QFETCH(QPoint, position);
    QFETCH(QSize, size);

    const InfoWindow window;
    QCOMPARE(window.size(), QSize(414, 87));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    const QWidget* control = window.findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->pos(), position);
    if (size.isValid())
        QCOMPARE(control->size(), size);
}

void RollbookFormsTest::infoWindowShowsItsContent()
{
    InfoWindow window;
    window.setContent({u"Student Info [ann]"_s, u"Full Name:"_s, u"Ann Lee"_s,
                       u"Student Directory [Intro Course]:"_s, u"/home/ann"_s});

    QCOMPARE(window.windowTitle(), u"Student Info [ann]"_s);
    QCOMPARE(child<QLabel>(window, "firstLabel")->text(), u"Full Name:"_s);
    QCOMPARE(child<QLabel>(window, "secondLabel")->text(), u"Student Directory [Intro Course]:"_s);
    QCOMPARE(child<QLineEdit>(window, "firstField")->text(), u"Ann Lee"_s);
    QCOMPARE(child<QLineEdit>(window, "secondField")->text(), u"/home/ann"_s);
    QVERIFY(child<QLineEdit>(window, "firstField")->isReadOnly());
    QVERIFY(child<QLineEdit>(window, "secondField")->isReadOnly());
}

void RollbookFormsTest::infoWindowOkHasTheFocusAndCloses()
{
    InfoWindow window;
    auto* ok = child<QPushButton>(window, "okButton");
    QCOMPARE(ok->text(), u"&Ok"_s);
    QCOMPARE(window.focusWidget(), ok);

    window.show();
    QTest::mouseClick(ok, Qt::LeftButton);

    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(RollbookFormsTest)
#include "tst_rollbookforms.moc"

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
    void mainWindowPlacesItsControls_data();
    void mainWindowPlacesItsControls();
    void mainWindowShowsTitlesAndHints();
    void courseClickListsStudentsAndTurnsTheHintOn();
    void studentClickOpensTheInfoAndClearsSelections();
    void pictureClickOpensTheInfo();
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
    m_window = std::make_unique<DirectoryWindow>(*m_directory);
    m_directory->activate();
}

void RollbookFormsTest::mainWindowHasItsFixedSizeAndCaption()
{
    QCOMPARE(m_window->windowTitle(), u"Korilo Student Directory"_s);
    QCOMPARE(m_window->size(), QSize(446, 242));
    QCOMPARE(m_window->minimumSize(), QSize(446, 242));
    QCOMPARE(m_window->maximumSize(), QSize(446, 242));
    const Qt::WindowFlags flags = m_window->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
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

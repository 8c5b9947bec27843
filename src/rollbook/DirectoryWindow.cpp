#include "DirectoryWindow.h"

#include "StudentDirectory.h"
#include "ui_DirectoryWindow.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString studentHint = u"Click on Student ID for Info"_s;

QStringList lineTexts(const QListWidget& list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts.append(list.item(row)->text());
    return texts;
}

int selectedRow(const QListWidget& list)
{
    const QList<QListWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.row(selected.first());
}

// Shows the lines and selection the logic holds without reporting them back as user clicks.
void showLines(QListWidget& list, const QStringList& lines, int selected)
{
    const QSignalBlocker blocker(list);
    if (lineTexts(list) != lines) {
        list.clear();
        list.addItems(lines);
    }
    if (selected >= 0 && selected < list.count()) {
        list.setCurrentRow(selected);
    } else {
        list.setCurrentRow(-1);
        list.clearSelection();
    }
}

} // namespace

DirectoryWindow::DirectoryWindow(StudentDirectory& directory, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::DirectoryWindow>()), m_directory(directory)
{
    // The controls fill a client area of 446 x 242 logical pixels; the menu bar sits above it,
    // outside the client area as on the desktops this layout comes from. Qt scales logical
    // pixels by the screen's device-pixel ratio.
    auto* clientArea = new QWidget(this);
    m_ui->setupUi(clientArea);
    clientArea->setObjectName(u"clientArea"_s);
    clientArea->setFixedSize(446, 242);
    setWindowTitle(clientArea->windowTitle());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(createMenuBar());
    layout->addWidget(clientArea);
    // A fixed single border with only the system menu and the minimise box.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    layout->activate();
    connectSignals();
    render();
}

DirectoryWindow::~DirectoryWindow() = default;

// Clicks reach the logic once the list has finished its own event handling, so a modal window
// the click opens does not interrupt the list's mouse handling.
void DirectoryWindow::connectSignals()
{
    connect(&m_directory, &StudentDirectory::changed, this, &DirectoryWindow::render);
    connect(m_ui->courseList, &QListWidget::itemSelectionChanged, this,
            &DirectoryWindow::forwardCourseSelection, Qt::QueuedConnection);
    connect(m_ui->studentList, &QListWidget::itemSelectionChanged, this,
            &DirectoryWindow::forwardStudentSelection, Qt::QueuedConnection);
    connect(m_ui->picture, &ProductPicture::clicked, &m_directory, &StudentDirectory::clickPicture,
            Qt::QueuedConnection);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                m_directory.applicationActivityChanged(state == Qt::ApplicationActive);
            });
}

// Course > Class Progress... opens the class progress of the selected course; the course list's
// context menu offers it too, on the line clicked.
QMenuBar* DirectoryWindow::createMenuBar()
{
    auto* menuBar = new QMenuBar(this);
    QMenu* course = menuBar->addMenu(u"&Course"_s);
    QAction* progress = course->addAction(u"Class &Progress..."_s);
    progress->setObjectName(u"classProgressAction"_s);
    progress->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(progress, &QAction::triggered, this, &DirectoryWindow::forwardClassProgress,
            Qt::QueuedConnection);
    QAction* roster = course->addAction(u"Import &Roster..."_s);
    roster->setObjectName(u"importRosterAction"_s);
    connect(roster, &QAction::triggered, &m_directory, &StudentDirectory::openRosterImport,
            Qt::QueuedConnection);
    QAction* syllabus = course->addAction(u"Give &Syllabus..."_s);
    syllabus->setObjectName(u"giveSyllabusAction"_s);
    connect(syllabus, &QAction::triggered, &m_directory, &StudentDirectory::openGiveSyllabus,
            Qt::QueuedConnection);
    course->addSeparator();
    QAction* exit = course->addAction(u"E&xit"_s);
    exit->setObjectName(u"exitAction"_s);
    exit->setShortcut(QKeySequence::Quit);
    connect(exit, &QAction::triggered, this, &QWidget::close);
    m_ui->courseList->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_ui->courseList->addAction(progress);
    m_ui->courseList->addAction(roster);
    m_ui->courseList->addAction(syllabus);
    return menuBar;
}

void DirectoryWindow::render()
{
    showLines(*m_ui->courseList, m_directory.courseLines(), m_directory.selectedCourseRow());
    showLines(*m_ui->studentList, m_directory.studentLines(), m_directory.selectedStudentRow());
    m_ui->studentGroup->setToolTip(m_directory.studentHintShown() ? studentHint : QString());
}

void DirectoryWindow::forwardCourseSelection()
{
    m_directory.clickCourse(selectedRow(*m_ui->courseList));
}

// Runs after the click that chose the menu item has been handled, like the list clicks, so a
// course picked by the context menu's right click is the selected one.
void DirectoryWindow::forwardClassProgress()
{
    m_directory.openClassProgress();
}

void DirectoryWindow::forwardStudentSelection()
{
    m_directory.clickStudent(selectedRow(*m_ui->studentList));
}

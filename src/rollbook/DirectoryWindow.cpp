#include "DirectoryWindow.h"

#include "StudentDirectory.h"
#include "ui_DirectoryWindow.h"

#include <QApplication>
#include <QSignalBlocker>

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
    m_ui->setupUi(this);
    // A fixed single border with only the system menu and the minimise box. Sizes are logical
    // pixels; Qt scales them by the screen's device-pixel ratio.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(446, 242);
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

void DirectoryWindow::forwardStudentSelection()
{
    m_directory.clickStudent(selectedRow(*m_ui->studentList));
}

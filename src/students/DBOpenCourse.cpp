#include "students/DBOpenCourse.h"

#include "common/HelpContexts.h"
#include "common/TextFit.h"
#include "ui_DBOpenCourse.h"

#include <QApplication>

DBOpenCourse::DBOpenCourse(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DBOpenCourse>())
{
    m_ui->setupUi(this);
    // F1 opens the guide's section on this window.
    setProperty("helpContext", HelpContexts::GettingStarted);
    setFixedSize(size());
    connect(m_ui->OK, &QPushButton::clicked, this, &DBOpenCourse::Ok);
    connect(m_ui->Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->Locate, &QPushButton::clicked, this, &DBOpenCourse::LocateCourse);
    connect(m_ui->Courses, &QListWidget::currentRowChanged, this,
            [this](int row) { m_chooser.Select(row); });
    connect(m_ui->Courses, &QListWidget::itemDoubleClicked, this, &DBOpenCourse::Ok);
    m_loaded = m_chooser.FillCourses();
    ShowCourses();
    TextFit::KeepTextsFitted(*this);
}

DBOpenCourse::~DBOpenCourse() = default;

void DBOpenCourse::ShowCourses()
{
    const QSignalBlocker blocker(m_ui->Courses);
    m_ui->Courses->clear();
    for (const CourseChooser::Entry& entry : m_chooser.Entries())
        m_ui->Courses->addItem(entry.name);
    m_ui->Courses->setCurrentRow(m_chooser.Selected());
}

void DBOpenCourse::Ok()
{
    switch (m_chooser.OkClicked()) {
    case CourseChooser::Outcome::Beep:
        QApplication::beep();
        break;
    case CourseChooser::Outcome::Stay:
        ShowCourses();
        break;
    case CourseChooser::Outcome::Accept:
        accept();
        break;
    }
}

void DBOpenCourse::LocateCourse()
{
    m_chooser.LocateClicked();
    ShowCourses();
}

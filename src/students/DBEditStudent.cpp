#include "students/DBEditStudent.h"

#include "common/HelpContexts.h"
#include "common/TextFit.h"
#include "ui_DBEditStudent.h"

DBEditStudent::DBEditStudent(StudentSignIn& signIn, const QString& studentID,
                             const QString& fullName, const QString& firstName,
                             const QString& directory, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DBEditStudent>()),
      m_entry(signIn, studentID, fullName, firstName, directory)
{
    m_ui->setupUi(this);
    // F1 opens the guide's section on this window.
    setProperty("helpContext", HelpContexts::StudentInfo);
    setFixedSize(size());
    m_ui->StudentID->setText(studentID);
    m_ui->FullName->setText(fullName);
    m_ui->FirstName->setText(firstName);
    m_ui->Directory->setText(directory);
    m_ui->SetPassword->setEnabled(m_entry.SetPasswordEnabled());
    connect(m_ui->Browse, &QPushButton::clicked, this, [this] {
        m_entry.Directory = m_ui->Directory->text();
        if (m_entry.Browse())
            m_ui->Directory->setText(m_entry.Directory);
    });
    connect(m_ui->SetPassword, &QPushButton::clicked, this, [this] { m_entry.SetPassword(); });
    connect(m_ui->OK, &QPushButton::clicked, this, &DBEditStudent::Accept);
    connect(m_ui->Cancel, &QPushButton::clicked, this, &QDialog::reject);
    TextFit::KeepTextsFitted(*this);
}

DBEditStudent::~DBEditStudent() = default;

void DBEditStudent::Accept()
{
    m_entry.FullName = m_ui->FullName->text();
    m_entry.FirstName = m_ui->FirstName->text();
    m_entry.Directory = m_ui->Directory->text();
    if (m_entry.Accept())
        accept();
    else
        m_ui->Directory->setFocus(Qt::OtherFocusReason);
}

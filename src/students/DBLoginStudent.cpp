#include "students/DBLoginStudent.h"

#include "common/HelpContexts.h"
#include "common/TextFit.h"
#include "ui_DBLoginStudent.h"

DBLoginStudent::DBLoginStudent(const QString& proposedID, QWidget* parent)
    : LoginDialog(proposedID, parent), m_ui(std::make_unique<Ui::DBLoginStudent>())
{
    m_ui->setupUi(this);
    // F1 opens the guide's section on this window.
    setProperty("helpContext", HelpContexts::SigningIn);
    Attach(m_ui->StudentID, m_ui->Password, m_ui->OK, m_ui->Cancel);
    TextFit::KeepTextsFitted(*this);
}

DBLoginStudent::~DBLoginStudent() = default;

#include "students/DBNewPassword.h"

#include "common/HelpContexts.h"
#include "common/StarMask.h"
#include "common/TextFit.h"
#include "students/PasswordEntry.h"
#include "ui_DBNewPassword.h"

DBNewPassword::DBNewPassword(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DBNewPassword>())
{
    m_ui->setupUi(this);
    // F1 opens the guide's section on this window.
    setProperty("helpContext", HelpContexts::SigningIn);
    setFixedSize(size());
    for (QLineEdit* box : {m_ui->Password, m_ui->RetypePassword}) {
        UseStarMask(*box);
        box->setMaxLength(PasswordEntry::MaxLength);
    }
    connect(m_ui->OK, &QPushButton::clicked, this, &DBNewPassword::Accept);
    connect(m_ui->Cancel, &QPushButton::clicked, this, &QDialog::reject);
    TextFit::KeepTextsFitted(*this);
}

DBNewPassword::~DBNewPassword() = default;

void DBNewPassword::Accept()
{
    if (PasswordEntry::Accept(m_ui->Password->text(), m_ui->RetypePassword->text(), m_sePassword)) {
        accept();
        return;
    }
    m_ui->Password->clear();
    m_ui->RetypePassword->clear();
    m_ui->Password->setFocus(Qt::OtherFocusReason);
}

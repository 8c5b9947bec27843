#include "students/DBLocate.h"

#include "common/Services.h"
#include "common/TextFit.h"
#include "students/LocateRules.h"
#include "ui_DBLocate.h"

DBLocate::DBLocate(const QString& location, const QString& fileName, const QString& description,
                   int helpContext, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DBLocate>()), m_fileName(fileName),
      m_helpContext(helpContext > 0 ? helpContext : 0)
{
    m_ui->setupUi(this);
    setFixedSize(size());
    m_ui->Prompt->setText(
        LocatePrompt(description, OpticalMountOf(location), appGlobals().CourseName));
    m_ui->Location->setText(location);
    m_ui->Location->setAccessibleName(m_ui->Prompt->text());
    m_ui->Location->selectAll();
    m_ui->Location->setFocus();
    connect(m_ui->OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->Browse, &QPushButton::clicked, this, &DBLocate::Browse);
    TextFit::KeepTextsFitted(*this);
}

DBLocate::~DBLocate() = default;

QString DBLocate::Location() const
{
    return m_ui->Location->text();
}

void DBLocate::Browse()
{
    QString dir = m_ui->Location->text();
    if (appDialogs().BrowseDirectory(m_fileName, dir, LocateBrowseFilter(m_fileName)))
        m_ui->Location->setText(dir);
}

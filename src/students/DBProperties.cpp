#include "students/DBProperties.h"

#include "common/HelpContexts.h"
#include "common/TextFit.h"
#include "students/PreferencesEntry.h"
#include "ui_DBProperties.h"

DBProperties::DBProperties(PreferencesEntry& entry, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DBProperties>()), m_entry(entry)
{
    m_ui->setupUi(this);
    // F1 opens the guide's section on this window.
    setProperty("helpContext", HelpContexts::Preferences);
    setFixedSize(size());
    ShowEntry();
    connect(m_ui->OK, &QPushButton::clicked, this, &DBProperties::Accept);
    connect(m_ui->Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->StudentInfo, &QPushButton::clicked, this, [this] { m_entry.StudentInfo(); });
    connect(m_ui->PathInfo, &QPushButton::clicked, this, [this] { m_entry.PathInfo(); });
    TextFit::KeepTextsFitted(*this);
}

DBProperties::~DBProperties() = default;

void DBProperties::ShowEntry()
{
    m_ui->MultiUser->setChecked(m_entry.MultiUser);
    m_ui->Verbose->setChecked(m_entry.Verbose);
    m_ui->Terse->setChecked(!m_entry.Verbose);
    m_ui->Automated->setChecked(m_entry.AutoLaunch);
    m_ui->Manual->setChecked(!m_entry.AutoLaunch);
    m_ui->PreTest->setChecked(m_entry.PreTest);
    m_ui->Labs->setChecked(m_entry.Labs);
    m_ui->PostTest->setChecked(m_entry.PostTest);
    m_ui->Results->setChecked(m_entry.Results);
    m_ui->AutoSave->setChecked(m_entry.AutoSave);
    m_ui->CleanupLabs->setChecked(m_entry.CleanupLabs);
    m_ui->UseBackdrop->setChecked(m_entry.UseBackdrop);
    m_ui->PassingScore->setText(m_entry.PassingScore);
}

void DBProperties::ReadEntry()
{
    m_entry.MultiUser = m_ui->MultiUser->isChecked();
    m_entry.Verbose = m_ui->Verbose->isChecked();
    m_entry.AutoLaunch = m_ui->Automated->isChecked();
    m_entry.PreTest = m_ui->PreTest->isChecked();
    m_entry.Labs = m_ui->Labs->isChecked();
    m_entry.PostTest = m_ui->PostTest->isChecked();
    m_entry.Results = m_ui->Results->isChecked();
    m_entry.AutoSave = m_ui->AutoSave->isChecked();
    m_entry.CleanupLabs = m_ui->CleanupLabs->isChecked();
    m_entry.UseBackdrop = m_ui->UseBackdrop->isChecked();
    m_entry.PassingScore = m_ui->PassingScore->text();
}

void DBProperties::Accept()
{
    ReadEntry();
    // A score out of range is never changed behind the student's back: the box keeps it.
    if (!m_entry.CheckPassingScore()) {
        m_ui->PassingScore->setFocus(Qt::OtherFocusReason);
        m_ui->PassingScore->selectAll();
        return;
    }
    hide();
    m_entry.Accept();
    m_ui->PassingScore->setText(m_entry.PassingScore);
    accept();
}

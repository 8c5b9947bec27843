#include "students/DBRoster.h"

#include "common/HelpContexts.h"
#include "common/TextFit.h"
#include "ui_DBRoster.h"

#include <QApplication>

DBRoster::DBRoster(StudentSignIn& signIn, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DBRoster>()),
      m_roster(signIn, [] { QApplication::beep(); })
{
    m_ui->setupUi(this);
    // F1 opens the guide's section on this window.
    setProperty("helpContext", HelpContexts::StudentRoster);
    setFixedSize(size());
    m_roster.Fill();
    ShowEntries();
    connect(m_ui->Students, &QListWidget::currentRowChanged, this,
            [this](int row) { m_roster.Select(row); });
    connect(m_ui->Done, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->Login, &QPushButton::clicked, this, [this] { Run(&StudentRoster::Login); });
    connect(m_ui->Edit, &QPushButton::clicked, this, [this] { Run(&StudentRoster::Edit); });
    connect(m_ui->New, &QPushButton::clicked, this, [this] { Run(&StudentRoster::New); });
    connect(m_ui->Delete, &QPushButton::clicked, this, [this] { Run(&StudentRoster::Delete); });
    TextFit::KeepTextsFitted(*this);
}

DBRoster::~DBRoster() = default;

void DBRoster::Run(void (StudentRoster::*action)())
{
    (m_roster.*action)();
    ShowEntries();
}

void DBRoster::ShowEntries()
{
    const QSignalBlocker quiet(m_ui->Students);
    m_ui->Students->clear();
    for (const RosterEntry& entry : m_roster.Entries())
        m_ui->Students->addItem(entry.name);
    m_ui->Students->setCurrentRow(m_roster.Selected());
}

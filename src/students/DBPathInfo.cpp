#include "students/DBPathInfo.h"

#include "common/HelpContexts.h"
#include "common/TextFit.h"
#include "students/PathInfoEntry.h"
#include "ui_DBPathInfo.h"

DBPathInfo::DBPathInfo(PathInfoEntry& entry, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DBPathInfo>()), m_entry(entry)
{
    m_ui->setupUi(this);
    // F1 opens the guide's section on this window.
    setProperty("helpContext", HelpContexts::PathInfo);
    setFixedSize(size());
    m_ui->CourseFrame->setTitle(m_entry.CourseName());
    m_directories = {m_ui->Directory0, m_ui->Directory1, m_ui->Directory2, m_ui->Directory3};
    const std::array<QPushButton*, 4> browse = {m_ui->Browse0, m_ui->Browse1, m_ui->Browse2,
                                                m_ui->Browse3};
    for (int box = 0; box < PathInfoEntry::BoxCount; ++box) {
        m_directories[box]->setText(m_entry.Directory(box));
        connect(browse[box], &QPushButton::clicked, this, [this, box] { Browse(box); });
    }
    connect(m_ui->OK, &QPushButton::clicked, this, &DBPathInfo::Accept);
    connect(m_ui->Cancel, &QPushButton::clicked, this, &QDialog::reject);
    TextFit::KeepTextsFitted(*this);
}

DBPathInfo::~DBPathInfo() = default;

void DBPathInfo::ReadEntry()
{
    for (int box = 0; box < PathInfoEntry::BoxCount; ++box)
        m_entry.SetDirectory(box, m_directories[box]->text());
}

void DBPathInfo::Browse(int box)
{
    ReadEntry();
    if (m_entry.Browse(box))
        m_directories[box]->setText(m_entry.Directory(box));
}

void DBPathInfo::Accept()
{
    ReadEntry();
    if (m_entry.Accept())
        accept();
    else if (m_entry.FocusBox() >= 0)
        m_directories[m_entry.FocusBox()]->setFocus(Qt::OtherFocusReason);
}

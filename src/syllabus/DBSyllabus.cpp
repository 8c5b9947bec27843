#include "syllabus/DBSyllabus.h"

#include "common/HelpContexts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

DBSyllabus::DBSyllabus(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Syllabus"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* listLabel = new QLabel(QStringLiteral("Syllabi:"), this);
    m_syllabi = new QListWidget(this);
    listLabel->setBuddy(m_syllabi);
    m_syllabi->setAccessibleName(QStringLiteral("Syllabi"));
    connect(m_syllabi, &QListWidget::currentRowChanged, this, &DBSyllabus::SelectionChanged);
    auto* frame = new QGroupBox(QStringLiteral("Current Syllabus"), this);
    m_current = new QLabel(frame);
    m_current->setTextFormat(Qt::PlainText);
    (new QVBoxLayout(frame))->addWidget(m_current);

    auto* done = new QPushButton(QStringLiteral("Done"), this);
    done->setDefault(true);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    m_buttons.append(done);
    AddButton(QStringLiteral("&Make Current"), &SyllabusEntry::MakeCurrent);
    AddButton(QStringLiteral("&View"), &SyllabusEntry::View);
    AddButton(QStringLiteral("&Edit"), &SyllabusEntry::Edit);
    AddButton(QStringLiteral("&New"), &SyllabusEntry::New);
    AddButton(QStringLiteral("&Delete"), &SyllabusEntry::Delete);
    AddButton(QStringLiteral("&Import"), &SyllabusEntry::Import);
    AddButton(QStringLiteral("E&xport"), &SyllabusEntry::Export);

    auto* left = new QVBoxLayout;
    left->addWidget(listLabel);
    left->addWidget(m_syllabi, 1);
    left->addWidget(frame);
    auto* right = new QVBoxLayout;
    for (QPushButton* button : m_buttons)
        right->addWidget(button);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    resize(420, 320);
}

DBSyllabus::~DBSyllabus() = default;

bool DBSyllabus::LoadForm()
{
    if (!m_entry.Load())
        return false;
    ShowEntry();
    return true;
}

int DBSyllabus::HelpContext() const
{
    return HelpContexts::SyllabusWindow;
}

QPushButton* DBSyllabus::Button(const QString& caption) const
{
    for (QPushButton* button : m_buttons) {
        if (button->text() == caption)
            return button;
    }
    return nullptr;
}

QPushButton* DBSyllabus::AddButton(const QString& caption, void (SyllabusEntry::*command)())
{
    auto* button = new QPushButton(caption, this);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, command] { Run(command); });
    m_buttons.append(button);
    return button;
}

void DBSyllabus::Run(void (SyllabusEntry::*command)())
{
    (m_entry.*command)();
    ShowEntry();
}

void DBSyllabus::ShowEntry()
{
    m_showing = true;
    m_syllabi->clear();
    for (const SyllabusEntry::Row& row : m_entry.Rows()) {
        auto* line = new QListWidgetItem(row.name, m_syllabi);
        line->setData(Qt::UserRole, row.id);
    }
    m_syllabi->setCurrentRow(m_entry.Selected());
    m_current->setText(m_entry.CurrentName());
    m_showing = false;
    SelectionChanged();
}

void DBSyllabus::SelectionChanged()
{
    if (m_showing)
        return;
    // However the line was chosen (mouse, any key, the program), Edit and Delete follow it.
    m_entry.Select(m_syllabi->currentRow());
    const bool canChange = m_entry.CanChange();
    Button(QStringLiteral("&Edit"))->setEnabled(canChange);
    Button(QStringLiteral("&Delete"))->setEnabled(canChange);
}

#include "tutor/DBLabCheck.h"

#include "common/HelpContexts.h"
#include "common/ProgramColours.h"
#include "common/TextFit.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int MaxColumnWidth = 420;
constexpr int MinListWidth = 640;
} // namespace

DBLabCheck::DBLabCheck(const QString& taskName, const QList<LabCheckResult>& results,
                       QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DBLabCheck"));
    setWindowTitle(QStringLiteral("Lab Check"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* heading = new QLabel(QStringLiteral("The checks of the lab \"") + taskName +
                                   QStringLiteral("\" found something still to do:"),
                               this);
    heading->setObjectName(QStringLiteral("Message"));
    heading->setWordWrap(true);
    m_list = new QTreeWidget(this);
    m_list->setHeaderLabels(
        {QStringLiteral("Check"), QStringLiteral("Result"), QStringLiteral("Reason")});
    m_list->setRootIsDecorated(false);
    m_list->setWordWrap(true);
    m_list->setAccessibleName(QStringLiteral("Lab checks"));
    m_list->setAccessibleDescription(
        QStringLiteral("Each check of the lab, passed or failed, and why"));
    const bool dark = m_list->palette().color(QPalette::Base).lightness() < 128;
    using namespace ProgramColours;
    for (const LabCheckResult& result : results) {
        auto* row = new QTreeWidgetItem(
            m_list, {result.check.Description(),
                     result.outcome.passed ? QStringLiteral("passed") : QStringLiteral("failed"),
                     result.ShownReason()});
        const ColourPair& pair = result.outcome.passed ? (dark ? LabPassedDark : LabPassedLight)
                                                       : (dark ? LabFailedDark : LabFailedLight);
        row->setForeground(1, QColor(pair.text.red, pair.text.green, pair.text.blue));
    }
    // Long reasons are cut at a column's edge, whole in their tool tips; the window stays within
    // a small screen.
    int width = 0;
    for (int column = 0; column < 3; ++column) {
        m_list->resizeColumnToContents(column);
        m_list->setColumnWidth(column, std::min(m_list->columnWidth(column), MaxColumnWidth));
        width += m_list->columnWidth(column);
    }
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = m_list->topLevelItem(row);
        for (int column = 0; column < 3; ++column)
            item->setToolTip(column, item->text(column));
    }
    m_list->setMinimumWidth(std::max(MinListWidth, width + 24));
    auto* buttons = new QDialogButtonBox(this);
    AddButton(LabCheckChoice::BackToLab, QStringLiteral("&Back to the Lab"));
    AddButton(LabCheckChoice::DoneAnyway, QStringLiteral("Mark As &Done Anyway"));
    AddButton(LabCheckChoice::ShowSolution, QStringLiteral("Show Lab &Solution"));
    for (const auto& [choice, button] : m_buttons)
        buttons->addButton(button, QDialogButtonBox::ActionRole);
    m_buttons.front().second->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    TextFit::KeepTextsFitted(*this);
}

void DBLabCheck::AddButton(LabCheckChoice choice, const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    connect(button, &QPushButton::clicked, this, [this, choice] {
        m_choice = choice;
        accept();
    });
    m_buttons.append({choice, button});
}

QPushButton* DBLabCheck::Button(LabCheckChoice choice) const
{
    for (const auto& [each, button] : m_buttons) {
        if (each == choice)
            return button;
    }
    return nullptr;
}

int DBLabCheck::HelpContext() const
{
    // The lab belongs to the tutor session, whose topic tells what the window's choices do.
    return HelpContexts::BarTutor;
}

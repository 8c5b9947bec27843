#include "ItemAnalysisWindow.h"

#include "ClassExport.h"
#include "ExportChooser.h"
#include "Warnings.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

enum Column {
    TaskColumn,
    QuestionColumn,
    TextColumn,
    StudentsColumn,
    PreCorrectColumn,
    PostCorrectColumn,
    SureWrongColumn,
    SkippedColumn,
};

constexpr int SortRole = Qt::UserRole;
constexpr qlonglong NoShare = -1;
constexpr int MaxTextColumnWidth = 360;
constexpr int HeadingPadding = 24;
constexpr int CellPadding = 14;
constexpr int MaxTreeWidth = 1400;

// Sorts numbers as numbers (a missing share before every share), text without letter case.
class ItemRow : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QVariant mine = data(column, SortRole);
        const QVariant theirs = other.data(column, SortRole);
        if (mine.typeId() == QMetaType::LongLong && theirs.typeId() == QMetaType::LongLong)
            return mine.toLongLong() < theirs.toLongLong();
        return mine.toString().compare(theirs.toString(), Qt::CaseInsensitive) < 0;
    }
};

void setNumber(QTreeWidgetItem& item, int column, const QString& text, qlonglong key)
{
    item.setText(column, text);
    item.setData(column, SortRole, key);
    item.setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
}

void setShare(QTreeWidgetItem& item, int column, const std::optional<int>& share)
{
    setNumber(item, column, ItemAnalysis::shareText(share), share ? qlonglong(*share) : NoShare);
    // A blank cell is read as what it means.
    if (!share)
        item.setData(column, Qt::AccessibleTextRole, u"no answers"_s);
}

} // namespace

ItemAnalysisWindow::ItemAnalysisWindow(ItemAnalysisReport report, Warnings& warnings,
                                       ExportChooser& chooser, QWidget* parent)
    : QDialog(parent), m_report(std::move(report)), m_warnings(warnings), m_chooser(chooser)
{
    setObjectName(u"ItemAnalysisWindow"_s);
    setWindowTitle(u"Item Analysis ["_s + m_report.courseName + u']');
    setModal(true);
    m_tree = new QTreeWidget(this);
    m_tree->setAccessibleName(u"Item analysis"_s);
    m_tree->setObjectName(u"itemTree"_s);
    m_tree->setRootIsDecorated(false);
    m_tree->setAlternatingRowColors(true);
    m_tree->setUniformRowHeights(true);
    m_tree->setToolTip(u"Click on a column heading to sort"_s);
    QStringList labels = ItemAnalysis::headings();
    for (QString& label : labels)
        label.replace(u' ', u'\n');
    labels[TextColumn] = u"Question Text"_s;
    m_tree->setHeaderLabels(labels);
    m_tree->header()->setDefaultAlignment(Qt::AlignCenter);
    m_summary = new QLabel(this);
    m_summary->setObjectName(u"summaryLabel"_s);
    auto* exportButton = new QPushButton(u"&Export..."_s, this);
    exportButton->setObjectName(u"exportButton"_s);
    exportButton->setAutoDefault(false);
    auto* closeButton = new QPushButton(u"&Close"_s, this);
    closeButton->setObjectName(u"closeButton"_s);
    closeButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_summary);
    buttons->addStretch();
    buttons->addWidget(exportButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree);
    layout->addLayout(buttons);
    connect(exportButton, &QPushButton::clicked, this, &ItemAnalysisWindow::exportCsv);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    fill();
    resize(std::max(minimumSizeHint().width(), 900), 460);
}

void ItemAnalysisWindow::fill()
{
    m_tree->setSortingEnabled(false);
    m_tree->clear();
    qlonglong order = 0;
    for (const ItemStatistics& item : std::as_const(m_report.items)) {
        auto* row = new ItemRow(m_tree);
        setNumber(*row, TaskColumn, QString::number(item.taskNumber), order);
        row->setToolTip(TaskColumn, item.taskName);
        setNumber(*row, QuestionColumn, QString::number(item.questionNumber),
                  qlonglong(item.questionNumber));
        row->setText(TextColumn, item.question);
        row->setData(TextColumn, SortRole, item.question);
        row->setToolTip(TextColumn, item.question);
        setNumber(*row, StudentsColumn, QString::number(item.students), item.students);
        setShare(*row, PreCorrectColumn, item.preCorrectShare());
        setShare(*row, PostCorrectColumn, item.postCorrectShare());
        setShare(*row, SureWrongColumn, item.sureWrongShare());
        setShare(*row, SkippedColumn, item.skippedShare());
        ++order;
    }
    m_tree->setSortingEnabled(true);
    m_tree->sortByColumn(TaskColumn, Qt::AscendingOrder);
    fitColumns();
    m_summary->setText(QString::number(m_report.items.size()) + u" questions, "_s +
                       QString::number(m_report.journalsRead) + u" journals read"_s);
}

// Each column as wide as its heading's longest line (with room for the sort arrow) or its widest
// cell; the question texts are cut at a width that leaves the figures in sight, their whole text
// in the tool tip.
void ItemAnalysisWindow::fitColumns()
{
    const QFontMetrics cellMetrics(m_tree->font());
    const QFontMetrics headingMetrics(m_tree->header()->font());
    int total = 0;
    for (int column = 0; column < m_tree->columnCount(); ++column) {
        int width = 0;
        for (const QString& line : m_tree->headerItem()->text(column).split(u'\n'))
            width = std::max(width, headingMetrics.horizontalAdvance(line) + HeadingPadding);
        for (int row = 0; row < m_tree->topLevelItemCount(); ++row)
            width = std::max(
                width, cellMetrics.horizontalAdvance(m_tree->topLevelItem(row)->text(column)) +
                           CellPadding);
        // The header's own measure leaves room for the sort arrow beside a short heading.
        width = std::max(width, m_tree->header()->sectionSizeHint(column) + CellPadding);
        if (column == TextColumn)
            width = std::min(width, MaxTextColumnWidth);
        m_tree->setColumnWidth(column, width);
        total += width;
    }
    m_tree->setMinimumWidth(
        std::min(total + 4 + m_tree->verticalScrollBar()->sizeHint().width(), MaxTreeWidth));
}

void ItemAnalysisWindow::exportCsv()
{
    const std::optional<ExportTarget> target =
        m_chooser.choose(m_report.courseId + u"-items.csv"_s);
    if (!target)
        return;
    const std::optional<QString> failure =
        ClassExport::writeFile(target->path, ItemAnalysis::csv(m_report));
    if (failure) {
        m_warnings.warn(u"The export file cannot be written:\n\n"_s + target->path + u'\n' +
                        *failure);
        return;
    }
    m_summary->setText(m_summary->text() + u". Exported to "_s + target->path + u'.');
}

#include "ClassProgressWindow.h"

#include "ClassProgressReport.h"
#include "ExportChooser.h"
#include "ItemAnalysisWindow.h"
#include "PrintedReport.h"
#include "RollbookColours.h"
#include "Warnings.h"
#include "ui_ClassProgressWindow.h"

#include <QApplication>
#include <QHeaderView>
#include <QPrintDialog>
#include <QPrinter>

using namespace Qt::StringLiterals;

namespace {

// The status text says what went wrong; the colour only draws the eye, readable on the list's own
// light or dark background.
QColor unreadJournalColour(const QPalette& palette)
{
    const bool dark = palette.color(QPalette::Base).lightness() < 128;
    const RollbookRgb rgb =
        dark ? RollbookColours::UnreadJournalDark.text : RollbookColours::UnreadJournalLight.text;
    return QColor(rgb.red, rgb.green, rgb.blue);
}

enum Column {
    StudentColumn,
    NameColumn,
    JournalColumn,
    TasksColumn,
    SkippedColumn,
    PreAnsweredColumn,
    PreCorrectColumn,
    PreSureColumn,
    AnsweredColumn,
    CorrectColumn,
    SureColumn,
    ScoreColumn,
    LastDoneColumn,
    LabsCheckedColumn,
    LabsPassedColumn,
};

const QStringList headings = {u"Student"_s,
                              u"Name"_s,
                              u"Journal"_s,
                              u"Tasks Done"_s,
                              u"Tasks\nSkipped"_s,
                              u"Pretest\nAnswered"_s,
                              u"Pretest\nCorrect"_s,
                              u"Pretest\nSure"_s,
                              u"Post-test\nAnswered"_s,
                              u"Post-test\nCorrect"_s,
                              u"Post-test\nSure"_s,
                              u"Score"_s,
                              u"Last Task Done"_s,
                              u"Labs\nChecked"_s,
                              u"Labs\nPassed"_s};

constexpr int SortRole = Qt::UserRole;
constexpr int StudentRowRole = Qt::UserRole + 1;
constexpr int OpenedRole = Qt::UserRole + 2;
constexpr int MinNameColumnWidth = 140;
// Room beside a heading's longest line (margins, sort arrow) and beside a cell's text.
constexpr int HeadingPadding = 24;
constexpr int CellPadding = 14;
constexpr int MaxNameColumnWidth = 340;
// Rows without figures sort before every real figure.
constexpr qlonglong NoFigure = -1;

// A row that sorts by the value each cell keeps for sorting: numbers as numbers (a date as its
// moment), text without letter case.
class ProgressItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QVariant mine = data(column, SortRole);
        const QVariant theirs = other.data(column, SortRole);
        const bool mineNumeric = mine.typeId() == QMetaType::LongLong;
        const bool theirsNumeric = theirs.typeId() == QMetaType::LongLong;
        if (mineNumeric && theirsNumeric)
            return mine.toLongLong() < theirs.toLongLong();
        if (mineNumeric != theirsNumeric)
            return mineNumeric;
        return mine.toString().compare(theirs.toString(), Qt::CaseInsensitive) < 0;
    }
};

void setCell(QTreeWidgetItem& item, int column, const QString& text, const QVariant& sortKey)
{
    item.setText(column, text);
    item.setData(column, SortRole, sortKey);
}

void setNumber(QTreeWidgetItem& item, int column, int value)
{
    setCell(item, column, QString::number(value), qlonglong(value));
    item.setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
}

void setFigures(QTreeWidgetItem& item, const ProgressCounts& counts)
{
    setCell(item, TasksColumn,
            QString::number(counts.tasksDone) + u" of "_s + QString::number(counts.tasks),
            qlonglong(counts.tasksDone));
    item.setTextAlignment(TasksColumn, Qt::AlignRight | Qt::AlignVCenter);
    setNumber(item, SkippedColumn, counts.tasksSkipped);
    setNumber(item, PreAnsweredColumn, counts.preAnswered);
    setNumber(item, PreCorrectColumn, counts.preCorrect);
    setNumber(item, PreSureColumn, counts.preSure);
    setNumber(item, AnsweredColumn, counts.answered);
    setNumber(item, CorrectColumn, counts.correct);
    setNumber(item, SureColumn, counts.sure);
    setNumber(item, ScoreColumn, counts.score);
    const QDateTime& last = counts.lastTaskDone;
    setCell(item, LastDoneColumn, last.isValid() ? last.toString(u"yyyy-MM-dd hh:mm"_s) : QString(),
            last.isValid() ? last.toMSecsSinceEpoch() : NoFigure);
    setNumber(item, LabsCheckedColumn, counts.labsChecked);
    setNumber(item, LabsPassedColumn, counts.labsPassed);
}

void setNoFigures(QTreeWidgetItem& item)
{
    for (int column = TasksColumn; column <= LabsPassedColumn; ++column)
        item.setData(column, SortRole, NoFigure);
}

QTreeWidgetItem* branchItem(QTreeWidgetItem& parent, const ProgressBranch& branch)
{
    auto* item = new ProgressItem(&parent);
    setCell(*item, StudentColumn, branch.name, qlonglong(branch.number));
    setCell(*item, NameColumn, QString(), QString());
    setCell(*item, JournalColumn, QString(), QString());
    setFigures(*item, branch.counts);
    return item;
}

// The wait cursor for as long as the journals are read.
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

ClassProgressWindow::ClassProgressWindow(ClassProgressReport& report, Warnings& warnings,
                                         ExportChooser& chooser, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::ClassProgressWindow>()), m_report(report),
      m_warnings(warnings), m_chooser(chooser)
{
    m_ui->setupUi(this);
    QTreeWidget& tree = *m_ui->progressTree;
    tree.setColumnCount(int(headings.size()));
    tree.setHeaderLabels(headings);
    tree.header()->setDefaultAlignment(Qt::AlignCenter);
    tree.sortByColumn(StudentColumn, Qt::AscendingOrder);
    connect(&tree, &QTreeWidget::itemExpanded, this, &ClassProgressWindow::openStudent);
    connect(m_ui->refreshButton, &QPushButton::clicked, this, &ClassProgressWindow::refresh);
    connect(m_ui->exportButton, &QPushButton::clicked, this, &ClassProgressWindow::exportReport);
    connect(m_ui->itemsButton, &QPushButton::clicked, this, &ClassProgressWindow::openItemAnalysis);
    connect(m_ui->printButton, &QPushButton::clicked, this, &ClassProgressWindow::printReport);
    m_printer = [this](const QString& html) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(u"Class Report"_s);
        printer.setPageOrientation(QPageLayout::Landscape);
        QPrintDialog dialog(&printer, this);
        dialog.setWindowTitle(u"Print Class Report"_s);
        if (dialog.exec() == QDialog::Accepted)
            PrintedReport::print(html, printer);
    };
    showReport();
}

ClassProgressWindow::~ClassProgressWindow() = default;

void ClassProgressWindow::refresh()
{
    {
        const BusyCursor busy;
        m_report.refresh();
    }
    showReport();
}

void ClassProgressWindow::showReport()
{
    setWindowTitle(u"Class Progress ["_s + m_report.report().courseName + u']');
    QTreeWidget& tree = *m_ui->progressTree;
    // Rows go in unsorted; sorting once afterwards keeps the user's chosen column and order.
    tree.setSortingEnabled(false);
    tree.clear();
    const QList<StudentProgress>& students = m_report.report().students;
    for (qsizetype row = 0; row < students.size(); ++row)
        addStudentRow(students[row], row);
    tree.setSortingEnabled(true);
    fitColumns();
    // Goal and skill names appear under the student IDs once a student is opened.
    tree.setColumnWidth(StudentColumn,
                        std::max(tree.columnWidth(StudentColumn), MinNameColumnWidth));
    m_ui->summaryLabel->setText(m_report.summaryText());
}

// Each column as wide as its heading's longest line or its widest cell, so that all of them fit
// beside each other; the header's own measure leaves room for a sort arrow in every column.
void ClassProgressWindow::fitColumns()
{
    QTreeWidget& tree = *m_ui->progressTree;
    const QFontMetrics cellMetrics(tree.font());
    const QFontMetrics headingMetrics(tree.header()->font());
    for (int column = 0; column < tree.columnCount(); ++column) {
        int width = 0;
        for (const QString& line : headings[column].split(u'\n'))
            width = std::max(width, headingMetrics.horizontalAdvance(line) + HeadingPadding);
        for (int row = 0; row < tree.topLevelItemCount(); ++row) {
            const QString text = tree.topLevelItem(row)->text(column);
            width = std::max(width, cellMetrics.horizontalAdvance(text) + CellPadding);
        }
        tree.setColumnWidth(column, width);
    }
}

void ClassProgressWindow::addStudentRow(const StudentProgress& student, qsizetype row)
{
    auto* item = new ProgressItem(m_ui->progressTree);
    setCell(*item, StudentColumn, student.studentId, qlonglong(row));
    setCell(*item, NameColumn, student.name, student.name);
    item->setData(StudentColumn, StudentRowRole, qlonglong(row));
    const JournalSummary& journal = student.journal;
    setCell(*item, JournalColumn, journalStatusText(journal.status), qlonglong(journal.status));
    if (journal.status == JournalStatus::Read) {
        setFigures(*item, journal.counts);
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        item->setToolTip(JournalColumn, student.journalPath);
    } else {
        setNoFigures(*item);
        item->setToolTip(JournalColumn, journal.problem);
        item->setForeground(JournalColumn, unreadJournalColour(palette()));
    }
}

// A student's goals and skills are read when the row is first opened, not with the report.
void ClassProgressWindow::openStudent(QTreeWidgetItem* item)
{
    if (!item || item->parent() || item->data(StudentColumn, OpenedRole).toBool())
        return;
    item->setData(StudentColumn, OpenedRole, true);
    JournalDetails details;
    {
        const BusyCursor busy;
        details = m_report.details(item->data(StudentColumn, StudentRowRole).toLongLong());
    }
    addBranches(*item, details);
    // Goal and skill names share the first column with the student IDs; very long names are
    // cut rather than pushing the figures out of sight.
    QTreeWidget& tree = *m_ui->progressTree;
    const int before = tree.columnWidth(StudentColumn);
    tree.resizeColumnToContents(StudentColumn);
    const int wanted = std::min(tree.columnWidth(StudentColumn), MaxNameColumnWidth);
    tree.setColumnWidth(StudentColumn, std::max(before, wanted));
}

void ClassProgressWindow::addBranches(QTreeWidgetItem& studentItem, const JournalDetails& details)
{
    if (details.status != JournalStatus::Read) {
        auto* problem = new ProgressItem(&studentItem);
        problem->setText(StudentColumn,
                         journalStatusText(details.status) + u": "_s + details.problem);
        problem->setFirstColumnSpanned(true);
        return;
    }
    for (const ProgressBranch& goal : details.goals) {
        QTreeWidgetItem* goalItem = branchItem(studentItem, goal);
        for (const ProgressBranch& skill : goal.children)
            branchItem(*goalItem, skill);
    }
    if (details.goals.isEmpty())
        studentItem.setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

void ClassProgressWindow::exportReport()
{
    const std::optional<ExportTarget> target =
        m_chooser.choose(m_report.report().courseId + u"-progress"_s);
    if (!target)
        return;
    std::optional<QString> failure;
    QStringList dropped;
    {
        const BusyCursor busy;
        failure = m_report.exportTo(target->path, target->format, &dropped);
    }
    if (failure) {
        m_warnings.warn(u"The export file cannot be written:\n\n"_s + target->path + u'\n' +
                        *failure);
        return;
    }
    m_ui->summaryLabel->setText(m_report.summaryText() + u". Exported to "_s + target->path + u'.');
    // The statements of these students are not in the file: the instructor is to know.
    if (!dropped.isEmpty())
        m_warnings.warn(u"The export file holds no statements for these students, whose "
                        u"journals could not be read:\n\n"_s +
                        dropped.join(u'\n'));
}

void ClassProgressWindow::openItemAnalysis()
{
    ItemAnalysisReport items;
    {
        const BusyCursor busy;
        items = m_report.itemAnalysis();
    }
    ItemAnalysisWindow window(std::move(items), m_warnings, m_chooser, this);
    window.exec();
}

void ClassProgressWindow::printReport()
{
    QString html;
    {
        const BusyCursor busy;
        html = m_report.printableReport(QDateTime::currentDateTime());
    }
    if (m_printer)
        m_printer(html);
}

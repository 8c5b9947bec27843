#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class ClassProgressReport;
class ExportChooser;
class QTreeWidgetItem;
class Warnings;
struct JournalDetails;
struct StudentProgress;

namespace Ui {
class ClassProgressWindow;
}

// The Class Progress window: one row per registered student of a course with their figures,
// sortable by any column; a student's row opens to their goals and skills. Refresh reads the
// journals again; Export... writes the table as CSV or the finished tasks as xAPI statements;
// Item Analysis... shows how the class answered each question; Print... prints the class report.
class ClassProgressWindow : public QDialog
{
    Q_OBJECT

public:
    ClassProgressWindow(ClassProgressReport& report, Warnings& warnings, ExportChooser& chooser,
                        QWidget* parent = nullptr);
    ~ClassProgressWindow() override;

    // Reads the registry and the journals again and shows them.
    void refresh();
    void exportReport();
    void openItemAnalysis();
    void printReport();

    // Where Print... sends the report's HTML; by default the system's print dialog.
    using Printer = std::function<void(const QString& html)>;
    void setPrinter(Printer printer) { m_printer = std::move(printer); }

private:
    void showReport();
    void fitColumns();
    void addStudentRow(const StudentProgress& student, qsizetype row);
    void openStudent(QTreeWidgetItem* item);
    void addBranches(QTreeWidgetItem& studentItem, const JournalDetails& details);

    std::unique_ptr<Ui::ClassProgressWindow> m_ui;
    ClassProgressReport& m_report;
    Warnings& m_warnings;
    ExportChooser& m_chooser;
    Printer m_printer;
};

#pragma once

#include "ItemAnalysis.h"

#include <QDialog>

class ExportChooser;
class QLabel;
class QPushButton;
class QTreeWidget;
class Warnings;

// The Item Analysis view of the Class Progress window: one row per question of the course with
// how many students answered it, the share right in the pretest and in the post-test, the share
// answered "Sure" but wrong and the share skipped. Sorts by any column; Export... writes it as CSV.
class ItemAnalysisWindow : public QDialog
{
    Q_OBJECT

public:
    ItemAnalysisWindow(ItemAnalysisReport report, Warnings& warnings, ExportChooser& chooser,
                       QWidget* parent = nullptr);

    void exportCsv();

private:
    void fill();
    void fitColumns();

    ItemAnalysisReport m_report;
    Warnings& m_warnings;
    ExportChooser& m_chooser;
    QTreeWidget* m_tree = nullptr;
    QLabel* m_summary = nullptr;
};

#pragma once

#include "common/DialogForm.h"
#include "common/HelpContextOwner.h"
#include "tutor/ProgressReport.h"

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

class BarGraph;
class CourseObject;
class Student;

namespace Ui {
class DBGraphCorrect;
}

// The progress report: tabs for the level, a list of the level's objects, the counts of both
// tests, the task completion and a bar graph of the shares answered correctly, sure and unsure.
// The bar opens it modally; the tutor opens it modeless in tutor mode, and then its closing asks
// for the tutor's next step.
class DBGraphCorrect : public QDialog, public DialogForm, public HelpContextOwner
{
    Q_OBJECT

public:
    DBGraphCorrect(CourseObject* object, Student* student, bool tutorMode,
                   QWidget* parent = nullptr);
    ~DBGraphCorrect() override;

    bool LoadForm() override;

    bool TutorMode() const { return m_tutorMode; }
    int HelpContext() const override { return m_helpContext; }
    // The graph drawn; null when the graph module could not be loaded.
    const BarGraph* Graph() const { return m_graph.get(); }
    const ProgressReport& Report() const { return m_report; }

    // In tutor mode, called once when the window closes, with its own window id.
    void SetOnClosed(std::function<void(quint64 window)> onClosed);

protected:
    bool event(QEvent* event) override;
    void done(int result) override;

private:
    void LevelPicked(int tabIndex);
    void EntryPicked(int index);
    void PreResultsClicked(bool on);
    void PostResultsClicked(bool on);
    void ShowLevel();
    void ShowList();
    void ShowValues();
    void ShowBoxes();
    void LoadGraph();
    void DrawGraph();
    void DescribeGraph(const QStringList& tests);
    void ApplyTheme();

    std::unique_ptr<Ui::DBGraphCorrect> m_ui;
    ProgressReport m_report;
    CourseObject* m_object;
    bool m_tutorMode;
    int m_helpContext;
    bool m_loaded = false;
    bool m_closed = false;
    std::unique_ptr<BarGraph> m_graph;
    std::function<void(quint64)> m_onClosed;
};

#pragma once

#include "common/DialogForm.h"
#include "common/Dialogs.h"
#include "common/HelpContextOwner.h"
#include "session/Session.h"
#include "workspace/RoadmapRules.h"

#include <QDialog>
#include <QPoint>
#include <QTimer>
#include <array>
#include <memory>

class Course;
class MapClicks;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class RoadmapLegend;
class Syllabus;
class ToolTip;
class TreeItem;
class WinHelp;

// The "Korilo Roadmap": the course map in one of four modes (browse the course, edit or view a
// syllabus, choose what to reset) with an information panel beside it, a symbol legend and a
// hover box for node texts the tree is too narrow for. In the edit and reset modes every node has
// a check box; OK turns the marks into the syllabus's list or runs the reset.
class Roadmap : public QDialog, public DialogForm, public HelpContextOwner, public CourseHolder
{
    Q_OBJECT

public:
    Roadmap(int mode, Syllabus* syllabus, QWidget* parent = nullptr);
    ~Roadmap() override;

    // Sets the window up for its mode; false (reported) when no course is open or the mode or
    // the map fails.
    bool LoadForm() override;
    int HelpContext() const override;
    // Lets go of the course's objects and closes, before the course goes.
    void ReleaseCourse() override;

    int Mode() const { return m_mode; }
    const ResetChoices& Options() const { return m_options; }
    // The split between tree and panel, in percent of the space between the margins; every
    // Roadmap shares it, and each one starts it at 50.
    static int SplitPercent();

    QLabel* NameLabel() const { return m_nameLabel; }
    QLabel* ViewName() const { return m_viewName; }
    QLineEdit* EditName() const { return m_editName; }
    QToolButton* ToolButton(int index) const { return m_toolButtons.at(index); }
    QPushButton* Button(int index) const { return m_buttons.at(index); }
    int ButtonCount() const { return m_buttonCount; }
    QTreeWidget* Map() const { return m_map; }
    QWidget* Info() const { return m_info; }
    QSplitter* Panes() const { return m_panes; }
    QLabel* HelpBox() const { return m_helpBox; }
    WinHelp* Help() const { return m_help.get(); }
    bool InfoShown() const { return m_infoShown; }
    TreeItem* CurrentObject() const { return m_currentObject; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    bool Initialise();
    void SetUpNameRow();
    void SetUpButtons();
    bool FillTree();
    void Activated();
    void LayOut();
    void LayOutButtons(int width, int& height);
    void LayOutPanes(int top, int height);
    void PanesMoved();

    void NodeClick(QTreeWidgetItem* node);
    void NodeDoubleClick(QTreeWidgetItem* node);

    void ButtonClick(int index);
    bool AcceptSyllabus();
    bool RunReset();
    void CheckPrerequisites(bool ask);
    void ShowOptions();

    void ShowInfo(bool show);
    void CreateHelp();
    void ShowTopic(TreeItem* object);

    void LegendPressed(bool pressed);
    void LegendTick();

    void HoverAt(QPoint pos);
    void HoverTick();
    void ShowHelpBox(QTreeWidgetItem* node);
    void HideHelpBox();
    qint64 CodeAt(QPoint pos) const;

    void SetButtonChecked(QToolButton* button, bool checked);
    void CreateToolTips();
    void LetGo();

    int m_mode;
    Syllabus* m_syllabus;
    Course* m_course = nullptr;
    RoadmapModeSettings m_settings;
    ResetChoices m_options;

    QLabel* m_nameLabel = nullptr;
    QLabel* m_viewName = nullptr;
    QLineEdit* m_editName = nullptr;
    std::array<QToolButton*, 2> m_toolButtons{};
    std::array<QPushButton*, 3> m_buttons{};
    QSplitter* m_panes = nullptr;
    QTreeWidget* m_map = nullptr;
    // Kept apart: events still arrive while the tree is being destroyed.
    QWidget* m_mapViewport = nullptr;
    QWidget* m_info = nullptr;
    QLabel* m_helpBox = nullptr;
    int m_buttonCount = 0;

    TreeItem* m_currentObject = nullptr;
    QTreeWidgetItem* m_currentNode = nullptr;
    MapClicks* m_clicks = nullptr;

    bool m_infoShown = false;
    std::unique_ptr<WinHelp> m_help;
    bool m_helpDeferred = false;
    std::unique_ptr<RoadmapLegend> m_legend;
    QTimer m_legendTimer;
    std::unique_ptr<ToolTip> m_toolTips;

    QTimer m_helpTimer;
    bool m_boxShown = false;
    qint64 m_hoverCode = 0;
    QTreeWidgetItem* m_hoverNode = nullptr;
    QPoint m_hoverPos;

    bool m_guard = false;
    bool m_activated = false;
    bool m_released = false;
};

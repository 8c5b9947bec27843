#pragma once

#include "common/HelpContextOwner.h"
#include "common/HelpContexts.h"
#include "session/Session.h"
#include "session/Startup.h"
#include "workspace/BarPlacement.h"
#include "workspace/UserGuide.h"

#include <QTimer>
#include <QWidget>

class QFrame;
#include <array>
#include <memory>

namespace Ui {
class AppBar;
}
class QAction;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class Splash;
class ToolTip;
class WinHelp;
class TreeItem;

// The application bar: the program's main window at the bottom right of the screen. Its load
// runs start-up, its closing runs shutdown. In normal mode it shows the syllabus, the student and
// "Start Tutor"; in tutor mode it grows to show the course map or the lab's document under the
// tutor's buttons.
class AppBar : public QWidget, public AppBarView, public StartupScreen, public HelpContextOwner
{
    Q_OBJECT

public:
    AppBar();
    ~AppBar() override;

    // Runs start-up with the course named on the command line; false: the program ends.
    bool Load(const QString& commandLine);

    bool TopMost() const { return m_topMost; }
    void SetTopMost(bool on) override;
    bool TutorMode() const { return m_tutorMode; }
    void SetTutorMode(bool on) override;
    // Twips: the bar's left and top (frame included), width, and the remembered tutor height.
    void SetSize(int xPos, int yPos, int xSize, int yTutorSize);
    void LayoutAppBar() override;
    bool ShowLab(const QString& file) override;
    void EnableDone(bool enable);
    void HideLab() override;
    void ShowMapItem(CourseObject* object) override;
    void UpdateMapIcon(CourseObject* object) override;
    void EnableTutorTimer(bool on) override;
    bool WindowExists(quint64 window) const override;

    void SetSessionLabels(const QString& syllabusName, const QString& studentID) override;
    void PlaceBar(int left, int top, int width, int height) override;
    void BarGeometry(int& left, int& top, int& width, int& fullHeight) const override;
    void SetTitle(const QString& title) override;
    void BarSize(int& width, int& height) const override;
    void SetMultiUser(bool on) override;
    void ShowBar() override;
    void UnloadAllForms() override;
    // Empties the map and forgets the object last clicked in it.
    void ReleaseCourse() override;

    void ShowSplash(const QString& splashDir) override;
    void KeepSplashDrawn() override;
    void CloseSplash() override;

    int HelpContext() const override { return m_helpContext; }
    int NormalMinimumHeight() const;
    QFrame* ShownToolbar() const;
    QRect MapArea() const;
    int StudentFrameWidth() const;
    int WidthForLabels() const;
    QTreeWidget* Map();
    QAction* LabSolutionAction() const { return m_labSolution; }
    // The guide that "&Help Topics..." and F1 show.
    UserGuide& Guide() { return m_guide; }
    // "&Minimize All" and its undo.
    void MinimizeAll(bool minimize);
    // Runs a tool button's command; an unknown index is reported.
    void ToolButtonClick(int index);
    // "&Reset...": the Roadmap's reset mode, once a running tutor session is given up.
    void ResetCommand();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildMenu();
    void KeepAboveUsableBottom();
    void BuildToolButtons();
    void CreateToolTips();
    void PopUpMainMenu();
    void ShowAbout();
    ScreenFacts Screen() const;
    BarScreen PlacementScreen() const;
    BarRect WindowRect() const;
    void SetWindowRect(const BarRect& rect);
    int FrameHeight() const;
    int FrameWidth() const;
    void ShowToolbar(int index);
    void EnterTutorMode();
    void LeaveTutorMode();
    void FitHelpWindow();
    QTreeWidget* CreateMap();
    void GreyCaptions();
    void MapItemClicked(QTreeWidgetItem* item);
    void MapItemDoubleClicked(QTreeWidgetItem* item);

    std::unique_ptr<Ui::AppBar> m_ui;
    QTreeWidget* m_map = nullptr; // owned as a child widget
    std::unique_ptr<Splash> m_splash;
    std::unique_ptr<ToolTip> m_toolTips;
    std::unique_ptr<WinHelp> m_help;
    UserGuide m_guide;
    std::array<QToolButton*, 5> m_toolButtons{};
    QMenu* m_menu = nullptr;
    QAction* m_separator = nullptr;
    QAction* m_roster = nullptr;
    QAction* m_login = nullptr;
    QAction* m_labSolution = nullptr;
    QTimer m_tutorTimer;
    QTimer m_resizeTimer;
    bool m_tutorMode = false;
    int m_toolbar = 0;
    int m_tutorHeight = BarPlacement::DefaultTutorHeight;
    bool m_grewUpward = false;
    bool m_minimizeUndoPending = false;
    bool m_topMost = false;
    bool m_inLayout = false;
    // The bar's left edge and width when last laid out: a bar narrowed past its minimum keeps
    // the edge the student did not drag.
    int m_laidOutLeft = 0;
    int m_laidOutWidth = 0;
    // Shown, but the window manager has not told the frame yet.
    bool m_awaitingFrame = false;
    TreeItem* m_clickedObject = nullptr;
    int m_helpContext = HelpContexts::BarNormal;
    bool m_shutDown = false;
};

#include "workspace/AppBar.h"

#include "common/ErrorLog.h"
#include "common/FontPreload.h"
#include "common/ProgramColours.h"
#include "common/Services.h"
#include "course/Course.h"
#include "session/PreferencesCommand.h"
#include "session/SignIn.h"
#include "session/Splash.h"
#include "session/TutorSession.h"
#include "syllabus/Syllabus.h"
#include "tutor/Assistant.h"
#include "tutor/QtResultsWindow.h"
#include "ui_AppBar.h"
#include "workspace/CourseMap.h"
#include "workspace/MapImages.h"
#include "workspace/RoadmapRules.h"
#include "workspace/ToolTip.h"
#include "workspace/ToolbarPictures.h"
#include "workspace/WinHelp.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QTreeWidget>
#include <QWindowStateChangeEvent>

namespace {
constexpr int TwipsPerPixel = 15;
constexpr int TutorTimerMs = 55;
constexpr int ResizeTimerMs = 110;
constexpr int FirstTutorial = 5000;
// The map and the lab document start this far below the toolbar's top.
constexpr int MapTop = 30;
constexpr int ToolIconPixels = KORILO_TOOL_ICON_PIXELS; // drawn at this size when built

int ToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}
int ToPixels(int twips)
{
    return twips / TwipsPerPixel;
}
} // namespace

AppBar::AppBar() : m_ui(std::make_unique<Ui::AppBar>())
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    GreyCaptions();
    m_toolButtons = {m_ui->ToolButton0, m_ui->ToolButton1, m_ui->ToolButton2, m_ui->ToolButton3,
                     m_ui->ToolButton4};
    BuildToolButtons();
    BuildMenu();
    // The menu has no menu bar to reach by Alt: F10 and the Menu key open it, as a menu bar's
    // key would.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_F10), QKeySequence(Qt::Key_Menu)}) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, [this] { ToolButtonClick(0); });
    }
    m_tutorTimer.setInterval(TutorTimerMs);
    connect(&m_tutorTimer, &QTimer::timeout, this, [] { RequestTutorStep(); });
    m_resizeTimer.setInterval(ResizeTimerMs);
    connect(&m_resizeTimer, &QTimer::timeout, this, &AppBar::FitHelpWindow);
}

AppBar::~AppBar() = default;

// A palette rather than a style sheet: a style sheet makes a style of its own for the bar,
// which costs start-up time for one colour. The grey is the one that stays readable on the
// desktop's own light or dark window colour.
void AppBar::GreyCaptions()
{
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    const RgbColour grey =
        (dark ? ProgramColours::BarCaptionDark : ProgramColours::BarCaptionLight).text;
    for (QLabel* caption : {m_ui->Label1, m_ui->StudentLabel}) {
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText, QColor(grey.red, grey.green, grey.blue));
        caption->setPalette(palette);
    }
}

void AppBar::BuildToolButtons()
{
    for (int index = 0; index < int(m_toolButtons.size()); ++index) {
        QToolButton* button = m_toolButtons[index];
        button->setIcon(ToolbarPictures::Icon(button->property("tag").toString(), ToolIconPixels));
        button->setToolTip(button->property("tag").toString());
        // A picture alone: the tool tip is what a screen reader reads.
        button->setAccessibleName(button->toolTip());
        connect(button, &QToolButton::clicked, this, [this, index] { ToolButtonClick(index); });
    }
    EnableDone(false);
}

void AppBar::BuildMenu()
{
    m_menu = new QMenu(this);
    QMenu* course = m_menu->addMenu(QStringLiteral("&Course"));
    connect(course->addAction(QStringLiteral("&Browse Course...")), &QAction::triggered, this,
            [] { appDialogs().Roadmap(RoadmapMode::Browse, false); });
    connect(course->addAction(QStringLiteral("&Syllabus...")), &QAction::triggered, this,
            [] { appDialogs().SyllabusDialog(); });
    connect(course->addAction(QStringLiteral("&Reset...")), &QAction::triggered, this,
            &AppBar::ResetCommand);
    m_labSolution = course->addAction(QStringLiteral("Show &Lab Solution"));
    m_labSolution->setEnabled(false);
    connect(m_labSolution, &QAction::triggered, this, [] { ShowTutorAnswer(); });

    QMenu* student = m_menu->addMenu(QStringLiteral("&Student"));
    connect(student->addAction(QStringLiteral("&Preferences...")), &QAction::triggered, this,
            [] { PreferencesCommand(); });
    connect(student->addAction(QStringLiteral("Progress &Report...")), &QAction::triggered, this,
            [] {
                Session& session = appSession();
                if (session.CurrentCourse)
                    ShowProgressReport(session.CurrentCourse.get(), session.CurrentStudent.get());
            });
    m_separator = student->addSeparator();
    m_roster = student->addAction(QStringLiteral("&Student Roster..."));
    connect(m_roster, &QAction::triggered, this, [] { appDialogs().Roster(); });
    m_login = student->addAction(QStringLiteral("&Login Student..."));
    connect(m_login, &QAction::triggered, this, [] { LoginCommand(); });

    QMenu* help = m_menu->addMenu(QStringLiteral("&Help"));
    connect(help->addAction(QStringLiteral("&Help Topics...")), &QAction::triggered, this,
            [this] { m_guide.Show(); });
    QMenu* tutorials = help->addMenu(QStringLiteral("&Tutorials"));
    const QStringList names = {
        QStringLiteral("&Learning Strategy"), QStringLiteral("&Operational Brush Up"),
        QStringLiteral("&Using the Roadmap"), QStringLiteral("&Performing Labs")};
    for (int k = 1; k <= int(names.size()); ++k) {
        connect(tutorials->addAction(names[k - 1]), &QAction::triggered, this, [k] {
            if (Assistant* assistant = appAssistant())
                assistant->Tutorial(FirstTutorial + k, false);
        });
    }
    connect(help->addAction(QStringLiteral("&About")), &QAction::triggered, this,
            &AppBar::ShowAbout);

    connect(m_menu->addAction(QStringLiteral("&Minimize All")), &QAction::triggered, this,
            [this] { MinimizeAll(true); });
    connect(m_menu->addAction(QStringLiteral("E&xit")), &QAction::triggered, this, &QWidget::close);
    SetMultiUser(false);
}

void AppBar::ResetCommand()
{
    if (!appSession().CurrentCourse || !ConfirmStopTutor())
        return;
    appDialogs().Roadmap(RoadmapMode::Reset, true);
}

void AppBar::ToolButtonClick(int index)
{
    switch (index) {
    case 0:
        PopUpMainMenu();
        break;
    case 1:
        StartTutor(appSession().CurrentSyllabus.get());
        break;
    case 2:
        RequestTutorStep();
        break;
    case 3:
        SkipTutorTask();
        break;
    case 4:
        StopTutor();
        break;
    default:
        DebugMessage(QStringLiteral("Unknown Toolbar button: ") + QString::number(index));
    }
}

void AppBar::PopUpMainMenu()
{
    QToolButton* button = m_ui->ToolButton0;
    QPoint at(0, button->height());
    const BarScreen screen = PlacementScreen();
    const int bottomOfMenu =
        WindowRect().top + screen.captionAllowance + ToTwips(button->height()) + ToTwips(99);
    if (bottomOfMenu > screen.height)
        at.setX(button->width());
    m_menu->exec(button->mapToGlobal(at));
    if (!appGlobals().ShuttingDown)
        CreateToolTips();
}

void AppBar::CreateToolTips()
{
    m_toolTips = std::make_unique<ToolTip>();
    if (!m_toolTips->Init(this, true))
        return;
    for (QToolButton* button : m_toolButtons) {
        const bool enabled = button->isEnabled();
        button->setEnabled(true);
        m_toolTips->AddTool(button);
        button->setEnabled(enabled);
    }
}

ScreenFacts AppBar::Screen() const
{
    ScreenFacts facts;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return facts;
    const QRect all = screen->geometry();
    const QRect usable = screen->availableGeometry();
    facts.width = ToTwips(all.width());
    facts.height = ToTwips(all.height());
    // A panel along the bottom edge is the taskbar; elsewhere it does not shorten the screen.
    const bool panelAtBottom = usable.bottom() < all.bottom() && usable.top() == all.top();
    facts.usableBottom = panelAtBottom ? ToTwips(usable.bottom() + 1) : facts.height;
    return facts;
}

BarScreen AppBar::PlacementScreen() const
{
    const ScreenFacts facts = Screen();
    BarScreen screen;
    screen.width = facts.width;
    screen.height = facts.height;
    screen.usableBottom =
        appGlobals().UsableScreenBottom > 0 ? appGlobals().UsableScreenBottom : facts.usableBottom;
    screen.twipsPerPixel = TwipsPerPixel;
    screen.captionAllowance = ToTwips(geometry().y() - frameGeometry().y());
    return screen;
}

int AppBar::FrameHeight() const
{
    return ToTwips(frameGeometry().height() - geometry().height());
}

int AppBar::FrameWidth() const
{
    return ToTwips(frameGeometry().width() - geometry().width());
}

int AppBar::NormalMinimumHeight() const
{
    return ToTwips(m_ui->ToolButton0->height()) + FrameHeight() + 15;
}

BarRect AppBar::WindowRect() const
{
    const QRect frame = frameGeometry();
    return {ToTwips(frame.x()), ToTwips(frame.y()), ToTwips(frame.width()),
            ToTwips(frame.height())};
}

// Positions are the frame's, sizes the whole window's: what is saved is what is restored.
void AppBar::SetWindowRect(const BarRect& rect)
{
    const bool guarded = std::exchange(m_inLayout, true);
    move(ToPixels(rect.left), ToPixels(rect.top));
    resize(ToPixels(rect.width - FrameWidth()), ToPixels(rect.height - FrameHeight()));
    m_inLayout = guarded;
    LayoutAppBar();
}

bool AppBar::Load(const QString& commandLine)
{
    if (!InitApplication(commandLine, *this, *this, Screen()))
        return false;
    CreateToolTips();
    return true;
}

void AppBar::SetSessionLabels(const QString& syllabusName, const QString& studentID)
{
    m_ui->AppSyllabus->setText(syllabusName);
    m_ui->AppStudent->setText(studentID);
}

void AppBar::SetSize(int xPos, int yPos, int xSize, int yTutorSize)
{
    const int normalMinimum = NormalMinimumHeight();
    m_tutorHeight = BarPlacement::TutorHeight(yTutorSize, normalMinimum);
    const int height = m_tutorMode ? m_tutorHeight : normalMinimum;
    SetWindowRect(BarPlacement::SetSize(PlacementScreen(), xPos, yPos, xSize, height));
    repaint();
}

void AppBar::LayoutAppBar()
{
    if (m_inLayout || isMinimized())
        return;
    FinishLoadingFontConfiguration(); // the layout measures the bar's texts
    const bool guarded = std::exchange(m_inLayout, true);
    if (windowState() == Qt::WindowNoState) {
        const int minimum = ToPixels(NormalMinimumHeight() - FrameHeight()) +
                            (m_tutorMode ? ToPixels(BarPlacement::TutorExtraHeight) : 0);
        QSize size = this->size();
        if (!m_tutorMode || size.height() < minimum)
            size.setHeight(minimum);
        QLabel* student = m_ui->AppStudent;
        student->adjustSize();
        size.setWidth(
            std::max({size.width(), ToPixels(BarPlacement::MinimumWidth) - ToPixels(FrameWidth()),
                      WidthForLabels()}));
        if (size != this->size()) {
            // The bar sits at the right of the screen: a bar widened for its labels, or narrowed
            // from its left edge, keeps its right edge. One narrowed from its right edge stays.
            const int wider = std::max(0, size.width() - this->width());
            const bool rightEdgeDragged = this->width() < m_laidOutWidth && x() == m_laidOutLeft;
            resize(size);
            if (wider > 0 && isVisible() && !rightEdgeDragged)
                move(x() - wider, y());
        }
    }
    const int width = this->width();
    QFrame* toolbar = ShownToolbar();
    toolbar->move(width - toolbar->width(), toolbar->y());

    QLabel* student = m_ui->AppStudent;
    student->adjustSize();
    const int studentWidth = StudentFrameWidth();
    m_ui->StudentFrame->setGeometry(toolbar->x() - 2 - studentWidth, m_ui->StudentFrame->y(),
                                    studentWidth, m_ui->StudentFrame->height());
    QFrame* syllabus = m_ui->SyllabusFrame;
    syllabus->resize(std::max(0, m_ui->StudentFrame->x() - 2 - syllabus->x()), syllabus->height());
    m_ui->AppSyllabus->resize(std::max(0, syllabus->width() - 2 * m_ui->AppSyllabus->x()),
                              m_ui->AppSyllabus->height());

    if (m_tutorMode) {
        const QRect below = MapArea();
        if (m_map)
            m_map->setGeometry(below);
        m_ui->HelpFrame->setGeometry(below);
        if (m_ui->HelpFrame->isVisible() && m_help) {
            if (DragFullWindowsOn() && QGuiApplication::mouseButtons() & Qt::LeftButton)
                m_resizeTimer.start();
            else
                m_help->SizeToParent();
        }
        m_tutorHeight = WindowRect().height;
    }
    m_laidOutLeft = x();
    m_laidOutWidth = this->width();
    m_inLayout = guarded;
    update();
}

// Below the toolbar, where the map and the lab's help share the tutor-mode bar.
QRect AppBar::MapArea() const
{
    const int top = ToPixels(ToTwips(ShownToolbar()->height()) + MapTop);
    return QRect(0, top, width(), std::max(0, height() - top));
}

QFrame* AppBar::ShownToolbar() const
{
    return m_toolbar == 0 ? m_ui->Toolbar0 : m_ui->Toolbar1;
}

int AppBar::StudentFrameWidth() const
{
    const QLabel* student = m_ui->AppStudent;
    return std::max(m_ui->StudentLabel->width() + 1, student->width() + 2 * student->x());
}

// The syllabus's name and the student's ID shown whole, beside the toolbar.
int AppBar::WidthForLabels() const
{
    const QLabel* syllabus = m_ui->AppSyllabus;
    const int syllabusWidth =
        syllabus->text().isEmpty()
            ? 0
            : m_ui->SyllabusFrame->x() + 2 * syllabus->x() + syllabus->sizeHint().width();
    return syllabusWidth + 2 + StudentFrameWidth() + 2 + ShownToolbar()->width();
}

void AppBar::FitHelpWindow()
{
    if (QGuiApplication::mouseButtons() & Qt::LeftButton)
        return;
    m_resizeTimer.stop();
    if (m_help)
        m_help->SizeToParent();
}

void AppBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutAppBar();
}

void AppBar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !m_minimizeUndoPending)
        return;
    // The bar came back from the task bar: so do the windows "Minimize All" put away.
    if (!isMinimized()) {
        m_minimizeUndoPending = false;
        MinimizeAll(false);
    }
}

void AppBar::PlaceBar(int left, int top, int width, int height)
{
    SetSize(left, top, width, height);
}

void AppBar::BarGeometry(int& left, int& top, int& width, int& fullHeight) const
{
    const BarRect rect = WindowRect();
    left = rect.left;
    top = rect.top;
    width = rect.width;
    fullHeight = m_tutorHeight;
}

void AppBar::BarSize(int& width, int& height) const
{
    // Before it is shown the bar has its designed width.
    width = isVisible() ? WindowRect().width : std::max(ToTwips(this->width()), 5010);
    height = m_tutorMode ? m_tutorHeight : NormalMinimumHeight();
}

void AppBar::SetTitle(const QString& title)
{
    setWindowTitle(title);
}

void AppBar::SetMultiUser(bool on)
{
    m_separator->setVisible(on);
    m_roster->setVisible(on);
    m_login->setVisible(on);
}

void AppBar::SetTopMost(bool on)
{
    if (on == m_topMost)
        return;
    m_topMost = on;
    const bool shown = isVisible();
    const QRect frame = frameGeometry();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown) {
        // Changing the flag re-creates the window: show it where it was, without focus.
        setAttribute(Qt::WA_ShowWithoutActivating);
        show();
        move(frame.topLeft());
        setAttribute(Qt::WA_ShowWithoutActivating, false);
    }
}

void AppBar::ShowToolbar(int index)
{
    (m_toolbar == 0 ? m_ui->Toolbar0 : m_ui->Toolbar1)->hide();
    m_toolbar = index;
    (m_toolbar == 0 ? m_ui->Toolbar0 : m_ui->Toolbar1)->show();
}

void AppBar::SetTutorMode(bool on)
{
    if (on)
        EnterTutorMode();
    else
        LeaveTutorMode();
}

void AppBar::EnterTutorMode()
{
    m_tutorMode = true;
    EnableDone(false);
    Map()->show();
    const Syllabus* syllabus = appSession().CurrentSyllabus.get();
    if (!syllabus || !CourseMap::Of(Map()).FillMap(MapMode::View, syllabus->List)) {
        LayoutAppBar();
        return;
    }
    ShowToolbar(1);
    const BarScreen screen = PlacementScreen();
    const BarRect bar = WindowRect();
    m_grewUpward = BarPlacement::GrowsUpward(screen, bar, m_tutorHeight);
    SetWindowRect(BarPlacement::EnterTutorMode(bar, m_tutorHeight, m_grewUpward));
    m_helpContext = HelpContexts::BarTutor;
    m_labSolution->setEnabled(true);
}

void AppBar::LeaveTutorMode()
{
    const bool wasTutorMode = std::exchange(m_tutorMode, false);
    HideLab();
    ShowToolbar(0);
    if (wasTutorMode || m_grewUpward) {
        const BarRect bar = WindowRect();
        SetWindowRect(BarPlacement::LeaveTutorMode(PlacementScreen(), bar, NormalMinimumHeight(),
                                                   m_grewUpward));
    }
    m_grewUpward = false;
    if (m_map)
        m_map->hide();
    m_clickedObject = nullptr;
    m_helpContext = HelpContexts::BarNormal;
    m_labSolution->setEnabled(false);
}

bool AppBar::ShowLab(const QString& file)
{
    if (file.isEmpty())
        return false;
    if (!m_tutorMode) {
        DebugMessage(QStringLiteral("Shouldn't be showing help when not in tutor mode."));
        return false;
    }
    m_ui->HelpFrame->show();
    Map()->hide();
    if (m_help) {
        m_help->SetContext(file);
    } else {
        auto help = std::make_unique<WinHelp>();
        if (!help->Init(m_ui->HelpFrame, file)) {
            m_ui->HelpFrame->hide();
            Map()->show();
            return false;
        }
        m_help = std::move(help);
    }
    EnableDone(true);
    return true;
}

void AppBar::HideLab()
{
    if (!m_help)
        return;
    m_help->Quit();
    m_help.reset();
    Map()->show();
    m_ui->HelpFrame->hide();
    EnableDone(false);
}

void AppBar::EnableDone(bool enable)
{
    m_ui->ToolButton2->setEnabled(enable);
    m_ui->ToolButton2->setIcon(ToolbarPictures::MarkAsDone(enable, ToolIconPixels));
}

void AppBar::ShowMapItem(CourseObject* object)
{
    QTreeWidgetItem* node = nullptr;
    // A map not made yet holds no nodes.
    if (!m_map || !CourseMap::Of(m_map).FindNode(object, MapMode::View, false, false, node))
        return;
    m_map->scrollToItem(node);
    m_map->setCurrentItem(node);
}

void AppBar::UpdateMapIcon(CourseObject* object)
{
    if (!m_map)
        return;
    CourseMap& map = CourseMap::Of(m_map);
    QTreeWidgetItem* node = nullptr;
    if (!map.FindNode(object, MapMode::View, false, false, node))
        return;
    // The object's picture and its ancestors' up to the top of the map.
    for (; node; node = node->parent()) {
        if (const TreeItem* shown = CourseMap::NodeObject(node))
            map.SetNodeImage(node, MapImage(*shown, MapMode::View));
    }
}

void AppBar::MapItemClicked(QTreeWidgetItem* item)
{
    m_clickedObject = CourseMap::NodeObject(item);
}

void AppBar::MapItemDoubleClicked(QTreeWidgetItem* item)
{
    m_clickedObject = CourseMap::NodeObject(item);
    if (m_clickedObject)
        CourseMap::Of(Map()).AddChildNodes(item, m_clickedObject, MapMode::View, false, false);
}

QTreeWidget* AppBar::Map()
{
    if (!m_map)
        m_map = CreateMap();
    return m_map;
}

// The map is shown only in tutor mode; a tree view measures its fonts as soon as it exists, so
// it is made on first use rather than with the bar.
QTreeWidget* AppBar::CreateMap()
{
    auto* map = new QTreeWidget(this);
    map->setObjectName(QStringLiteral("Map"));
    map->setVisible(false);
    map->setEditTriggers(QAbstractItemView::NoEditTriggers);
    map->setHeaderHidden(true);
    map->setColumnCount(1);
    map->setGeometry(MapArea());
    map->stackUnder(m_ui->HelpFrame);
    CourseMap::Of(map);
    connect(map, &QTreeWidget::itemClicked, this, &AppBar::MapItemClicked);
    connect(map, &QTreeWidget::itemDoubleClicked, this, &AppBar::MapItemDoubleClicked);
    return map;
}

void AppBar::EnableTutorTimer(bool on)
{
    if (on)
        m_tutorTimer.start();
    else
        m_tutorTimer.stop();
}

bool AppBar::WindowExists(quint64 window) const
{
    return QWidget::find(WId(window)) != nullptr;
}

void AppBar::MinimizeAll(bool minimize)
{
    Globals& globals = appGlobals();
    setAttribute(Qt::WA_ShowWithoutActivating);
    if (minimize)
        showMinimized();
    else if (isMinimized())
        showNormal();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    MinimizeTutorPlatforms(minimize);
    if (globals.BackdropWindow != 0) {
        if (minimize)
            appWindows().MinimizeWindow(globals.BackdropWindow);
        else
            appWindows().RestoreWindow(globals.BackdropWindow);
    }
    m_minimizeUndoPending = minimize;
}

void AppBar::ShowBar()
{
    show();
    // The frame is known only once the window manager has framed the shown window, which may be
    // after show() returns: then the first move it makes brings the correction.
    m_awaitingFrame = FrameHeight() == 0;
    KeepAboveUsableBottom();
    repaint();
}

void AppBar::KeepAboveUsableBottom()
{
    if (FrameHeight() <= 0)
        return;
    BarRect bar = WindowRect();
    const BarRect placed = bar;
    const int bottom = appGlobals().UsableScreenBottom;
    if (bottom > 0 && bar.top + bar.height > bottom)
        bar.top = std::max(0, bottom - bar.height);
    // The frame's sides widen the bar placed flush with the right edge before they were known.
    const int right = Screen().width;
    if (right > 0 && bar.left + bar.width > right)
        bar.left = std::max(0, right - bar.width);
    if (!(bar == placed))
        SetWindowRect(bar);
}

void AppBar::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // Moved whole: the edges it keeps are where it now stands.
    if (width() == m_laidOutWidth)
        m_laidOutLeft = x();
    if (m_awaitingFrame && FrameHeight() > 0) {
        m_awaitingFrame = false;
        KeepAboveUsableBottom();
    }
}

void AppBar::UnloadAllForms()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible())
            window->close();
    }
}

void AppBar::ReleaseCourse()
{
    m_clickedObject = nullptr;
    if (m_map)
        m_map->clear();
}

void AppBar::ShowSplash(const QString& splashDir)
{
    m_splash = std::make_unique<Splash>(splashDir, false);
    m_splash->show();
    m_splash->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void AppBar::KeepSplashDrawn()
{
    // The window system draws only when asked; user input waits until start-up is done.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void AppBar::CloseSplash()
{
    m_splash.reset();
}

void AppBar::ShowAbout()
{
    Splash about(appGlobals().CoursePath, true);
    about.exec();
}

void AppBar::closeEvent(QCloseEvent* event)
{
    if (!m_shutDown) {
        m_shutDown = true;
        m_tutorTimer.stop();
        Shutdown(*this);
    }
    event->accept();
}

#include "workspace/Roadmap.h"

#include "common/ErrorLog.h"
#include "common/ErrorNumbers.h"
#include "common/Globals.h"
#include "common/ProgramFiles.h"
#include "common/Services.h"
#include "course/Course.h"
#include "course/Skill.h"
#include "session/Startup.h"
#include "syllabus/Syllabus.h"
#include "workspace/CourseMap.h"
#include "workspace/MapClicks.h"
#include "workspace/MapImages.h"
#include "workspace/MapPictures.h"
#include "workspace/RoadmapLegend.h"
#include "workspace/ToolTip.h"
#include "workspace/ToolbarPictures.h"
#include "workspace/WinHelp.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int MarginX = 6;
constexpr int MarginY = 6;
constexpr int TwipsPerPixel = 15;
constexpr int ToolButtonSize = 24;
constexpr int LegendTickMs = 110;
constexpr int HoverDelayMs = 275;
constexpr int HoverTickMs = 110;
constexpr char HelpFile[] = "About.hlp";

int g_splitPercent = 50;

int Pixels(int twips)
{
    return twips / TwipsPerPixel;
}

int DepthOfType(const TreeItem& object)
{
    return object.ObjType() - 1;
}

} // namespace

Roadmap::Roadmap(int mode, Syllabus* syllabus, QWidget* parent)
    : QDialog(parent), m_mode(mode), m_syllabus(syllabus)
{
    setWindowTitle(QStringLiteral("Korilo Roadmap"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setMinimumSize(Pixels(4440), Pixels(3000));
    resize(Pixels(7830), Pixels(5655));
    BuildControls();
    m_legendTimer.setInterval(LegendTickMs);
    connect(&m_legendTimer, &QTimer::timeout, this, &Roadmap::LegendTick);
    connect(&m_helpTimer, &QTimer::timeout, this, &Roadmap::HoverTick);
}

Roadmap::~Roadmap()
{
    LetGo();
}

int Roadmap::SplitPercent()
{
    return g_splitPercent;
}

void Roadmap::BuildControls()
{
    m_nameLabel = new QLabel(QStringLiteral("Syllabus:"), this);
    m_nameLabel->move(Pixels(135), Pixels(135));
    m_viewName = new QLabel(this);
    m_viewName->setTextFormat(Qt::PlainText);
    // A long course name or the reset instruction in a large font takes more than one line.
    m_viewName->setWordWrap(true);
    m_viewName->hide();
    m_editName = new QLineEdit(this);
    m_editName->setAccessibleName(QStringLiteral("Syllabus"));
    m_editName->hide();
    const char* tags[] = {"Symbol Legend", "Info Window"};
    for (int index = 0; index < 2; ++index) {
        auto* button = new QToolButton(this);
        button->setCheckable(true);
        button->setProperty("tag", QString::fromLatin1(tags[index]));
        button->setToolTip(QString::fromLatin1(tags[index]));
        // A picture alone: the tool tip is what a screen reader reads.
        button->setAccessibleName(button->toolTip());
        button->setIcon(ToolbarPictures::Icon(QString::fromLatin1(tags[index]), 20));
        button->setFixedSize(ToolButtonSize, ToolButtonSize);
        m_toolButtons[index] = button;
    }
    connect(m_toolButtons[0], &QToolButton::toggled, this, [this](bool on) {
        if (!m_guard)
            LegendPressed(on);
    });
    connect(m_toolButtons[1], &QToolButton::toggled, this, [this](bool on) {
        if (!m_guard)
            ShowInfo(on);
    });
    for (int index = 0; index < 3; ++index) {
        auto* button = new QPushButton(this);
        button->setAutoDefault(false);
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, index] { ButtonClick(index); });
        m_buttons[index] = button;
    }
    m_panes = new QSplitter(Qt::Horizontal, this);
    m_panes->setHandleWidth(2 * HalfSizer);
    // The drag shows a line and the panes follow on release.
    m_panes->setOpaqueResize(false);
    m_map = new QTreeWidget(m_panes);
    m_map->setMouseTracking(true);
    m_map->viewport()->setMouseTracking(true);
    m_map->setExpandsOnDoubleClick(false);
    m_clicks = new MapClicks(m_map);
    m_mapViewport = m_map->viewport();
    m_mapViewport->installEventFilter(this);
    m_info = new QWidget(m_panes);
    m_info->setLayout(new QVBoxLayout);
    m_info->layout()->setContentsMargins(0, 0, 0, 0);
    m_info->hide();
    m_panes->setCollapsible(0, true);
    m_panes->setCollapsible(1, true);
    connect(m_panes, &QSplitter::splitterMoved, this, &Roadmap::PanesMoved);
    CourseMap::Of(m_map);
    connect(m_clicks, &MapClicks::NodeClicked, this, &Roadmap::NodeClick);
    connect(m_map, &QTreeWidget::itemDoubleClicked, this, &Roadmap::NodeDoubleClick);
    m_helpBox = new QLabel(this);
    m_helpBox->setAutoFillBackground(true);
    m_helpBox->setTextFormat(Qt::PlainText);
    m_helpBox->hide();
    m_helpBox->installEventFilter(this);
}

bool Roadmap::LoadForm()
{
    m_course = appSession().CurrentCourse.get();
    if (!m_course)
        return false;
    if (!Initialise()) {
        LetGo();
        return false;
    }
    appSession().CourseHolders.append(this);
    return true;
}

bool Roadmap::Initialise()
{
    g_splitPercent = 50;
    m_options = ResetChoices();
    m_settings = ModeSettings(m_mode);
    if (!m_settings.known) {
        DebugMessage(QStringLiteral("Unknown roadmap mode: ") + QString::number(m_mode));
        return false;
    }
    if ((m_mode == RoadmapMode::EditSyllabus || m_mode == RoadmapMode::ViewSyllabus) &&
        !m_syllabus) {
        DebugError(Err::ObjectNotSet, QStringLiteral("Roadmap syllabus"));
        return false;
    }
    SetUpNameRow();
    SetUpButtons();
    ShowInfo(m_settings.infoAtStart);
    if (!FillTree())
        return false;
    LayOut();
    return true;
}

int Roadmap::HelpContext() const
{
    return m_settings.helpContext;
}

void Roadmap::SetUpNameRow()
{
    m_nameLabel->adjustSize();
    const int nameLeft = m_nameLabel->x() + m_nameLabel->width() + MarginX;
    m_viewName->setGeometry(nameLeft, m_nameLabel->y(), Pixels(5895),
                            m_nameLabel->sizeHint().height());
    m_editName->setGeometry(nameLeft, Pixels(45), Pixels(5910),
                            std::max(Pixels(345), m_editName->sizeHint().height()));
    switch (m_mode) {
    case RoadmapMode::Browse:
        m_nameLabel->setText(QStringLiteral("Course:"));
        m_nameLabel->adjustSize();
        m_viewName->move(m_nameLabel->x() + m_nameLabel->width() + MarginX, m_nameLabel->y());
        m_viewName->setText(m_course->Name);
        m_viewName->show();
        break;
    case RoadmapMode::EditSyllabus:
        m_editName->setText(m_syllabus->Name);
        m_editName->show();
        break;
    case RoadmapMode::ViewSyllabus:
        m_viewName->setText(m_syllabus->Name);
        m_viewName->show();
        break;
    case RoadmapMode::Reset:
        m_nameLabel->hide();
        m_viewName->move(m_nameLabel->pos());
        m_viewName->setText(ResetInstruction());
        m_viewName->show();
        break;
    }
}

void Roadmap::SetUpButtons()
{
    m_buttonCount = m_settings.buttonCount;
    for (int index = 0; index < m_buttonCount; ++index) {
        QPushButton* button = m_buttons[index];
        button->setText(m_settings.captions[index]);
        button->setDefault(index == 0);
        if (m_settings.buttonHelp[index] != 0)
            button->setProperty("helpContext", m_settings.buttonHelp[index]);
        button->show();
    }
}

bool Roadmap::FillTree()
{
    CourseMap& map = CourseMap::Of(m_map);
    const int imageMode = m_settings.imageMode;
    if (m_mode == RoadmapMode::ViewSyllabus)
        return map.FillMap(imageMode, m_syllabus->List);
    if (m_mode == RoadmapMode::EditSyllabus)
        m_course->InitToDo(m_syllabus->List);
    else if (m_mode == RoadmapMode::Reset)
        m_course->SetToDo(m_course, false);
    // The course is the map's single top node, with its children shown at once.
    if (!map.FillMap(imageMode, {m_course}))
        return false;
    QTreeWidgetItem* node = nullptr;
    if (!map.FindNode(m_course, imageMode, m_settings.showWorkbooks, m_settings.showLabfiles, node))
        return false;
    map.AddChildNodes(node, m_course, imageMode, m_settings.showWorkbooks, m_settings.showLabfiles);
    return node != nullptr;
}

bool Roadmap::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        Activated();
    return handled;
}

void Roadmap::Activated()
{
    LayOut();
    if (!m_activated) {
        m_activated = true;
        if (m_editName->isVisible()) {
            m_editName->setFocus();
            m_editName->selectAll();
        }
    }
    if (!m_toolTips)
        CreateToolTips();
    if (m_helpDeferred) {
        m_helpDeferred = false;
        CreateHelp();
        ShowTopic(m_currentObject);
        LayOut();
    }
}

void Roadmap::CreateToolTips()
{
    m_toolTips = std::make_unique<ToolTip>();
    if (!m_toolTips->Init(this, true)) {
        m_toolTips.reset();
        return;
    }
    for (QToolButton* button : m_toolButtons)
        m_toolTips->AddTool(button);
}

void Roadmap::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayOut();
}

void Roadmap::LayOut()
{
    if (m_guard || isMinimized())
        return;
    const int width = this->width();
    int height = this->height();
    LayOutButtons(width, height);
    m_toolButtons[1]->move(width - MarginX - ToolButtonSize, Pixels(45));
    m_toolButtons[0]->move(m_toolButtons[1]->x() - MarginX - ToolButtonSize, Pixels(45));
    QWidget* name = m_mode == RoadmapMode::EditSyllabus ? static_cast<QWidget*>(m_editName)
                                                        : static_cast<QWidget*>(m_viewName);
    const int nameWidth = std::max(0, m_toolButtons[0]->x() - MarginX - name->x());
    int nameHeight = name->height();
    if (name == m_viewName && nameWidth > 0)
        nameHeight =
            std::max(m_nameLabel->sizeHint().height(), m_viewName->heightForWidth(nameWidth));
    name->resize(nameWidth, nameHeight);
    // The panes start below the name row, lower when the name takes more than one line.
    const int top = std::max(m_editName->height() + 2 * MarginY,
                             name->isHidden() ? 0 : name->y() + nameHeight + MarginY);
    LayOutPanes(top, std::max(0, height - top - MarginY));
}

void Roadmap::LayOutButtons(int width, int& height)
{
    if (m_buttonCount == 0)
        return;
    QSize size(Pixels(1200), Pixels(375));
    for (int index = 0; index < m_buttonCount; ++index)
        size = size.expandedTo(m_buttons[index]->sizeHint());
    height -= size.height() + MarginY;
    const int x0 = (width - m_buttonCount * size.width() - (m_buttonCount - 1) * 2 * MarginX) / 2;
    for (int index = 0; index < m_buttonCount; ++index)
        m_buttons[index]->setGeometry(x0 + index * (size.width() + 2 * MarginX), height,
                                      size.width(), size.height());
}

void Roadmap::LayOutPanes(int top, int height)
{
    const int width = this->width();
    m_panes->setGeometry(MarginX, top, std::max(0, width - 2 * MarginX), height);
    const PaneLayout panes = ::LayOutPanes(width, MarginX, g_splitPercent, m_infoShown);
    m_panes->setSizes({panes.treeWidth, panes.panelWidth});
    if (m_help && panes.panelWidth > 0)
        m_help->SizeToParent();
}

void Roadmap::PanesMoved()
{
    const QList<int> sizes = m_panes->sizes();
    if (sizes.value(1) == 0)
        g_splitPercent = 100;
    else if (sizes.value(0) == 0)
        g_splitPercent = 0;
    else
        g_splitPercent = SplitPercentAt(sizes.value(0) + HalfSizer, 0, m_panes->width());
    LayOut();
}

bool Roadmap::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_mapViewport) {
        if (event->type() == QEvent::MouseMove) {
            HoverAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        } else if (event->type() == QEvent::Leave && !m_boxShown) {
            m_helpTimer.stop();
        }
    }
    if (watched == m_helpBox && m_hoverNode) {
        if (event->type() == QEvent::MouseButtonPress) {
            // The box is the window's child, not the tree's: map through the window.
            const QPoint inTree = m_map->viewport()->mapFrom(this, m_helpBox->pos());
            m_clicks->SetPressX(static_cast<QMouseEvent*>(event)->position().x() + inTree.x());
            const QSignalBlocker quiet(m_map);
            m_map->setCurrentItem(m_hoverNode);
            NodeClick(m_hoverNode);
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_hoverNode->setExpanded(!m_hoverNode->isExpanded());
            NodeDoubleClick(m_hoverNode);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Roadmap::NodeClick(QTreeWidgetItem* node)
{
    TreeItem* object = CourseMap::NodeObject(node);
    if (!object)
        return;
    m_currentObject = object;
    m_currentNode = node;
    if (object->ObjType() != ObjectType::Workbook) {
        if (m_clicks->Toggles(DepthOfType(*object))) {
            const bool marked = ToDoMark(*object) == 1;
            CourseMap::Of(m_map).MarkToDo(node, object, !marked, m_settings.imageMode);
        }
    }
    ShowTopic(object);
}

void Roadmap::NodeDoubleClick(QTreeWidgetItem* node)
{
    TreeItem* object = CourseMap::NodeObject(node);
    if (!object)
        return;
    m_currentObject = object;
    m_currentNode = node;
    CourseMap& map = CourseMap::Of(m_map);
    if (node->childCount() > 0 &&
        !(m_settings.showLabfiles && object->ObjType() == ObjectType::Task))
        node->setExpanded(!node->isExpanded());
    map.AddChildNodes(node, object, m_settings.imageMode, m_settings.showWorkbooks,
                      m_settings.showLabfiles);
    if (m_mode == RoadmapMode::Browse &&
        (object->ObjType() == ObjectType::Task || object->ObjType() == ObjectType::Workbook))
        map.OpenObjectFile(object);
}

void Roadmap::ButtonClick(int index)
{
    if (index == 1) {
        close();
        return;
    }
    if (index == 2) {
        if (m_mode == RoadmapMode::EditSyllabus)
            CheckPrerequisites(false);
        else if (m_mode == RoadmapMode::Reset)
            ShowOptions();
        return;
    }
    if (m_mode == RoadmapMode::EditSyllabus && !AcceptSyllabus())
        return;
    if (m_mode == RoadmapMode::Reset && !RunReset())
        return;
    appGlobals().DialogResult = MsgBox::Ok;
    accept();
}

bool Roadmap::AcceptSyllabus()
{
    if (m_editName->text().isEmpty()) {
        ShowMessage(QStringLiteral("You must provide a name for the syllabus."));
        m_editName->setFocus();
        return false;
    }
    CheckPrerequisites(true);
    QList<CourseObject*> list;
    if (!m_course->BuildToDoList(list))
        return false;
    m_syllabus->List = list;
    m_syllabus->Name = m_editName->text();
    return true;
}

bool Roadmap::RunReset()
{
    QList<CourseObject*> list;
    if (!m_course->BuildToDoList(list))
        return false;
    // Removed answers cannot be had back: the student confirms, knowing how many tasks lose them.
    if (m_options.removeAnswers) {
        const int tasks = m_course->TasksWithAnswers(list);
        if (tasks > 0 && ShowQuestion(RemoveAnswersQuestion(tasks),
                                      MsgBox::YesNo | MsgBox::DefaultButton2) != MsgBox::Yes)
            return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool reset = m_course->Reset(list, m_course->Labfiles, m_options.markNotDone,
                                       m_options.removeAnswers, m_options.restoreLabFiles);
    QApplication::restoreOverrideCursor();
    return reset;
}

void Roadmap::CheckPrerequisites(bool ask)
{
    QList<CourseObject*> toDo;
    QList<CourseObject*> preskills;
    if (!m_course->BuildToDoList(toDo) || !m_course->BuildPreskillsList(toDo, preskills)) {
        ShowMessage(QStringLiteral("Unable to build prerequisite skills list."));
        return;
    }
    if (preskills.isEmpty()) {
        if (!ask)
            ShowMessage(
                QStringLiteral("There are no prerequisite skills needed for this syllabus."));
        return;
    }
    if (ask && ShowQuestion(PrerequisiteQuestion(int(preskills.size()), appGlobals().NL),
                            MsgBox::YesNo) != MsgBox::Yes)
        return;
    if (!appDialogs().AddPreskills(preskills))
        return;
    CourseMap& map = CourseMap::Of(m_map);
    for (CourseObject* object : preskills) {
        if (!object || object->ToDo == 1)
            continue;
        QTreeWidgetItem* node = nullptr;
        if (!map.FindNode(object, m_settings.imageMode, m_settings.showWorkbooks,
                          m_settings.showLabfiles, node))
            continue;
        map.MarkToDo(node, object, true, m_settings.imageMode);
        m_map->scrollToItem(node);
    }
}

void Roadmap::ShowOptions()
{
    ResetChoices choices = m_options;
    if (appDialogs().ResetOptions(choices))
        m_options = choices;
}

void Roadmap::ShowInfo(bool show)
{
    SetButtonChecked(m_toolButtons[1], show);
    m_infoShown = show;
    if (!show) {
        m_info->hide();
        if (m_help) {
            m_help->Quit();
            m_help.reset();
        }
        LayOut();
        return;
    }
    m_info->show();
    if (!m_help) {
        if (isVisible()) {
            CreateHelp();
            ShowTopic(m_currentObject);
        } else {
            m_helpDeferred = true;
        }
    }
    LayOut();
}

void Roadmap::CreateHelp()
{
    QString dir = appGlobals().LabsPath;
    const QString file = QString::fromLatin1(HelpFile);
    if (!LocateFile(file, dir, LocateFlags::OfferDialog | LocateFlags::Remembered))
        return;
    auto help = std::make_unique<WinHelp>();
    if (help->Init(m_info, dir + QLatin1Char('/') + file))
        m_help = std::move(help);
}

void Roadmap::ShowTopic(TreeItem* object)
{
    if (!object || !m_infoShown || !m_help)
        return;
    const int type = object->ObjType();
    if (type != ObjectType::Course && type != ObjectType::Goal && type != ObjectType::Skill)
        return;
    const qint32 context = static_cast<CourseObject*>(object)->ContextID;
    if (context != 0)
        m_help->ContextID(context);
}

void Roadmap::LegendPressed(bool pressed)
{
    if (!pressed) {
        if (m_legend)
            m_legend->Hide();
        m_legendTimer.stop();
        return;
    }
    if (!m_legend) {
        auto legend = std::make_unique<RoadmapLegend>();
        if (const int error =
                OpenLegend(*legend, ProgramFileDir(appGlobals().ProgramDir,
                                                   QString(RoadmapLegend::ProgramName)));
            error != 0) {
            DebugError(error, QStringLiteral("ZoRevodu.RoadmapLegend"));
            SetButtonChecked(m_toolButtons[0], false);
            return;
        }
        m_legend = std::move(legend);
    }
    m_legend->Show(m_mode);
    m_legendTimer.start();
}

void Roadmap::LegendTick()
{
    if (m_legend && m_toolButtons[0]->isChecked() && !m_legend->Visible()) {
        m_legendTimer.stop();
        SetButtonChecked(m_toolButtons[0], false);
    }
}

void Roadmap::HoverAt(QPoint pos)
{
    if (!m_infoShown)
        return;
    const QWidget* viewport = m_map->viewport();
    if (!viewport->rect().contains(pos)) {
        m_helpTimer.stop();
        HideHelpBox();
        return;
    }
    const qint64 code = CodeAt(pos);
    if (code == m_hoverCode)
        return;
    if (m_boxShown) {
        m_hoverCode = code;
        m_hoverPos = pos;
        m_hoverNode = m_map->itemAt(pos);
        if (code == 0)
            m_helpBox->hide();
        else
            ShowHelpBox(m_hoverNode);
        return;
    }
    m_helpTimer.stop();
    m_hoverCode = code;
    if (code == 0)
        return;
    m_hoverNode = m_map->itemAt(pos);
    m_hoverPos = pos;
    m_helpTimer.setInterval(HoverDelayMs);
    m_helpTimer.start();
}

void Roadmap::HoverTick()
{
    if (!m_boxShown) {
        m_boxShown = true;
        m_helpTimer.setInterval(HoverTickMs);
        ShowHelpBox(m_hoverNode);
        return;
    }
    const QWidget* viewport = m_map->viewport();
    if (!viewport->rect().contains(viewport->mapFromGlobal(QCursor::pos())))
        HideHelpBox();
}

qint64 Roadmap::CodeAt(QPoint pos) const
{
    const NodeCode code = CourseMap::Code(m_map->itemAt(pos));
    return (qint64(code.objType) << 32) | quint32(code.id);
}

void Roadmap::ShowHelpBox(QTreeWidgetItem* node)
{
    if (!node) {
        m_helpBox->hide();
        return;
    }
    const QRect row = m_map->visualItemRect(node);
    const int pictureWidth = MapPictures::Shared().Size(m_settings.imageMode).width();
    const int textLeft = row.left() + pictureWidth + 5;
    const int textWidth = m_map->fontMetrics().horizontalAdvance(node->text(0)) + 4;
    const QWidget* viewport = m_map->viewport();
    if (textLeft + textWidth <= viewport->width()) {
        m_helpBox->hide();
        return;
    }
    const QPoint topLeft = viewport->mapTo(this, QPoint(textLeft, row.top()));
    QPalette colours = m_helpBox->palette();
    const bool selected = node->isSelected();
    colours.setColor(QPalette::Window,
                     palette().color(selected ? QPalette::Highlight : QPalette::Base));
    colours.setColor(QPalette::WindowText,
                     palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    m_helpBox->setPalette(colours);
    m_helpBox->setText(node->text(0));
    m_helpBox->setGeometry(topLeft.x(), topLeft.y(), textWidth, row.height());
    m_helpBox->raise();
    m_helpBox->show();
}

void Roadmap::HideHelpBox()
{
    m_helpTimer.stop();
    m_helpBox->hide();
    m_boxShown = false;
    m_hoverCode = 0;
    m_hoverNode = nullptr;
}

void Roadmap::SetButtonChecked(QToolButton* button, bool checked)
{
    const bool guarded = std::exchange(m_guard, true);
    button->setChecked(checked);
    m_guard = guarded;
}

void Roadmap::done(int result)
{
    LetGo();
    QDialog::done(result);
}

void Roadmap::ReleaseCourse()
{
    LetGo();
    m_map->clear();
    close();
}

void Roadmap::LetGo()
{
    if (m_released)
        return;
    m_released = true;
    appSession().CourseHolders.removeAll(this);
    m_legendTimer.stop();
    HideHelpBox();
    if (m_course)
        CourseMap::FreeMapLabfiles();
    if (m_help) {
        m_help->Quit();
        m_help.reset();
    }
    if (m_legend)
        m_legend->Hide();
    m_legend.reset();
    m_toolTips.reset();
    m_currentObject = nullptr;
    m_currentNode = nullptr;
    m_course = nullptr;
}

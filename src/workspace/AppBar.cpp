#include "workspace/AppBar.h"

#include "common/Services.h"
#include "session/Splash.h"
#include "ui_AppBar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QScreen>

namespace {
constexpr int TwipsPerPixel = 15;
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
    BuildMenu();
}

AppBar::~AppBar() = default;

void AppBar::BuildMenu()
{
    auto* menu = new QMenu(this);
    m_separator = menu->addSeparator();
    m_roster = menu->addAction(QStringLiteral("&Student Roster..."));
    m_login = menu->addAction(QStringLiteral("&Login Student..."));
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("&About Korilo Workshop...")), &QAction::triggered, this,
            &AppBar::ShowAbout);
    connect(menu->addAction(QStringLiteral("E&xit")), &QAction::triggered, this, &QWidget::close);
    m_ui->MainMenu->setMenu(menu);
    SetMultiUser(false);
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

bool AppBar::Load(const QString& commandLine)
{
    return InitApplication(commandLine, *this, *this, Screen());
}

void AppBar::SetSessionLabels(const QString& syllabusName, const QString& studentID)
{
    m_ui->AppSyllabus->setText(syllabusName);
    m_ui->AppStudent->setText(studentID);
}

void AppBar::LayoutAppBar()
{
    layout()->activate();
    update();
}

void AppBar::PlaceBar(int left, int top, int width, int height)
{
    m_fullHeight = height;
    const int pixelWidth = std::max(ToPixels(width), minimumSizeHint().width());
    const int pixelHeight = m_tutorMode ? ToPixels(height) : sizeHint().height();
    setGeometry(ToPixels(left), ToPixels(top), pixelWidth, pixelHeight);
}

void AppBar::BarGeometry(int& left, int& top, int& width, int& fullHeight) const
{
    left = ToTwips(x());
    top = ToTwips(y());
    width = ToTwips(this->width());
    fullHeight = m_fullHeight;
}

void AppBar::BarSize(int& width, int& height) const
{
    // Before it is shown the bar has no size of its own yet: take the one it asks for.
    const QSize size = isVisible() ? this->size() : sizeHint().expandedTo(minimumSizeHint());
    width = ToTwips(std::max(size.width(), 420));
    height = ToTwips(frameGeometry().height() - geometry().height() + size.height());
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

void AppBar::SetTutorMode(bool on)
{
    m_tutorMode = on;
}

void AppBar::ShowBar()
{
    show();
    repaint();
}

void AppBar::UnloadAllForms()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible())
            window->close();
    }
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
        Shutdown(*this);
    }
    event->accept();
}

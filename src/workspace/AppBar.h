#pragma once

#include "session/Session.h"
#include "session/Startup.h"

#include <QWidget>
#include <memory>

namespace Ui {
class AppBar;
}
class QAction;
class Splash;

// The application bar: the program's main window at the bottom right of the screen. Its load
// runs start-up, its closing runs shutdown. It shows the signed-in student and the syllabus and
// offers the commands of the session.
class AppBar : public QWidget, public AppBarView, public StartupScreen
{
    Q_OBJECT

public:
    AppBar();
    ~AppBar() override;

    // Runs start-up with the course named on the command line; false: the program ends.
    bool Load(const QString& commandLine);

    void SetSessionLabels(const QString& syllabusName, const QString& studentID) override;
    void LayoutAppBar() override;
    void PlaceBar(int left, int top, int width, int height) override;
    void BarGeometry(int& left, int& top, int& width, int& fullHeight) const override;
    void SetTitle(const QString& title) override;
    void BarSize(int& width, int& height) const override;
    void SetMultiUser(bool on) override;
    void SetTutorMode(bool on) override;
    void ShowBar() override;
    void UnloadAllForms() override;

    void ShowSplash(const QString& splashDir) override;
    void KeepSplashDrawn() override;
    void CloseSplash() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    void ShowAbout();
    ScreenFacts Screen() const;

    std::unique_ptr<Ui::AppBar> m_ui;
    std::unique_ptr<Splash> m_splash;
    QAction* m_separator = nullptr;
    QAction* m_roster = nullptr;
    QAction* m_login = nullptr;
    bool m_tutorMode = false;
    int m_fullHeight = 5250;
    bool m_shutDown = false;
};

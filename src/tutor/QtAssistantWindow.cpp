#include "tutor/QtAssistantWindow.h"

#include "common/Services.h"
#include "common/ShowDialog.h"
#include "tutor/DBAssistant.h"

#include <QCoreApplication>

QtAssistantWindow::QtAssistantWindow() = default;
QtAssistantWindow::~QtAssistantWindow() = default;

void QtAssistantWindow::ShowMessage(const QString& text)
{
    m_message = std::make_unique<DBAssistant>(text, QList<AssistantButton>());
    m_message->CentreOnScreen();
    m_message->show();
    m_message->repaint();
    // The guide then speaks while nothing else runs, so the window must be on the screen now.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtAssistantWindow::CloseMessage()
{
    m_message.reset();
}

int QtAssistantWindow::RunRequest(const QString& text, const QList<AssistantButton>& buttons)
{
    DBAssistant window(text, buttons);
    window.CentreOnScreen();
    const Globals& globals = appGlobals();
    ShowDialog(window, true, window.x() * globals.TwipsPerPixelX,
               window.y() * globals.TwipsPerPixelY);
    return window.Response();
}

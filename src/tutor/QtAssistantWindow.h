#pragma once

#include "tutor/AssistantWindow.h"

#include <memory>

class DBAssistant;

// The guide's window on the screen: a DBAssistant for each message or request.
class QtAssistantWindow : public AssistantWindow
{
public:
    QtAssistantWindow();
    ~QtAssistantWindow() override;

    void ShowMessage(const QString& text) override;
    void CloseMessage() override;
    int RunRequest(const QString& text, const QList<AssistantButton>& buttons) override;

private:
    std::unique_ptr<DBAssistant> m_message;
};

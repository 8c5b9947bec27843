#pragma once

#include "tutor/AssistantWindow.h"

#include <QDialog>
#include <QList>
#include <memory>

class QPushButton;

namespace Ui {
class DBAssistant;
}

// The guide's window: the guide's picture, the text in large bold type and up to ten response
// buttons, standing at the bottom when there is room. Response() is the code of the pressed
// button, ResponseCancel when the window was closed without one.
class DBAssistant : public QDialog
{
    Q_OBJECT

public:
    DBAssistant(const QString& text, const QList<AssistantButton>& buttons,
                QWidget* parent = nullptr);
    ~DBAssistant() override;

    int Response() const { return m_response; }
    void CentreOnScreen();

private:
    void PlaceButtons(const QList<AssistantButton>& buttons);
    QPushButton* ResponseButton(int index);
    void Respond(int code);

    std::unique_ptr<Ui::DBAssistant> m_ui;
    int m_response;
};

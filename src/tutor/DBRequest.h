#pragma once

#include <QDialog>
#include <array>
#include <memory>

class QPushButton;

namespace Ui {
class DBRequest;
}

// The request box window: a prompt over a centred row of up to three buttons chosen by a button
// style. Result() is the code of the button pressed, 2 when the window was closed otherwise.
class DBRequest : public QDialog
{
    Q_OBJECT

public:
    DBRequest(const QString& title, const QString& prompt, int buttons, QWidget* parent = nullptr);
    ~DBRequest() override;

    int Result() const { return m_result; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PlaceButtons(int buttons);
    void Press(int code);

    std::unique_ptr<Ui::DBRequest> m_ui;
    std::array<QPushButton*, 3> m_buttons{};
    QPushButton* m_default = nullptr;
    int m_result;
};

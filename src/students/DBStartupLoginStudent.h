#pragma once

#include "students/LoginDialog.h"

#include <memory>

namespace Ui {
class DBStartupLoginStudent;
}

// The start-up login: no control box, a background picture, the product in the caption.
class DBStartupLoginStudent : public LoginDialog
{
    Q_OBJECT

public:
    explicit DBStartupLoginStudent(const QString& proposedID, QWidget* parent = nullptr);
    ~DBStartupLoginStudent() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<Ui::DBStartupLoginStudent> m_ui;
};

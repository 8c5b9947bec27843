#pragma once

#include "students/LoginDialog.h"

#include <memory>

namespace Ui {
class DBLoginStudent;
}

// "Login Student": signs another student in from the application bar.
class DBLoginStudent : public LoginDialog
{
    Q_OBJECT

public:
    explicit DBLoginStudent(const QString& proposedID, QWidget* parent = nullptr);
    ~DBLoginStudent() override;

private:
    std::unique_ptr<Ui::DBLoginStudent> m_ui;
};

#pragma once

#include "students/StudentRoster.h"

#include <QDialog>
#include <memory>

namespace Ui {
class DBRoster;
}

// "Student Roster": the course's registered students and the buttons that act on them.
class DBRoster : public QDialog
{
    Q_OBJECT

public:
    explicit DBRoster(StudentSignIn& signIn, QWidget* parent = nullptr);
    ~DBRoster() override;

private:
    void ShowEntries();
    void Run(void (StudentRoster::*action)());

    std::unique_ptr<Ui::DBRoster> m_ui;
    StudentRoster m_roster;
};

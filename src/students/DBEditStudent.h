#pragma once

#include "students/StudentInfoEntry.h"

#include <QDialog>
#include <memory>

namespace Ui {
class DBEditStudent;
}

// "Student Info": a student's names and directory, and the signed-in student's password.
class DBEditStudent : public QDialog
{
    Q_OBJECT

public:
    DBEditStudent(StudentSignIn& signIn, const QString& studentID, const QString& fullName,
                  const QString& firstName, const QString& directory, QWidget* parent = nullptr);
    ~DBEditStudent() override;

    const StudentInfoEntry& Entry() const { return m_entry; }

private:
    void Accept();

    std::unique_ptr<Ui::DBEditStudent> m_ui;
    StudentInfoEntry m_entry;
};

#pragma once

#include "students/NewStudentEntry.h"

#include <QDialog>
#include <array>
#include <memory>

class QLineEdit;

namespace Ui {
class DBNewStudent;
}

// "New Student": the welcome panel, the four boxes with their help sentences, OK and Cancel.
class DBNewStudent : public QDialog
{
    Q_OBJECT

public:
    DBNewStudent(const QString& proposed, bool showWelcome, QWidget* parent = nullptr);
    ~DBNewStudent() override;

    const NewStudentEntry& Entry() const { return m_entry; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void HideWelcome();
    void ShowTexts();
    void Accept();

    std::unique_ptr<Ui::DBNewStudent> m_ui;
    NewStudentEntry m_entry;
    std::array<QLineEdit*, NewStudentEntry::BoxCount> m_boxes{};
};

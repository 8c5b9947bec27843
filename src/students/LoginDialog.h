#pragma once

#include "students/LoginEntry.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// What both login windows share: the ID box's focus rule, the masked password and OK handing
// back the ID and the scrambled password. Each look supplies its own controls.
class LoginDialog : public QDialog
{
    Q_OBJECT

public:
    QString StudentID() const;
    QString ScrambledPassword() const;

protected:
    LoginDialog(const QString& proposedID, QWidget* parent);
    // Called by each look once its controls exist.
    void Attach(QLineEdit* studentID, QLineEdit* password, QPushButton* ok, QPushButton* cancel);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LoginEntry m_entry;
    QLineEdit* m_studentID = nullptr;
    QLineEdit* m_password = nullptr;
    QString m_sePassword;
};

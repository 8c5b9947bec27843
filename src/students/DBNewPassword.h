#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class DBNewPassword;
}

// "Set Password": the password typed twice; only its scrambled form leaves the window.
class DBNewPassword : public QDialog
{
    Q_OBJECT

public:
    explicit DBNewPassword(QWidget* parent = nullptr);
    ~DBNewPassword() override;

    QString ScrambledPassword() const { return m_sePassword; }

private:
    void Accept();

    std::unique_ptr<Ui::DBNewPassword> m_ui;
    QString m_sePassword;
};

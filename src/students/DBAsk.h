#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class DBAsk;
}

// The one-line prompt: a label that grows with its text and a box for the answer. In password
// mode the typed text never leaves the window: Answer() gives it scrambled.
class DBAsk : public QDialog
{
    Q_OBJECT

public:
    DBAsk(const QString& title, const QString& prompt, int maxLength, bool passwordMode,
          const QString& initial, QWidget* parent = nullptr);
    ~DBAsk() override;

    QString Answer() const;

private:
    std::unique_ptr<Ui::DBAsk> m_ui;
    bool m_passwordMode;
};

#pragma once

#include <QDialog>
#include <memory>

class ProgressBox;

namespace Ui {
class DBProgress;
}

// The progress window: the step text over a percentage bar, drawn from a ProgressBox. It is
// modeless, cannot be closed by the user and stays out of the task bar.
class DBProgress : public QDialog
{
    Q_OBJECT

public:
    explicit DBProgress(QWidget* parent = nullptr);
    ~DBProgress() override;

    // Shows the box's state now, even while the caller keeps the event loop waiting.
    void Render(const ProgressBox& box);

private:
    std::unique_ptr<Ui::DBProgress> m_ui;
};

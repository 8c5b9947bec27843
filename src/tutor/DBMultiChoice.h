#pragma once

#include "tutor/QuestionForm.h"

#include <QList>
#include <memory>

class QLabel;
class QPushButton;

namespace Ui {
class DBMultiChoice;
}

// The multiple-choice question window: up to six lettered toggle buttons, each beside its
// word-wrapped choice; choice n is answer number n.
class DBMultiChoice final : public QuestionForm
{
    Q_OBJECT

public:
    explicit DBMultiChoice(const QuestionParams& params, QWidget* parent = nullptr);
    ~DBMultiChoice() override;

private:
    std::optional<int> SetUpAnswers(int top) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    std::unique_ptr<Ui::DBMultiChoice> m_ui;
    QList<QPushButton*> m_buttons;
    QList<QLabel*> m_labels;
};

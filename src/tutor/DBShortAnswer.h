#pragma once

#include "tutor/QuestionForm.h"

#include <memory>

namespace Ui {
class DBShortAnswer;
}

// The short-answer question window: a text box the student writes the answer in.
class DBShortAnswer final : public QuestionForm
{
    Q_OBJECT

public:
    explicit DBShortAnswer(const QuestionParams& params, QWidget* parent = nullptr);
    ~DBShortAnswer() override;

private:
    std::optional<int> SetUpAnswers(int top) override;
    QString AnswerText() const override;
    void LockAnswers() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    std::unique_ptr<Ui::DBShortAnswer> m_ui;
};

#pragma once

#include "tutor/QuestionForm.h"

#include <memory>

namespace Ui {
class DBTrueFalse;
}

// The true/false question window: two large toggle buttons, "True" (answer 1) and "False"
// (answer 2).
class DBTrueFalse final : public QuestionForm
{
    Q_OBJECT

public:
    explicit DBTrueFalse(const QuestionParams& params, QWidget* parent = nullptr);
    ~DBTrueFalse() override;

private:
    std::optional<int> SetUpAnswers(int top) override;
    std::unique_ptr<Ui::DBTrueFalse> m_ui;
};

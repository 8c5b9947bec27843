#pragma once

#include "tutor/QuestionRules.h"
#include "tutor/QuestionWindows.h"

#include <optional>

// What a question window makes of the student's input, apart from its widgets: the selected
// answer, when "Sure" and "Unsure" may be used, what a response leads to, and what the window
// leaves when it closes.
class QuestionFormState
{
public:
    enum class Next { Close, ShowResult };

    explicit QuestionFormState(const QuestionParams& params);

    // A toggle button of a true/false or multiple-choice answer was pressed or released; only
    // the last pressed answer stays selected.
    void Press(int number);
    void Release(int number);
    // The short answer's text changed.
    void EditText();

    int Selection() const { return m_selection; }
    bool CanAnswer() const { return m_canAnswer; }
    bool Responded() const { return m_answer.Response != QuestionResponse::None; }

    Next Respond(int response, const QString& text);
    QuestionResult Result() const;

    void SetShowAnswer(bool on);
    bool ShowAnswer() const { return m_showAnswer; }

    // What the window leaves; a window closed without a response counts as skipped, with the
    // answer it holds.
    QuestionAnswer Close(const QString& text);
    // The preference a post-test window hands back when its box was changed.
    std::optional<bool> PreferenceToStore() const;

private:
    QuestionAnswer AnswerWith(int response, const QString& text) const;

    QuestionParams m_params;
    int m_selection = -1;
    bool m_canAnswer = false;
    bool m_showAnswer;
    bool m_showAnswerChanged = false;
    QuestionAnswer m_answer;
};

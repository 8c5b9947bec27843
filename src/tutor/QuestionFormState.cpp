#include "tutor/QuestionFormState.h"

QuestionFormState::QuestionFormState(const QuestionParams& params)
    : m_params(params), m_showAnswer(params.ShowAnswer)
{
}

void QuestionFormState::Press(int number)
{
    if (Responded())
        return;
    m_selection = number;
    m_canAnswer = true;
}

void QuestionFormState::Release(int number)
{
    if (Responded() || number != m_selection)
        return;
    m_selection = -1;
    m_canAnswer = false;
}

void QuestionFormState::EditText()
{
    if (!Responded())
        m_canAnswer = true;
}

QuestionFormState::Next QuestionFormState::Respond(int response, const QString& text)
{
    if (Responded())
        return Next::Close;
    m_answer = AnswerWith(response, text);
    return ShowsResult(m_params.PreTest, m_showAnswer, response) ? Next::ShowResult : Next::Close;
}

QuestionResult QuestionFormState::Result() const
{
    return QuestionResultFor(m_params, m_answer);
}

void QuestionFormState::SetShowAnswer(bool on)
{
    m_showAnswer = on;
    m_showAnswerChanged = true;
}

QuestionAnswer QuestionFormState::Close(const QString& text)
{
    if (!Responded())
        m_answer = AnswerWith(QuestionResponse::Skip, text);
    return m_answer;
}

std::optional<bool> QuestionFormState::PreferenceToStore() const
{
    if (m_params.PreTest || !m_showAnswerChanged)
        return std::nullopt;
    return m_showAnswer;
}

QuestionAnswer QuestionFormState::AnswerWith(int response, const QString& text) const
{
    // A short answer has no answer number and the other types no answer text.
    if (m_params.Type == QuestionType::ShortAnswer)
        return {response, 0, text};
    return {response, static_cast<qint16>(m_selection), QString()};
}

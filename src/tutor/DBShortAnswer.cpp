#include "tutor/DBShortAnswer.h"

#include "ui_DBShortAnswer.h"

DBShortAnswer::DBShortAnswer(const QuestionParams& params, QWidget* parent)
    : QuestionForm(params, parent), m_ui(std::make_unique<Ui::DBShortAnswer>())
{
    m_ui->setupUi(this);
    Attach(CommonControls(*m_ui));
}

DBShortAnswer::~DBShortAnswer() = default;

std::optional<int> DBShortAnswer::SetUpAnswers(int top)
{
    m_ui->Answer->move(m_ui->Answer->x(), top);
    m_ui->Answer->setPlainText(Params().InitAnswer);
    // Any change of the text counts, a paste as much as a key press; the initial text does not.
    connect(m_ui->Answer, &QPlainTextEdit::textChanged, this, &DBShortAnswer::TextEdited);
    m_ui->Answer->setFocus();
    return top + m_ui->Answer->height();
}

QString DBShortAnswer::AnswerText() const
{
    return m_ui->Answer->toPlainText();
}

void DBShortAnswer::LockAnswers()
{
    m_ui->Answer->setReadOnly(true);
}

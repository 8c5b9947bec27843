#include "tutor/DBShortAnswer.h"

#include "ui_DBShortAnswer.h"

#include <QKeyEvent>

DBShortAnswer::DBShortAnswer(const QuestionParams& params, QWidget* parent)
    : QuestionForm(params, parent), m_ui(std::make_unique<Ui::DBShortAnswer>())
{
    m_ui->setupUi(this);
    Attach(CommonControls(*m_ui));
    m_ui->Answer->installEventFilter(this);
}

DBShortAnswer::~DBShortAnswer() = default;

std::optional<int> DBShortAnswer::SetUpAnswers(int top)
{
    m_ui->Answer->move(m_ui->Answer->x(), top);
    m_ui->Answer->setPlainText(Params().InitAnswer);
    // The box is read by the question it answers.
    m_ui->Answer->setAccessibleName(Params().Question);
    m_ui->Answer->setAccessibleDescription(QStringLiteral("Your answer; Enter gives it as Sure"));
    // Any change of the text counts, a paste as much as a key press; the initial text does not.
    connect(m_ui->Answer, &QPlainTextEdit::textChanged, this, &DBShortAnswer::TextEdited);
    m_ui->Answer->setFocus();
    return top + m_ui->Answer->height();
}

QString DBShortAnswer::AnswerText() const
{
    return m_ui->Answer->toPlainText().trimmed();
}

// The answer is one line: Enter gives it as "Sure" would, and never types a line break into it.
bool DBShortAnswer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->Answer && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            RespondAsSure();
            return true;
        }
    }
    return QuestionForm::eventFilter(watched, event);
}

void DBShortAnswer::LockAnswers()
{
    m_ui->Answer->setReadOnly(true);
}

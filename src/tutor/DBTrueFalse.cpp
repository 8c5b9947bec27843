#include "tutor/DBTrueFalse.h"

#include "ui_DBTrueFalse.h"

namespace {

constexpr int TrueAnswer = 1;
constexpr int FalseAnswer = 2;

} // namespace

DBTrueFalse::DBTrueFalse(const QuestionParams& params, QWidget* parent)
    : QuestionForm(params, parent), m_ui(std::make_unique<Ui::DBTrueFalse>())
{
    m_ui->setupUi(this);
    Attach({m_ui->TestName,
            m_ui->Frame,
            m_ui->Question,
            m_ui->AnswerFrame,
            m_ui->Result,
            m_ui->Annotate,
            {m_ui->OK0, m_ui->OK1, m_ui->OK2, m_ui->OK3},
            m_ui->ShowAnswer,
            m_ui->Done});
    WatchToggle(m_ui->Answer0, TrueAnswer);
    WatchToggle(m_ui->Answer1, FalseAnswer);
}

DBTrueFalse::~DBTrueFalse() = default;

std::optional<int> DBTrueFalse::SetUpAnswers(int top)
{
    m_ui->Answer0->move(m_ui->Answer0->x(), top);
    m_ui->Answer1->move(m_ui->Answer1->x(), top);
    return top + std::max(m_ui->Answer0->height(), m_ui->Answer1->height());
}

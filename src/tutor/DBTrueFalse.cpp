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
    Attach(CommonControls(*m_ui));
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

#include "tutor/DBMultiChoice.h"

#include "common/ErrorLog.h"
#include "tutor/QuestionRules.h"
#include "ui_DBMultiChoice.h"

#include <QMouseEvent>

DBMultiChoice::DBMultiChoice(const QuestionParams& params, QWidget* parent)
    : QuestionForm(params, parent), m_ui(std::make_unique<Ui::DBMultiChoice>())
{
    m_ui->setupUi(this);
    Attach(CommonControls(*m_ui));
    m_buttons = {m_ui->Answer1, m_ui->Answer2, m_ui->Answer3,
                 m_ui->Answer4, m_ui->Answer5, m_ui->Answer6};
    m_labels = {m_ui->Choice1, m_ui->Choice2, m_ui->Choice3,
                m_ui->Choice4, m_ui->Choice5, m_ui->Choice6};
    QFont choiceFont(QStringLiteral("Arial"));
    choiceFont.setPointSizeF(9.75);
    for (int i = 0; i < MaxShownChoices; ++i) {
        WatchToggle(m_buttons.at(i), i + 1);
        m_labels.at(i)->setFont(choiceFont);
        // A click on a choice's text presses its button, as a click on the button would.
        m_labels.at(i)->installEventFilter(this);
    }
}

DBMultiChoice::~DBMultiChoice() = default;

std::optional<int> DBMultiChoice::SetUpAnswers(int top)
{
    const QList<QPair<qint32, QString>>& choices = Params().Choices;
    if (choices.isEmpty()) {
        DebugMessage(QStringLiteral("No choices for this question."));
        return std::nullopt;
    }
    if (choices.size() > MaxShownChoices) {
        DebugMessage(QStringLiteral("Too many choices for this question: ") +
                     QString::number(choices.size()));
    }
    const int shown = std::min(int(choices.size()), MaxShownChoices);
    QList<ChoiceHeights> heights;
    for (int i = 0; i < shown; ++i) {
        QLabel* label = m_labels.at(i);
        label->setText(choices.at(i).second);
        label->resize(label->width(), label->heightForWidth(label->width()));
        m_buttons.at(i)->setText(ChoiceLetter(i + 1));
        // The letter alone tells a screen reader nothing; its text stands in a label beside it.
        m_buttons.at(i)->setAccessibleName(ChoiceAccessibleName(i + 1, choices.at(i).second));
        heights.append({m_buttons.at(i)->height(), label->height()});
    }
    const ChoiceLayout layout = ChoiceLines(top, heights, Gap);
    for (int i = 0; i < shown; ++i) {
        m_buttons.at(i)->move(m_buttons.at(i)->x(), layout.lines.at(i).buttonTop);
        m_labels.at(i)->move(m_labels.at(i)->x(), layout.lines.at(i).labelTop);
        m_buttons.at(i)->show();
        m_labels.at(i)->show();
    }
    return layout.bottom;
}

bool DBMultiChoice::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto index = m_labels.indexOf(qobject_cast<QLabel*>(watched));
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (index >= 0 && mouse->button() == Qt::LeftButton && m_buttons.at(index)->isEnabled()) {
            m_buttons.at(index)->click();
            return true;
        }
    }
    return QuestionForm::eventFilter(watched, event);
}

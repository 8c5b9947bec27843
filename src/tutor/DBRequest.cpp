#include "tutor/DBRequest.h"

#include "common/Dialogs.h"
#include "common/HelpContexts.h"
#include "common/TextFit.h"
#include "tutor/RequestBoxRules.h"
#include "ui_DBRequest.h"

DBRequest::DBRequest(const QString& title, const QString& prompt, int buttons, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DBRequest>()), m_result(MsgBox::Cancel)
{
    m_ui->setupUi(this);
    // F1 opens the guide's section on this window.
    setProperty("helpContext", HelpContexts::BarTutor);
    m_buttons = {m_ui->Button0, m_ui->Button1, m_ui->Button2};
    setWindowTitle(title);
    // Texts carry CR LF line breaks; the label wants plain newlines.
    QString text = prompt;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_ui->Request->setText(text);
    PlaceButtons(buttons);
    TextFit::KeepTextsFitted(*this);
}

DBRequest::~DBRequest() = default;

void DBRequest::PlaceButtons(int buttons)
{
    const QRect label = m_ui->Request->geometry();
    const QRect first = m_ui->Button0->geometry();
    const RequestDesign design{width(), label.top(), first.top() - label.bottom() - 1, first.size(),
                               m_ui->Button1->x() - first.right() - 1};
    const int labelHeight = m_ui->Request->heightForWidth(label.width());
    m_ui->Request->resize(label.width(), labelHeight);

    const QList<RequestButton> choices = RequestButtons(buttons);
    const RequestGeometry geometry =
        RequestBoxGeometry(design, labelHeight, static_cast<int>(choices.size()));
    const int defaultIndex = RequestDefaultButton(buttons, choices.size());
    for (qsizetype i = 0; i < qsizetype(m_buttons.size()); ++i) {
        QPushButton* button = m_buttons.at(i);
        button->setDefault(false);
        button->setVisible(i < choices.size());
        if (i >= choices.size())
            continue;
        const int code = choices.at(i).code;
        button->setText(choices.at(i).caption);
        button->move(geometry.buttonLefts.at(i), geometry.buttonsTop);
        connect(button, &QPushButton::clicked, this, [this, code] { Press(code); });
    }
    if (!choices.isEmpty()) {
        m_default = m_buttons.at(defaultIndex);
        m_default->setDefault(true);
    }
    setFixedSize(design.innerWidth, geometry.innerHeight);
}

void DBRequest::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_default)
        m_default->setFocus();
}

void DBRequest::Press(int code)
{
    m_result = code;
    accept();
}

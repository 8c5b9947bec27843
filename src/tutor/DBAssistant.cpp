#include "tutor/DBAssistant.h"

#include "common/HelpContexts.h"
#include "common/ProgramColours.h"
#include "common/TextFit.h"
#include "tutor/Responses.h"
#include "ui_DBAssistant.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr int ButtonGap = 7;     // 105 twips
constexpr int BelowMessage = 14; // 210 twips

} // namespace

DBAssistant::DBAssistant(const QString& text, const QList<AssistantButton>& buttons,
                         QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DBAssistant>()), m_response(ResponseCancel)
{
    m_ui->setupUi(this);
    // F1 opens the guide's section on this window.
    setProperty("helpContext", HelpContexts::BarTutor);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    const ColourPair& pair = ProgramColours::Assistant;
    QPalette colours = palette();
    colours.setColor(QPalette::Window,
                     QColor(pair.background.red, pair.background.green, pair.background.blue));
    colours.setColor(QPalette::WindowText, QColor(pair.text.red, pair.text.green, pair.text.blue));
    setPalette(colours);
    setAutoFillBackground(true);

    QPixmap guide(QStringLiteral(":/korilo/Guide.png"));
    guide.setDevicePixelRatio(2.0); // drawn at twice its shown size
    m_ui->Picture->setPixmap(guide);
    // A screen reader reads the picture by this name, then the message.
    m_ui->Picture->setAccessibleName(QStringLiteral("The Korilo Tutor"));

    m_ui->Message->setText(text);
    m_ui->Message->resize(m_ui->Message->width(),
                          m_ui->Message->heightForWidth(m_ui->Message->width()));
    PlaceButtons(buttons);
    setFixedSize(size());
    TextFit::KeepTextsFitted(*this);
}

DBAssistant::~DBAssistant() = default;

// The buttons stand one below the other under the text, moved down to the window's bottom edge
// when there is room; a long text makes the window taller instead of hiding buttons.
void DBAssistant::PlaceButtons(const QList<AssistantButton>& buttons)
{
    const int step = m_ui->Response0->height() + ButtonGap;
    const int needed = int(buttons.size()) * step;
    int top = m_ui->Message->geometry().bottom() + 1 + BelowMessage;
    if (height() > needed + top)
        top = height() - needed;
    else
        resize(width(), top + needed);
    for (int i = 0; i < buttons.size(); ++i) {
        QPushButton* button = ResponseButton(i);
        const int code = buttons.at(i).code;
        button->setText(buttons.at(i).caption);
        button->setProperty("code", code);
        button->move(m_ui->Response0->x(), top);
        top += step;
        connect(button, &QPushButton::clicked, this, [this, code] { Respond(code); });
        // Enter presses the button with the focus, and the first one when none has it.
        button->setAutoDefault(true);
        button->show();
    }
    m_ui->Response0->setDefault(true);
}

QPushButton* DBAssistant::ResponseButton(int index)
{
    if (index == 0)
        return m_ui->Response0;
    auto* button = new QPushButton(this); // owned by the window
    button->setObjectName(QStringLiteral("Response") + QString::number(index));
    button->setGeometry(m_ui->Response0->geometry());
    button->setFont(m_ui->Response0->font());
    return button;
}

void DBAssistant::Respond(int code)
{
    m_response = code;
    accept();
}

void DBAssistant::CentreOnScreen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

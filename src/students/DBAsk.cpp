#include "students/DBAsk.h"

#include "common/HelpContexts.h"
#include "common/Password.h"
#include "common/StarMask.h"
#include "common/TextFit.h"
#include "ui_DBAsk.h"

namespace {
constexpr int TwipsPerPixel = 15;
constexpr int GapBelowLabel = 165 / TwipsPerPixel;
constexpr int HeightBelowLabel = 1110 / TwipsPerPixel;
} // namespace

DBAsk::DBAsk(const QString& title, const QString& prompt, int maxLength, bool passwordMode,
             const QString& initial, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DBAsk>()), m_passwordMode(passwordMode)
{
    m_ui->setupUi(this);
    // F1 opens the guide's section on this window.
    setProperty("helpContext",
                (passwordMode ? HelpContexts::SigningIn : HelpContexts::SyllabusWindow));
    setWindowTitle(title);
    m_ui->AskLabel->setText(prompt);
    QLabel* label = m_ui->AskLabel;
    const int labelHeight = std::max(label->height(), label->heightForWidth(label->width()));
    label->resize(label->width(), labelHeight);
    const int labelBottom = label->y() + labelHeight;
    m_ui->AskValue->move(m_ui->AskValue->x(), labelBottom + GapBelowLabel);
    m_ui->AskValue->setText(initial);
    m_ui->AskValue->setAccessibleName(prompt);
    if (maxLength > 0)
        m_ui->AskValue->setMaxLength(maxLength);
    if (passwordMode)
        UseStarMask(*m_ui->AskValue);
    else if (!initial.isEmpty())
        m_ui->AskValue->selectAll();
    setFixedSize(width(), labelBottom + HeightBelowLabel);
    connect(m_ui->OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->Cancel, &QPushButton::clicked, this, &QDialog::reject);
    TextFit::KeepTextsFitted(*this);
}

DBAsk::~DBAsk() = default;

QString DBAsk::Answer() const
{
    const QString typed = m_ui->AskValue->text();
    if (!m_passwordMode)
        return typed;
    QString scrambled;
    EncryptPassword(typed, scrambled, false); // anything but letters and digits gives ""
    return scrambled;
}

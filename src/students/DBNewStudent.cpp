#include "students/DBNewStudent.h"

#include "common/HelpContexts.h"
#include "common/TextFit.h"
#include "ui_DBNewStudent.h"

#include <QFocusEvent>

namespace {

// The picture strip at the top of the welcome panel.
void PaintStrip(QLabel& strip)
{
    strip.setAutoFillBackground(true);
    strip.setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                       "stop:0 #1f4e79, stop:1 #9dc3e6);"));
}

void UseToolTipColours(QLabel& label)
{
    QPalette colours = label.palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
    label.setPalette(colours);
    label.setAutoFillBackground(true);
}

} // namespace

DBNewStudent::DBNewStudent(const QString& proposed, bool showWelcome, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DBNewStudent>()), m_entry(proposed, showWelcome)
{
    m_ui->setupUi(this);
    // F1 opens the guide's section on this window.
    setProperty("helpContext", HelpContexts::SigningIn);
    m_boxes = {m_ui->Login0, m_ui->Login1, m_ui->Login2, m_ui->Login3};
    PaintStrip(*m_ui->Image1);
    UseToolTipColours(*m_ui->HelpText);
    m_ui->Info->setText(m_entry.InfoText());
    if (!m_entry.WelcomeShown())
        HideWelcome();
    setFixedSize(size());
    for (int box = 0; box < NewStudentEntry::BoxCount; ++box) {
        const auto which = NewStudentEntry::Box(box);
        if (const int limit = NewStudentEntry::MaxLength(which); limit > 0)
            m_boxes[box]->setMaxLength(limit);
        m_boxes[box]->installEventFilter(this);
        connect(m_boxes[box], &QLineEdit::textChanged, this,
                [this, which](const QString& text) { m_entry.SetText(which, text); });
    }
    ShowTexts();
    QStringList helpTexts;
    for (int box = 0; box < NewStudentEntry::BoxCount; ++box)
        helpTexts.append(NewStudentEntry::HelpSentence(NewStudentEntry::Box(box)));
    TextFit::ShowsInTurn(*m_ui->HelpText, helpTexts);
    connect(m_ui->OK, &QPushButton::clicked, this, &DBNewStudent::Accept);
    connect(m_ui->Cancel, &QPushButton::clicked, this, &QDialog::reject);
    TextFit::KeepTextsFitted(*this);
}

DBNewStudent::~DBNewStudent() = default;

void DBNewStudent::HideWelcome()
{
    const int shrink = m_ui->Welcome->height() - m_ui->Fields->height();
    m_ui->Welcome->hide();
    m_ui->Fields->move(m_ui->Fields->x(), m_ui->Welcome->y());
    resize(width(), height() - shrink);
}

void DBNewStudent::ShowTexts()
{
    for (int box = 0; box < NewStudentEntry::BoxCount; ++box) {
        const QString text = m_entry.Text(NewStudentEntry::Box(box));
        if (m_boxes[box]->text() != text)
            m_boxes[box]->setText(text);
    }
    m_ui->HelpText->setText(m_entry.HelpText());
}

bool DBNewStudent::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = std::find(m_boxes.begin(), m_boxes.end(), watched);
    if (found == m_boxes.end())
        return QDialog::eventFilter(watched, event);
    const auto box = NewStudentEntry::Box(found - m_boxes.begin());
    QLineEdit* edit = *found;
    if (event->type() == QEvent::FocusIn) {
        const bool byClick = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
        if (m_entry.FocusIn(box, byClick))
            QMetaObject::invokeMethod(edit, &QLineEdit::selectAll, Qt::QueuedConnection);
        ShowTexts();
    } else if (event->type() == QEvent::FocusOut) {
        m_entry.FocusOut(box);
        ShowTexts();
    }
    return QDialog::eventFilter(watched, event);
}

void DBNewStudent::Accept()
{
    NewStudentEntry::Box focus = NewStudentEntry::StudentID;
    if (m_entry.Accept(focus)) {
        accept();
        return;
    }
    m_boxes[focus]->setFocus(Qt::OtherFocusReason);
}

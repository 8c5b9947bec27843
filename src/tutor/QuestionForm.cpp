#include "tutor/QuestionForm.h"

#include "common/Services.h"
#include "common/TextFit.h"
#include "tutor/QuestionRules.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr int SetUpOK = 1;

int WrappedHeight(QLabel* label)
{
    return label->text().isEmpty() ? 0 : label->heightForWidth(label->width());
}

void FitHeight(QLabel* label)
{
    label->resize(label->width(), WrappedHeight(label));
}

int Bottom(const QWidget* widget)
{
    return widget->y() + widget->height();
}

bool DarkDesktop(const QWidget& widget)
{
    return widget.palette().color(QPalette::Window).lightness() < 128;
}

QColor Colour(const RgbColour& rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// A screen reader reads what it is told has changed or appeared, not what is merely painted.
void Announce(QWidget* widget)
{
    QAccessibleEvent changed(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    QAccessibleEvent alert(widget, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

} // namespace

QuestionForm::QuestionForm(const QuestionParams& params, QWidget* parent)
    : QDialog(parent), m_params(params), m_state(params),
      m_helpContext(QuestionHelpContext(params.PreTest))
{
    // A tool window stays out of the task bar; a fixed dialog has no minimise or maximise box.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

QuestionForm::~QuestionForm() = default;

void QuestionForm::Attach(const QuestionControls& controls)
{
    m_controls = controls;
    for (int i = 0; i < int(m_controls.responses.size()); ++i)
        connect(m_controls.responses.at(i), &QPushButton::clicked, this, [this, i] { Respond(i); });
    connect(m_controls.showAnswer, &QCheckBox::clicked, this,
            [this](bool on) { m_state.SetShowAnswer(on); });
    connect(m_controls.done, &QPushButton::clicked, this, &QWidget::close);
}

bool QuestionForm::SetUp()
{
    if (m_setUp)
        return *m_setUp;
    const QuestionControls& c = m_controls;
    setWindowTitle(QuestionCaption(m_params.PreTest, m_params.CountText));
    c.heading->setText(m_params.Heading);
    c.question->setText(m_params.Question);
    // Read with the window's title when it opens, before the first control.
    setAccessibleDescription(m_params.Heading + QStringLiteral(": ") + m_params.Question);
    c.showAnswer->setAccessibleDescription(
        QStringLiteral("Shows after each answer whether it was correct"));
    c.annotate->setText(m_params.Annotation);
    FitHeight(c.heading);
    FitHeight(c.question);

    const int answersTop = Bottom(c.question) + Gap;
    const std::optional<int> answersBottom = SetUpAnswers(answersTop);
    m_setUp = answersBottom.has_value();
    if (!*m_setUp)
        return false;

    const QuestionLayout layout = QuestionWindowLayout(
        {Gap, c.heading->y(), c.heading->height(), c.question->y(), c.question->height(),
         *answersBottom - answersTop, Bottom(c.responses.back()) + Gap + c.showAnswer->height()});
    c.frame->setGeometry(c.frame->x(), layout.frameTop, c.frame->width(), layout.frameHeight);
    const int frameBottom = Bottom(c.frame);
    c.showAnswer->move(c.showAnswer->x(), frameBottom - c.showAnswer->height());
    c.showAnswer->setChecked(m_params.ShowAnswer);
    c.showAnswer->setVisible(!m_params.PreTest);
    const int resultHeight = PlaceAnswerFrame(frameBottom);

    c.answerFrame->hide();
    c.done->hide();
    c.responses.front()->setDefault(true);
    RefreshResponses();
    setFixedSize(width(), layout.clientHeight);
    // Growing texts push the hidden answer frame down with the rest: the result keeps its
    // height below the window's bottom.
    m_resultExtraHeight = resultHeight - layout.clientHeight;
    TextFit::KeepTextsFitted(*this);
    return true;
}

int QuestionForm::PlaceAnswerFrame(int frameBottom)
{
    const QuestionControls& c = m_controls;
    FitHeight(c.annotate);
    const AnswerFrameLayout answer = AnswerFrameLayoutFor(frameBottom, Bottom(c.annotate), Gap);
    c.answerFrame->setGeometry(c.answerFrame->x(), answer.top, c.answerFrame->width(),
                               answer.height);
    c.done->move(c.done->x(), Bottom(c.answerFrame) - c.done->height());
    return answer.clientHeight;
}

bool QuestionForm::LoadForm()
{
    if (!SetUp())
        return false;
    appGlobals().DialogResult = SetUpOK;
    return true;
}

void QuestionForm::SetOnClosed(
    std::function<void(quint64 window, const QuestionAnswer& answer)> onClosed)
{
    m_onClosed = std::move(onClosed);
}

void QuestionForm::SetOnShowAnswerPreference(std::function<void(bool on)> onPreference)
{
    m_onPreference = std::move(onPreference);
}

void QuestionForm::WatchToggle(QAbstractButton* button, int number)
{
    m_toggles.append({button, number});
    if (button->font().bold())
        m_boldAnswers.insert(button);
    // Enter answers with the default button, never by flipping the focused answer.
    if (auto* push = qobject_cast<QPushButton*>(button))
        push->setAutoDefault(false);
    connect(button, &QAbstractButton::toggled, this, [this, button, number](bool down) {
        // Once a result shows, the given answer stays as it was, readable, not greyed.
        if (m_answersLocked) {
            const QSignalBlocker quiet(button);
            button->setChecked(!down);
            return;
        }
        ShowChosen(button, down);
        Toggled(number, down);
    });
}

// The picked answer shows by its shape too, not only by the shade of a pressed button.
void QuestionForm::ShowChosen(QAbstractButton* button, bool chosen)
{
    QFont font = button->font();
    font.setBold(chosen || m_boldAnswers.contains(button));
    font.setUnderline(chosen);
    button->setFont(font);
}

void QuestionForm::Toggled(int number, bool down)
{
    if (down) {
        m_state.Press(number);
        for (const auto& [button, other] : std::as_const(m_toggles)) {
            if (other != number)
                button->setChecked(false);
        }
    } else {
        m_state.Release(number);
    }
    RefreshResponses();
}

void QuestionForm::TextEdited()
{
    m_state.EditText();
    RefreshResponses();
}

void QuestionForm::RespondAsSure()
{
    QPushButton* sure = m_controls.responses.at(QuestionResponse::Sure);
    if (sure->isEnabled() && sure->isVisible())
        sure->click();
}

void QuestionForm::RefreshResponses()
{
    const bool canAnswer = m_state.CanAnswer() && !m_state.Responded();
    m_controls.responses.at(QuestionResponse::Sure)->setEnabled(canAnswer);
    m_controls.responses.at(QuestionResponse::Unsure)->setEnabled(canAnswer);
}

void QuestionForm::Respond(int response)
{
    HideSkipNotice();
    if (m_state.Respond(response, AnswerText()) == QuestionFormState::Next::ShowResult)
        ShowResult();
    else
        close();
}

void QuestionForm::ShowResult()
{
    const QuestionControls& c = m_controls;
    const QuestionResult result = m_state.Result();
    c.result->setText(result.text);
    const ColourPair& pair = ResultColours(result.kind, DarkDesktop(*this));
    QPalette colours = c.result->palette();
    colours.setColor(QPalette::WindowText, Colour(pair.text));
    colours.setColor(QPalette::Window, Colour(pair.background));
    c.result->setPalette(colours);
    c.result->setAutoFillBackground(true);
    for (QPushButton* button : c.responses)
        button->setEnabled(false);
    LockAnswers();
    c.answerFrame->show();
    c.done->show();
    c.done->setDefault(true);
    c.done->setFocus();
    const QRect outer = frameGeometry();
    const int decoration = outer.height() - height();
    setFixedSize(width(), height() + m_resultExtraHeight);
    TextFit::FitTexts(*this); // the result's texts were hidden until now
    MoveUpToStayOnScreen(outer, decoration + height());
    m_resultShown = true;
    AnnounceResult(result.text);
}

// The focus moves to "Continue", which carries the result and the annotation, so a screen
// reader reads both with the button; the result label itself is announced as it appears.
void QuestionForm::AnnounceResult(const QString& result)
{
    const QuestionControls& c = m_controls;
    c.result->setAccessibleName(result);
    c.result->setAccessibleDescription(c.annotate->text());
    c.done->setAccessibleDescription(result + QStringLiteral(". ") + c.annotate->text());
    Announce(c.result);
}

QString QuestionForm::SkipNoticeText()
{
    return QStringLiteral("Closing this window skips the question.  Press Escape again or "
                          "close the window again to skip it, or give your answer.");
}

bool QuestionForm::SkipNoticeShown() const
{
    return m_skipNotice && m_skipNotice->isVisible();
}

bool QuestionForm::HoldBackSkip()
{
    if (!m_setUp.value_or(false) || m_state.Responded() || SkipNoticeShown())
        return false;
    ShowSkipNotice();
    return true;
}

// The notice stands below the question frame, where a result would show, and the window grows
// to hold it; the "Skip" button takes the focus and says the same.
void QuestionForm::ShowSkipNotice()
{
    const QuestionControls& c = m_controls;
    if (!m_skipNotice) {
        m_skipNotice = new QLabel(SkipNoticeText(), this);
        m_skipNotice->setObjectName(QStringLiteral("SkipNotice"));
        m_skipNotice->setWordWrap(true);
        m_skipNotice->setAccessibleName(SkipNoticeText());
        m_skipNotice->setGeometry(c.frame->x(), Bottom(c.frame) + Gap, c.frame->width(), 0);
    }
    FitHeight(m_skipNotice);
    m_skipNoticeHeight = m_skipNotice->height() + Gap;
    setFixedSize(width(), height() + m_skipNoticeHeight);
    m_skipNotice->show();
    QPushButton* skip = c.responses.at(QuestionResponse::Skip);
    skip->setAccessibleDescription(SkipNoticeText());
    skip->setFocus();
    Announce(m_skipNotice);
}

void QuestionForm::HideSkipNotice()
{
    if (!SkipNoticeShown())
        return;
    m_skipNotice->hide();
    setFixedSize(width(), height() - m_skipNoticeHeight);
    m_skipNoticeHeight = 0;
    m_controls.responses.at(QuestionResponse::Skip)->setAccessibleDescription(QString());
}

void QuestionForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && HoldBackSkip()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Only the student's own closing is held back; the program closes its windows at once.
void QuestionForm::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous() && HoldBackSkip()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void QuestionForm::MoveUpToStayOnScreen(const QRect& outer, int outerHeight)
{
    const QScreen* shownOn = screen();
    if (!shownOn)
        return;
    const QRect screenArea = shownOn->geometry();
    const int top = RaisedTop(outer.top() - screenArea.top(), screenArea.height(), outerHeight);
    move(outer.left(), screenArea.top() + top);
}

void QuestionForm::LockAnswers()
{
    m_answersLocked = true;
    for (const auto& toggle : std::as_const(m_toggles))
        toggle.first->setFocusPolicy(Qt::NoFocus);
}

// Every way a dialog closes (a response, "Continue", the close box, Escape) ends here.
void QuestionForm::done(int result)
{
    if (m_closed) {
        QDialog::done(result);
        return;
    }
    m_closed = true;
    const QuestionAnswer answer = m_state.Close(AnswerText());
    if (const std::optional<bool> preference = m_state.PreferenceToStore();
        preference && m_onPreference)
        m_onPreference(*preference);
    const auto window = static_cast<quint64>(internalWinId());
    const bool setUp = m_setUp.value_or(false);
    auto onClosed = m_onClosed;
    QDialog::done(result);
    // The handler may let this window go, so nothing of it is touched afterwards.
    if (setUp && onClosed)
        onClosed(window, answer);
}

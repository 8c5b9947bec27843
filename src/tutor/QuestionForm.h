#pragma once

#include "common/DialogForm.h"
#include "common/HelpContextOwner.h"
#include "tutor/QuestionFormState.h"
#include "tutor/QuestionWindows.h"

#include <QDialog>
#include <QList>
#include <QSet>
#include <array>
#include <functional>
#include <optional>

class QAbstractButton;
class QCloseEvent;
class QKeyEvent;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

// The controls every question window has, taken from its own form.
struct QuestionControls
{
    QLabel* heading;
    QFrame* frame;
    QLabel* question;
    QGroupBox* answerFrame;
    QLabel* result;
    QLabel* annotate;
    std::array<QPushButton*, 4> responses;
    QCheckBox* showAnswer;
    QPushButton* done;
};

// What the true/false, multiple-choice and short-answer windows share: the heading, question and
// result frame, the response buttons, the "Show Answer" box and the closing. The window of a
// type only places and watches its answer controls.
// The controls of a generated question form, which every question window names alike.
template <typename Form> QuestionControls CommonControls(Form& ui)
{
    return {ui.TestName,
            ui.Frame,
            ui.Question,
            ui.AnswerFrame,
            ui.Result,
            ui.Annotate,
            {ui.OK0, ui.OK1, ui.OK2, ui.OK3},
            ui.ShowAnswer,
            ui.Done};
}

class QuestionForm : public QDialog, public DialogForm, public HelpContextOwner
{
    Q_OBJECT

public:
    ~QuestionForm() override;

    // Lays the window out for its question; false when it has nothing to ask. Once is enough.
    bool SetUp();
    bool LoadForm() override;

    int HelpContext() const override { return m_helpContext; }
    bool ResultShown() const { return m_resultShown; }
    // Escape or the close box asked once, and the window said what a second time does.
    bool SkipNoticeShown() const;

    // What the window says before Escape or the close box skips the question.
    static QString SkipNoticeText();

    // Called once when a window that was set up closes, by a response or its close box, with its
    // own window id and what it leaves.
    void SetOnClosed(std::function<void(quint64 window, const QuestionAnswer& answer)> onClosed);
    // Called on closing a post-test window whose "Show Answer" box was changed.
    void SetOnShowAnswerPreference(std::function<void(bool on)> onPreference);

protected:
    QuestionForm(const QuestionParams& params, QWidget* parent);

    // Takes the shared controls; the window of a type calls it right after its form is built.
    void Attach(const QuestionControls& controls);
    // Places the answer controls from top (inside the frame) and gives their lowest bottom;
    // nothing when the question cannot be asked.
    virtual std::optional<int> SetUpAnswers(int top) = 0;
    // The short answer's text; the other types have none.
    virtual QString AnswerText() const { return {}; }
    // Keeps the answer as it was given once a result shows.
    virtual void LockAnswers();

    // A toggle button that stands for an answer number; only the last pressed stays down.
    void WatchToggle(QAbstractButton* button, int number);
    void TextEdited();
    // Gives the answer as the "Sure" button does, when that button may be pressed now.
    void RespondAsSure();

    const QuestionParams& Params() const { return m_params; }
    static constexpr int Gap = 8;

    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Toggled(int number, bool down);
    void ShowChosen(QAbstractButton* button, bool chosen);
    void RefreshResponses();
    void Respond(int response);
    void ShowResult();
    void AnnounceResult(const QString& result);
    // A student's Escape or close box skips only once the window has said so.
    bool HoldBackSkip();
    void ShowSkipNotice();
    void HideSkipNotice();
    int PlaceAnswerFrame(int frameBottom);
    // Raises the window (outer: its frame before it grew) so that outerHeight fits on screen.
    void MoveUpToStayOnScreen(const QRect& outer, int outerHeight);

    QuestionParams m_params;
    QuestionFormState m_state;
    QuestionControls m_controls{};
    QList<QPair<QAbstractButton*, int>> m_toggles;
    QSet<QAbstractButton*> m_boldAnswers; // bold as designed, chosen or not
    QLabel* m_skipNotice = nullptr;
    int m_skipNoticeHeight = 0;
    bool m_answersLocked = false;
    int m_helpContext;
    std::optional<bool> m_setUp;
    int m_resultExtraHeight = 0;
    bool m_resultShown = false;
    bool m_closed = false;
    std::function<void(quint64, const QuestionAnswer&)> m_onClosed;
    std::function<void(bool)> m_onPreference;
};

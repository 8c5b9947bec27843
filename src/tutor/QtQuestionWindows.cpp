#include "tutor/QtQuestionWindows.h"

#include "common/Services.h"
#include "common/ShowDialog.h"
#include "tutor/DBMultiChoice.h"
#include "tutor/DBShortAnswer.h"
#include "tutor/DBTrueFalse.h"
#include "tutor/QuestionRules.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr int SetUpOK = 1;

std::unique_ptr<QuestionForm> WindowFor(const QuestionParams& params)
{
    switch (params.Type) {
    case QuestionType::TrueFalse:
        return std::make_unique<DBTrueFalse>(params);
    case QuestionType::MultipleChoice:
        return std::make_unique<DBMultiChoice>(params);
    case QuestionType::ShortAnswer:
        return std::make_unique<DBShortAnswer>(params);
    default:
        return nullptr;
    }
}

QuestionPlacement PlacementOf(const QWidget& window)
{
    const Globals& globals = appGlobals();
    const int twipsX = globals.TwipsPerPixelX;
    const int twipsY = globals.TwipsPerPixelY;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize();
    return QuestionWindowPlacement(screenSize.width() * twipsX, screenSize.height() * twipsY,
                                   globals.SavedBarWidth, window.width() * twipsX,
                                   window.height() * twipsY);
}

} // namespace

QtQuestionWindows::QtQuestionWindows(std::function<void(quint64 window)> requestStep,
                                     std::function<void(bool on)> setShowAnswerPreference)
    : m_requestStep(std::move(requestStep)),
      m_setShowAnswerPreference(std::move(setShowAnswerPreference))
{
}

QtQuestionWindows::~QtQuestionWindows()
{
    Close();
}

bool QtQuestionWindows::Present(const QuestionParams& params)
{
    Close(); // one question window at a time
    std::unique_ptr<QuestionForm> window = WindowFor(params);
    if (!window || !window->SetUp())
        return false;
    window->SetOnClosed([this](quint64 id, const QuestionAnswer& answer) { Closed(id, answer); });
    window->SetOnShowAnswerPreference(m_setShowAnswerPreference);
    const QuestionPlacement placement = PlacementOf(*window);
    m_window = std::move(window);
    if (ShowDialog(*m_window, false, placement.left, placement.top) != SetUpOK) {
        m_window.reset();
        return false;
    }
    return true;
}

void QtQuestionWindows::Close()
{
    if (!m_window)
        return;
    m_window->SetOnClosed(nullptr);
    m_window->SetOnShowAnswerPreference(nullptr);
    m_window.reset();
}

QImage QtQuestionWindows::Snapshot() const
{
    return m_window ? m_window->grab().toImage() : QImage();
}

void QtQuestionWindows::Closed(quint64 window, const QuestionAnswer& answer)
{
    m_lastAnswer = answer;
    // The window is still running its own closing; it goes once that is over, and the tutor's
    // step waits until it has gone.
    if (m_window)
        m_window.release()->deleteLater();
    if (m_requestStep)
        m_requestStep(window);
}

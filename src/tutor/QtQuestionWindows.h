#pragma once

#include "tutor/QuestionWindows.h"

#include <QImage>
#include <functional>
#include <memory>

class QuestionForm;

// The question windows on the screen. Each question gets a window of its type, placed beside the
// application bar and shown modeless; when the student closes it, its answer is kept here and
// the tutor is asked for its next step with the window's id, and the window goes soon after.
class QtQuestionWindows : public QuestionWindows
{
public:
    QtQuestionWindows(std::function<void(quint64 window)> requestStep,
                      std::function<void(bool on)> setShowAnswerPreference);
    ~QtQuestionWindows() override;

    bool Present(const QuestionParams& params) override;
    void Close() override;
    bool IsUp() const override { return m_window != nullptr; }
    QuestionAnswer LastAnswer() const override { return m_lastAnswer; }

    // A picture of the open window; a null image when none is open.
    QImage Snapshot() const;

private:
    void Closed(quint64 window, const QuestionAnswer& answer);

    std::function<void(quint64)> m_requestStep;
    std::function<void(bool)> m_setShowAnswerPreference;
    std::unique_ptr<QuestionForm> m_window;
    QuestionAnswer m_lastAnswer;
};

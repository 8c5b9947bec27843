#pragma once

#include <QList>
#include <QString>

// One response button of the guide's window: the code it returns and its caption.
struct AssistantButton
{
    int code = 0;
    QString caption;

    bool operator==(const AssistantButton&) const = default;
};

// The guide's window as the assistant drives it. A message window only shows itself until the
// assistant closes it again (the assistant plays the sound and keeps the reading time); a request
// window is modal and gives the code of the pressed button, or ResponseCancel when it was closed
// without one. The Qt form is one implementation; tests record the calls.
class AssistantWindow
{
public:
    virtual ~AssistantWindow() = default;

    // Shows the message centred on the screen and painted at once, then returns.
    virtual void ShowMessage(const QString& text) = 0;
    virtual void CloseMessage() = 0;
    // Shows the request modally, centred on the screen; at most ten buttons, top to bottom.
    virtual int RunRequest(const QString& text, const QList<AssistantButton>& buttons) = 0;
};

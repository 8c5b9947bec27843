#pragma once

#include <QIcon>
#include <QString>

// The pictures of the application bar's tool buttons, looked up by the button's tag ("Workshop
// Menu", "Start Tutor", "Mark As Done", "Mark As Skipped", "Stop Tutor") and of the Roadmap's
// ("Symbol Legend", "Info Window"). "Mark As Done" carries
// its own disabled picture, so disabling the button is enough to switch it.
class ToolbarPictures
{
public:
    // A null icon for an unknown tag.
    static QIcon Icon(const QString& tag, int pixels);
    // The "Mark As Done" picture for an enabled (picture 1) or disabled (picture 2) button.
    static QIcon MarkAsDone(bool enabled, int pixels);
};

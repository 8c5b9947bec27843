#pragma once

#include <QStringList>

class QWidget;

// Every label, check box, option button, push button and text box of a window that does not show
// its whole text: its size hint (a wrapping label's height for its width, a push button's room
// for its text, a text box's line of text) does not fit inside it, or it
// reaches outside the panel or window that holds it. One line per such control, naming the
// window, the control and the text; empty when every text shows whole.
QStringList CutTexts(const QWidget& window);

// Two controls of a window with one access key, where the key reaches neither; and a label with
// a key but nothing to give the focus to, which draws its "&" as it is. Empty when none.
QStringList AccessKeyFaults(const QWidget& window);

// What a screen reader would miss in a window: a control that takes the focus and has no
// accessible name, a button with nothing to do. Empty when none.
QStringList UnnamedControls(QWidget& window);

// Scales the application font from the platform's default for one test case; puts the default
// back when it ends.
class ScaledFont
{
public:
    explicit ScaledFont(double scale);
    ~ScaledFont();
    ScaledFont(const ScaledFont&) = delete;
    ScaledFont& operator=(const ScaledFont&) = delete;
};

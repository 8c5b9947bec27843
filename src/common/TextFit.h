#pragma once

#include <QStringList>

class QLabel;
class QWidget;

// Our windows are placed from designed positions and sizes, which were made for a narrower font
// than Linux desktops use and for the default size of it. These functions let a window keep its
// designed look where its texts fit, and grow where they do not: a label whose text needs more
// height grows and pushes whatever stands below it down, a label or button that needs more width
// widens and pushes whatever stands to its right along, and the frames around them and the
// window grow with them. Nothing ever shrinks. Controls inside a Qt layout are left to it.
namespace TextFit {

// Grows the window's controls until every label, check box, option button and push button shows
// its whole text in the current font, and the window until its caption shows whole.
void FitTexts(QWidget& window);

// The width a window needs for its window manager to draw its whole caption: the caption in a
// bold title font, beside the frame's icon and buttons. 0 for a window without a frame.
int CaptionWidth(const QWidget& window);

// Fits the texts now, and again whenever the window is about to be shown or its font changes.
// A window whose texts change while it is shown calls FitTexts itself afterwards.
void KeepTextsFitted(QWidget& window);

// The label shows these texts in turn (help sentences that follow the focus): it is given room
// for the largest of them, so the window does not jump while it is used.
void ShowsInTurn(QLabel& label, const QStringList& texts);

} // namespace TextFit

#pragma once

#include <QList>
#include <QSize>
#include <QString>

// What the request box offers for a button style and where its parts go, kept apart from the
// window so it can be checked without one.

struct RequestButton
{
    QString caption;
    int code;
};

// The result codes of a style's buttons, left to right.
QList<int> RequestButtonCodes(int style);

// The caption of a result code; empty for a code that has no button.
QString RequestButtonCaption(int code);

// The captioned buttons of a list of codes. A code without a caption is reported through
// DebugMessage with its position and left out.
QList<RequestButton> RequestButtonsFor(const QList<int>& codes);

// The captioned buttons of a style.
QList<RequestButton> RequestButtons(int style);

// The index of the default button among count buttons: bit 256 picks the second, else bit 512
// the third, when there are that many; otherwise the first.
int RequestDefaultButton(int style, qsizetype count);

// The request box's design measures in pixels, read from the form.
struct RequestDesign
{
    int innerWidth;
    int labelTop;
    int gap; // from the label's bottom to the buttons' top
    QSize button;
    int spacing; // between two buttons
};

// Where the buttons and the window's bottom go once the prompt is in place.
struct RequestGeometry
{
    int buttonsTop;
    QList<int> buttonLefts;
    int innerHeight;
};

// Places count buttons as one centred row below a label of labelHeight.
RequestGeometry RequestBoxGeometry(const RequestDesign& design, int labelHeight, int count);

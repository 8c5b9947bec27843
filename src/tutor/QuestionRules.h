#pragma once

#include "common/ProgramColours.h"
#include "tutor/QuestionWindows.h"

#include <QList>
#include <QString>

// What the question windows show and where their parts go, kept apart from the widgets so it
// can be checked without them.

constexpr int MaxShownChoices = 6;

struct QuestionPlacement
{
    int left;
    int top;
};

// Where a question window opens, all in twips: centred in the room the application bar leaves
// beside it when the window fits there, otherwise centred on the screen.
QuestionPlacement QuestionWindowPlacement(int screenWidth, int screenHeight, int barWidth,
                                          int windowWidth, int windowHeight);

// The top of a window that grew to newHeight, moved up only as far as it must to stay on the
// screen.
int RaisedTop(int top, int screenHeight, int newHeight);

// "Pretest (2 of 5)" or "Post-test (2 of 5)".
QString QuestionCaption(bool preTest, const QString& countText);
int QuestionHelpContext(bool preTest);

// The letter a multiple-choice answer number goes by: 1 gives "A".
QString ChoiceLetter(int number);
// What a screen reader reads for a choice's button: "A: " and the choice's text.
QString ChoiceAccessibleName(int number, const QString& text);

bool IsQuestionAnswerCorrect(const QuestionParams& params, qint16 number, const QString& text);

enum class ResultKind { Correct, Incorrect, Skipped };

struct QuestionResult
{
    QString text;
    ResultKind kind;
};

// "Skipped", "Correct" or "Incorrect".
QuestionResult QuestionResultFor(const QuestionParams& params, const QuestionAnswer& answer);
// The result's colours, on a light or a dark desktop.
const ColourPair& ResultColours(ResultKind kind, bool darkDesktop);

// Whether a response shows its result before the window closes: only in a post-test with
// "Show Answer" on, and only for Sure, Unsure and Skip.
bool ShowsResult(bool preTest, bool showAnswer, int response);

// The vertical measures of a question window as designed and as filled, in pixels. Tops inside
// the frame are relative to the frame.
struct QuestionLayoutInput
{
    int gap;
    int headingTop;
    int headingHeight;
    int questionTop;
    int questionHeight;
    int answersHeight;  // the answer controls, from their top to their lowest bottom
    int minFrameBottom; // keeps the response buttons and the check box beside the frame
};

struct QuestionLayout
{
    int frameTop;
    int answersTop; // inside the frame
    int frameHeight;
    int clientHeight;
};

QuestionLayout QuestionWindowLayout(const QuestionLayoutInput& input);

// The result frame below the question frame, once a result shows.
struct AnswerFrameLayout
{
    int top;
    int height;
    int clientHeight;
};

AnswerFrameLayout AnswerFrameLayoutFor(int frameBottom, int annotationBottom, int gap);

// Multiple choice: each choice's button and its label stand on one line; a label shorter than
// its button is centred beside it.
struct ChoiceHeights
{
    int button;
    int label;
};

struct ChoiceLine
{
    int buttonTop;
    int labelTop;
    friend bool operator==(const ChoiceLine&, const ChoiceLine&) = default;
};

struct ChoiceLayout
{
    QList<ChoiceLine> lines;
    int bottom; // the lowest bottom of the last line; top when there are no lines
};

ChoiceLayout ChoiceLines(int top, const QList<ChoiceHeights>& heights, int gap);

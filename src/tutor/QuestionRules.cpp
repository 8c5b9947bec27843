#include "tutor/QuestionRules.h"

#include "common/HelpContexts.h"

#include <algorithm>

QuestionPlacement QuestionWindowPlacement(int screenWidth, int screenHeight, int barWidth,
                                          int windowWidth, int windowHeight)
{
    const int room = screenWidth - barWidth;
    const int left = windowWidth < room ? std::max(0, room / 2 - windowWidth / 2)
                                        : screenWidth / 2 - windowWidth / 2;
    return {left, screenHeight / 2 - windowHeight / 2};
}

int RaisedTop(int top, int screenHeight, int newHeight)
{
    return std::max(0, std::min(top, screenHeight - newHeight));
}

QString QuestionCaption(bool preTest, const QString& countText)
{
    return (preTest ? QStringLiteral("Pretest") : QStringLiteral("Post-test")) + countText;
}

int QuestionHelpContext(bool preTest)
{
    return preTest ? HelpContexts::Pretest : HelpContexts::PostTest;
}

QString ChoiceLetter(int number)
{
    return QString(QChar(u'A' + number - 1));
}

QString ChoiceAccessibleName(int number, const QString& text)
{
    return ChoiceLetter(number) + QStringLiteral(": ") + text;
}

bool IsQuestionAnswerCorrect(const QuestionParams& params, qint16 number, const QString& text)
{
    switch (params.Type) {
    case QuestionType::TrueFalse:
    case QuestionType::MultipleChoice:
        return number == params.CorrectNumber;
    case QuestionType::ShortAnswer:
        return IsSACorrect(params.CorrectText, text);
    default:
        return false;
    }
}

QuestionResult QuestionResultFor(const QuestionParams& params, const QuestionAnswer& answer)
{
    if (answer.Response == QuestionResponse::Skip)
        return {QStringLiteral("Skipped"), ResultKind::Skipped};
    if (IsQuestionAnswerCorrect(params, answer.Number, answer.Text))
        return {QStringLiteral("Correct"), ResultKind::Correct};
    return {QStringLiteral("Incorrect"), ResultKind::Incorrect};
}

const ColourPair& ResultColours(ResultKind kind, bool darkDesktop)
{
    using namespace ProgramColours;
    switch (kind) {
    case ResultKind::Correct:
        return darkDesktop ? CorrectDark : CorrectLight;
    case ResultKind::Incorrect:
        return darkDesktop ? IncorrectDark : IncorrectLight;
    case ResultKind::Skipped:
        break;
    }
    return darkDesktop ? SkippedDark : SkippedLight;
}

bool ShowsResult(bool preTest, bool showAnswer, int response)
{
    const bool judged = response == QuestionResponse::Sure ||
                        response == QuestionResponse::Unsure || response == QuestionResponse::Skip;
    return !preTest && showAnswer && judged;
}

QuestionLayout QuestionWindowLayout(const QuestionLayoutInput& input)
{
    const int g = input.gap;
    const int frameTop = input.headingTop + input.headingHeight + g;
    const int answersTop = input.questionTop + input.questionHeight + g;
    const int frameHeight =
        std::max(answersTop + input.answersHeight + 2 * g, input.minFrameBottom - frameTop);
    return {frameTop, answersTop, frameHeight, frameTop + frameHeight + g};
}

AnswerFrameLayout AnswerFrameLayoutFor(int frameBottom, int annotationBottom, int gap)
{
    const int top = frameBottom + gap;
    const int height = annotationBottom + 2 * gap;
    return {top, height, top + height + gap};
}

ChoiceLayout ChoiceLines(int top, const QList<ChoiceHeights>& heights, int gap)
{
    ChoiceLayout layout{{}, top};
    int y = top;
    for (const ChoiceHeights& choice : heights) {
        const int labelTop = y + std::max(0, (choice.button - choice.label) / 2);
        layout.lines.append({y, labelTop});
        layout.bottom = std::max(y + choice.button, labelTop + choice.label);
        y = layout.bottom + gap;
    }
    return layout;
}

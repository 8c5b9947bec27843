#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Question types and the codes a question window leaves when it closes.
namespace QuestionType {
constexpr int TrueFalse = 1;
constexpr int MultipleChoice = 2;
constexpr int ShortAnswer = 3;
} // namespace QuestionType
namespace QuestionResponse {
constexpr int None = -1;
constexpr int Sure = 0;
constexpr int Unsure = 1;
constexpr int Skip = 2;
constexpr int SkipAll = 3;
} // namespace QuestionResponse

// What a question window is set up with.
struct QuestionParams
{
    int Type = 0;
    QString Heading;
    QString Question;
    QString Annotation;
    QString CorrectText;
    qint16 CorrectNumber = 0;
    QList<QPair<qint32, QString>> Choices; // choice ID and text, in answer-number order
    QString InitAnswer;
    bool PreTest = true;
    QString CountText;       // " (2 of 5)"
    bool ShowAnswer = false; // the student's preference, used in a post-test
};

// What a question window left when it closed. A window closed by its close box counts as Skip.
struct QuestionAnswer
{
    int Response = QuestionResponse::None;
    qint16 Number = -1; // true/false and multiple choice: 1-based answer, -1 for none
    QString Text;       // short answer: the box's text
};

// The tutor's door to the question windows: one modeless window at a time. When a window that
// was set up closes, it leaves its answer here and asks for the tutor's next step.
class QuestionWindows
{
public:
    virtual ~QuestionWindows() = default;
    // Loads, places and shows the window of the question's type; false when it could not set
    // itself up (nothing is shown then).
    virtual bool Present(const QuestionParams& params) = 0;
    // Unloads the open window, if any.
    virtual void Close() = 0;
    virtual bool IsUp() const = 0;
    // What the window that closed last left.
    virtual QuestionAnswer LastAnswer() const = 0;
};

// A short answer is correct when the correct text occurs in it, letter case aside. An empty
// answer is never correct; an empty correct text accepts any other answer.
bool IsSACorrect(const QString& correctAnswer, const QString& answer);

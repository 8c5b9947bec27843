#include "tutor/QuestionFormState.h"
#include "tutor/QuestionRules.h"
#include "tutor/QuestionWindows.h"

#include <QTest>

Q_DECLARE_METATYPE(ResultKind)

namespace {

QuestionParams Params(int type, qint16 correctNumber = 0, const QString& correctText = {})
{
    QuestionParams params;
    params.Type = type;
    params.CorrectNumber = correctNumber;
    params.CorrectText = correctText;
    return params;
}

QuestionParams PostTest(int type, bool showAnswer)
{
    QuestionParams params = Params(type, 1, QStringLiteral("Paris"));
    params.PreTest = false;
    params.ShowAnswer = showAnswer;
    return params;
}

} // namespace

// The question windows' rules without the windows: answer checks, placement, layout and what a
// response leads to.
class TestQuestionRules : public QObject
{
    Q_OBJECT

private slots:
    void shortAnswerIsCorrectWhenItContainsTheCorrectText_data();
    void shortAnswerIsCorrectWhenItContainsTheCorrectText();
    void windowOpensInTheRoomBesideTheBar_data();
    void windowOpensInTheRoomBesideTheBar();
    void grownWindowMovesUpOnlyAsFarAsItMust_data();
    void grownWindowMovesUpOnlyAsFarAsItMust();
    void captionAndHelpFollowTheTest();
    void resultNamesTheJudgement_data();
    void resultNamesTheJudgement();
    void onlyAPostTestWithShowAnswerShowsResults_data();
    void onlyAPostTestWithShowAnswerShowsResults();
    void frameAndWindowGrowWithTheirContents_data();
    void frameAndWindowGrowWithTheirContents();
    void answerFrameStandsBelowTheFrame();
    void choicesStandOnLinesOfTheirOwn();
    void choiceLettersCountFromA();
    void onlyTheLastPressedAnswerStaysSelected();
    void textChangeEnablesAnswersUntilAResponse();
    void responseLeavesTheAnswerOfItsType_data();
    void responseLeavesTheAnswerOfItsType();
    void closingWithoutAResponseCountsAsSkip();
    void changedBoxIsHandedBackOnlyInAPostTest();
};

void TestQuestionRules::shortAnswerIsCorrectWhenItContainsTheCorrectText_data()
{
    QTest::addColumn<QString>("correct");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("expected");
    QTest::newRow("part of a longer answer") << "Paris"
                                             << "paris, france" << true;
    QTest::newRow("in the middle") << "Paris"
                                   << "I say PARIS." << true;
    QTest::newRow("shorter than the correct text") << "Paris"
                                                   << "Pari" << false;
    QTest::newRow("no trimming of the correct text") << " Paris"
                                                     << "Paris" << false;
    QTest::newRow("empty answer, empty correct text") << ""
                                                      << "" << false;
    QTest::newRow("empty answer") << "Paris"
                                  << "" << false;
    QTest::newRow("empty correct text accepts any answer") << ""
                                                           << "x" << true;
}

void TestQuestionRules::shortAnswerIsCorrectWhenItContainsTheCorrectText()
{
    QFETCH(QString, correct);
    QFETCH(QString, answer);
    QFETCH(bool, expected);
    QCOMPARE(IsSACorrect(correct, answer), expected);
}

void TestQuestionRules::windowOpensInTheRoomBesideTheBar_data()
{
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<int>("barWidth");
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("left");
    // Screen 19200 x 14400 twips; the window is 6000 high, so its top is 7200 - 3000.
    QTest::newRow("centred beside the bar") << 19200 << 4800 << 6000 << 4200;
    QTest::newRow("no bar") << 19200 << 0 << 6000 << 6600;
    QTest::newRow("odd halves divide down") << 19201 << 0 << 6001 << 6600;
    QTest::newRow("just fits beside the bar: never left of the screen")
        << 19200 << 13000 << 6199 << 1;
    QTest::newRow("as wide as the room: centred on the screen") << 19200 << 13200 << 6000 << 6600;
    QTest::newRow("wider than the room") << 19200 << 16000 << 6000 << 6600;
}

void TestQuestionRules::windowOpensInTheRoomBesideTheBar()
{
    QFETCH(int, screenWidth);
    QFETCH(int, barWidth);
    QFETCH(int, windowWidth);
    QFETCH(int, left);
    const QuestionPlacement placement =
        QuestionWindowPlacement(screenWidth, 14400, barWidth, windowWidth, 6000);
    QCOMPARE(placement.left, left);
    QCOMPARE(placement.top, 4200);
}

void TestQuestionRules::grownWindowMovesUpOnlyAsFarAsItMust_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("newHeight");
    QTest::addColumn<int>("raised");
    QTest::newRow("still fits") << 100 << 500 << 100;
    QTest::newRow("bottom on the screen's bottom") << 400 << 600 << 400;
    QTest::newRow("moves up") << 400 << 700 << 300;
    QTest::newRow("taller than the screen: top at 0") << 400 << 1200 << 0;
}

void TestQuestionRules::grownWindowMovesUpOnlyAsFarAsItMust()
{
    QFETCH(int, top);
    QFETCH(int, newHeight);
    QFETCH(int, raised);
    QCOMPARE(RaisedTop(top, 1000, newHeight), raised);
}

void TestQuestionRules::captionAndHelpFollowTheTest()
{
    QCOMPARE(QuestionCaption(true, QStringLiteral(" (2 of 5)")),
             QStringLiteral("Pretest (2 of 5)"));
    QCOMPARE(QuestionCaption(false, QStringLiteral(" (5 of 5)")),
             QStringLiteral("Post-test (5 of 5)"));
    QCOMPARE(QuestionHelpContext(true), 1086);
    QCOMPARE(QuestionHelpContext(false), 1095);
}

void TestQuestionRules::resultNamesTheJudgement_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("response");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::addColumn<ResultKind>("kind");
    const ResultKind green = ResultKind::Correct;
    const ResultKind darkRed = ResultKind::Incorrect;
    const ResultKind yellow = ResultKind::Skipped;
    // The correct answers: number 2, text "Paris".
    QTest::newRow("true/false right") << 1 << 0 << 2 << ""
                                      << "Correct" << green;
    QTest::newRow("true/false wrong, unsure") << 1 << 1 << 1 << ""
                                              << "Incorrect" << darkRed;
    QTest::newRow("true/false none selected") << 1 << 0 << -1 << ""
                                              << "Incorrect" << darkRed;
    QTest::newRow("multiple choice right, unsure") << 2 << 1 << 2 << ""
                                                   << "Correct" << green;
    QTest::newRow("multiple choice wrong") << 2 << 0 << 3 << ""
                                           << "Incorrect" << darkRed;
    QTest::newRow("short answer right") << 3 << 0 << 0 << "in paris"
                                        << "Correct" << green;
    QTest::newRow("short answer wrong") << 3 << 0 << 0 << "Rome"
                                        << "Incorrect" << darkRed;
    QTest::newRow("right but skipped") << 1 << 2 << 2 << ""
                                       << "Skipped" << yellow;
}

void TestQuestionRules::resultNamesTheJudgement()
{
    QFETCH(int, type);
    QFETCH(int, response);
    QFETCH(int, number);
    QFETCH(QString, text);
    QFETCH(QString, result);
    QFETCH(ResultKind, kind);
    const QuestionResult shown = QuestionResultFor(Params(type, 2, QStringLiteral("Paris")),
                                                   {response, qint16(number), text});
    QCOMPARE(shown.text, result);
    QVERIFY(shown.kind == kind);
}

void TestQuestionRules::onlyAPostTestWithShowAnswerShowsResults_data()
{
    QTest::addColumn<bool>("preTest");
    QTest::addColumn<bool>("showAnswer");
    QTest::addColumn<int>("response");
    QTest::addColumn<bool>("shows");
    QTest::newRow("post-test, Sure") << false << true << 0 << true;
    QTest::newRow("post-test, Unsure") << false << true << 1 << true;
    QTest::newRow("post-test, Skip") << false << true << 2 << true;
    QTest::newRow("post-test, Skip All") << false << true << 3 << false;
    QTest::newRow("post-test, box off") << false << false << 0 << false;
    QTest::newRow("pretest, box on") << true << true << 0 << false;
}

void TestQuestionRules::onlyAPostTestWithShowAnswerShowsResults()
{
    QFETCH(bool, preTest);
    QFETCH(bool, showAnswer);
    QFETCH(int, response);
    QFETCH(bool, shows);
    QCOMPARE(ShowsResult(preTest, showAnswer, response), shows);
}

void TestQuestionRules::frameAndWindowGrowWithTheirContents_data()
{
    QTest::addColumn<int>("questionHeight");
    QTest::addColumn<int>("answersHeight");
    QTest::addColumn<int>("minFrameBottom");
    QTest::addColumn<int>("answersTop");
    QTest::addColumn<int>("frameHeight");
    QTest::addColumn<int>("clientHeight");
    // Gap 8, heading at 8 and 20 high: the frame starts at 36; the question at 10 in the frame.
    QTest::newRow("contents decide") << 30 << 50 << 0 << 48 << 114 << 158;
    QTest::newRow("taller question pushes everything down") << 60 << 50 << 0 << 78 << 144 << 188;
    QTest::newRow("room for the buttons beside it") << 30 << 50 << 200 << 48 << 164 << 208;
}

void TestQuestionRules::frameAndWindowGrowWithTheirContents()
{
    QFETCH(int, questionHeight);
    QFETCH(int, answersHeight);
    QFETCH(int, minFrameBottom);
    QFETCH(int, answersTop);
    QFETCH(int, frameHeight);
    QFETCH(int, clientHeight);
    const QuestionLayout layout =
        QuestionWindowLayout({8, 8, 20, 10, questionHeight, answersHeight, minFrameBottom});
    QCOMPARE(layout.frameTop, 36);
    QCOMPARE(layout.answersTop, answersTop);
    QCOMPARE(layout.frameHeight, frameHeight);
    QCOMPARE(layout.clientHeight, clientHeight);
}

void TestQuestionRules::answerFrameStandsBelowTheFrame()
{
    const AnswerFrameLayout layout = AnswerFrameLayoutFor(200, 70, 8);
    QCOMPARE(layout.top, 208);
    QCOMPARE(layout.height, 86);
    QCOMPARE(layout.clientHeight, 302);
}

void TestQuestionRules::choicesStandOnLinesOfTheirOwn()
{
    // A one-line label is centred beside its button; a long label sets the line's height.
    const ChoiceLayout layout = ChoiceLines(50, {{28, 16}, {28, 48}, {28, 29}}, 8);
    QCOMPARE(layout.lines, QList<ChoiceLine>({{50, 56}, {86, 86}, {142, 142}}));
    QCOMPARE(layout.bottom, 171);
    QCOMPARE(ChoiceLines(50, {}, 8).bottom, 50);
}

void TestQuestionRules::choiceLettersCountFromA()
{
    QCOMPARE(ChoiceLetter(1), QStringLiteral("A"));
    QCOMPARE(ChoiceLetter(3), QStringLiteral("C"));
    QCOMPARE(ChoiceLetter(6), QStringLiteral("F"));
}

void TestQuestionRules::onlyTheLastPressedAnswerStaysSelected()
{
    QuestionFormState state(Params(QuestionType::MultipleChoice, 2));
    QCOMPARE(state.Selection(), -1);
    QVERIFY(!state.CanAnswer());
    state.Press(1);
    state.Press(3);
    state.Release(1); // the first button lets go after the second was pressed
    QCOMPARE(state.Selection(), 3);
    QVERIFY(state.CanAnswer());
    state.Release(3);
    QCOMPARE(state.Selection(), -1);
    QVERIFY(!state.CanAnswer());
}

void TestQuestionRules::textChangeEnablesAnswersUntilAResponse()
{
    QuestionFormState state(PostTest(QuestionType::ShortAnswer, true));
    QVERIFY(!state.CanAnswer());
    state.EditText();
    QVERIFY(state.CanAnswer());

    QuestionFormState skipped(PostTest(QuestionType::ShortAnswer, true));
    QCOMPARE(skipped.Respond(QuestionResponse::Skip, QString()),
             QuestionFormState::Next::ShowResult);
    skipped.EditText();
    QVERIFY(!skipped.CanAnswer());
}

void TestQuestionRules::responseLeavesTheAnswerOfItsType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("true/false: the selection, no text") << 1 << 2 << "";
    QTest::newRow("multiple choice: the selection, no text") << 2 << 4 << "";
    QTest::newRow("short answer: number 0 and the text") << 3 << 0 << "Paris";
}

void TestQuestionRules::responseLeavesTheAnswerOfItsType()
{
    QFETCH(int, type);
    QFETCH(int, number);
    QFETCH(QString, text);
    QuestionFormState state(Params(type));
    if (type == QuestionType::ShortAnswer)
        state.EditText();
    else
        state.Press(number);
    QCOMPARE(state.Respond(QuestionResponse::Unsure, QStringLiteral("Paris")),
             QuestionFormState::Next::Close);
    const QuestionAnswer answer = state.Close(QStringLiteral("changed later"));
    QCOMPARE(answer.Response, QuestionResponse::Unsure);
    QCOMPARE(answer.Number, number);
    QCOMPARE(answer.Text, text);
}

void TestQuestionRules::closingWithoutAResponseCountsAsSkip()
{
    QuestionFormState choice(Params(QuestionType::TrueFalse));
    choice.Press(1);
    const QuestionAnswer chosen = choice.Close(QString());
    QCOMPARE(chosen.Response, QuestionResponse::Skip);
    QCOMPARE(chosen.Number, 1);

    QuestionFormState typed(Params(QuestionType::ShortAnswer));
    const QuestionAnswer text = typed.Close(QStringLiteral("half an answer"));
    QCOMPARE(text.Response, QuestionResponse::Skip);
    QCOMPARE(text.Number, 0);
    QCOMPARE(text.Text, QStringLiteral("half an answer"));
}

void TestQuestionRules::changedBoxIsHandedBackOnlyInAPostTest()
{
    QuestionFormState untouched(PostTest(QuestionType::TrueFalse, true));
    QCOMPARE(untouched.PreferenceToStore(), std::nullopt);

    QuestionFormState turnedOff(PostTest(QuestionType::TrueFalse, true));
    turnedOff.SetShowAnswer(false);
    turnedOff.Press(1);
    QCOMPARE(turnedOff.Respond(QuestionResponse::Sure, QString()), QuestionFormState::Next::Close);
    QCOMPARE(turnedOff.PreferenceToStore(), std::optional<bool>(false));

    QuestionFormState twice(PostTest(QuestionType::TrueFalse, true));
    twice.SetShowAnswer(false);
    twice.SetShowAnswer(true);
    QCOMPARE(twice.PreferenceToStore(), std::optional<bool>(true));

    QuestionParams preTest = Params(QuestionType::TrueFalse);
    QuestionFormState pretest(preTest);
    pretest.SetShowAnswer(true);
    QCOMPARE(pretest.PreferenceToStore(), std::nullopt);
}

QTEST_GUILESS_MAIN(TestQuestionRules)
#include "tst_QuestionRules.moc"

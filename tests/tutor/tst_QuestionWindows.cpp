#include "TestServices.h"
#include "tutor/DBMultiChoice.h"
#include "tutor/DBShortAnswer.h"
#include "tutor/DBTrueFalse.h"
#include "tutor/QtQuestionWindows.h"
#include "tutor/QuestionRules.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <optional>

namespace {

constexpr int Gap = 8;

QuestionParams Question(int type, bool preTest = true, bool showAnswer = false)
{
    QuestionParams params;
    params.Type = type;
    params.Heading = QStringLiteral("Saving a file");
    params.Question = QStringLiteral("Which key saves the file?");
    params.Annotation = QStringLiteral("The correct answer is \"B\".");
    params.CorrectNumber = 2;
    params.CorrectText = QStringLiteral("Ctrl+S");
    params.Choices = {{11, QStringLiteral("Ctrl+O")},
                      {12, QStringLiteral("Ctrl+S")},
                      {13, QStringLiteral("Ctrl+Q")}};
    params.InitAnswer = QStringLiteral("Press ");
    params.PreTest = preTest;
    params.CountText = QStringLiteral(" (2 of 5)");
    params.ShowAnswer = showAnswer;
    return params;
}

QuestionParams PostTest(int type, bool showAnswer)
{
    return Question(type, false, showAnswer);
}

template <typename T = QWidget> T* Child(const QWidget& window, const QString& name)
{
    auto* child = window.findChild<T*>(name);
    if (!child)
        qWarning("no control %s", qPrintable(name));
    return child;
}

QPushButton* Button(const QWidget& window, const char* name)
{
    return Child<QPushButton>(window, QString::fromLatin1(name));
}

QPushButton* Response(const QWidget& window, int index)
{
    return Child<QPushButton>(window, QStringLiteral("OK") + QString::number(index));
}

QStringList ResponseCaptions(const QWidget& window)
{
    QStringList captions;
    for (int i = 0; i < 4; ++i)
        captions.append(Response(window, i)->text());
    return captions;
}

QList<bool> ResponsesEnabled(const QWidget& window)
{
    QList<bool> enabled;
    for (int i = 0; i < 4; ++i)
        enabled.append(Response(window, i)->isEnabled());
    return enabled;
}

const QList<bool> OnlySkips{false, false, true, true};
const QList<bool> AllFour{true, true, true, true};
const QList<bool> NoneOfThem{false, false, false, false};

int Bottom(const QWidget* widget)
{
    return widget->y() + widget->height();
}

// Answers the open window as a student would: picks the answer a test row names.
void GiveAnswer(QWidget& window, int type)
{
    if (type == QuestionType::ShortAnswer)
        Child<QPlainTextEdit>(window, QStringLiteral("Answer"))
            ->setPlainText(QStringLiteral("Ctrl+S"));
    else if (type == QuestionType::TrueFalse)
        Button(window, "Answer1")->click(); // False, answer 2
    else
        Button(window, "Answer2")->click();
}

void GiveWrongAnswer(QWidget& window, int type)
{
    if (type == QuestionType::ShortAnswer)
        Child<QPlainTextEdit>(window, QStringLiteral("Answer"))
            ->setPlainText(QStringLiteral("Ctrl+Q"));
    else if (type == QuestionType::TrueFalse)
        Button(window, "Answer0")->click(); // True, answer 1
    else
        Button(window, "Answer1")->click();
}

// The question windows the tutor drives, with every step they request.
struct Windows
{
    Windows()
        : windows([this](quint64 id) { steps.append(id); },
                  [this](bool on) { preferences.append(on); })
    {
    }

    // The one question window on the screen.
    QuestionForm* Open() const
    {
        QuestionForm* open = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* form = qobject_cast<QuestionForm*>(widget);
            if (form && form->isVisible()) {
                if (open)
                    qWarning("more than one question window is open");
                open = form;
            }
        }
        return open;
    }

    TestServices services;
    QList<quint64> steps;
    QList<bool> preferences;
    QtQuestionWindows windows;
};

} // namespace

// The three question windows on the offscreen platform, alone and through the tutor's door.
class TestQuestionWindows : public QObject
{
    Q_OBJECT

private slots:
    void windowsNameTheTestAndOfferTheirResponses_data();
    void windowsNameTheTestAndOfferTheirResponses();
    void trueFalseKeepsOnlyTheLastPressedAnswer();
    void multipleChoiceLettersItsChoices();
    void multipleChoiceShowsAtMostSixChoices();
    void multipleChoiceWithoutChoicesIsNotShown();
    void shortAnswerEnablesOnAnyChangeOfItsText_data();
    void shortAnswerEnablesOnAnyChangeOfItsText();
    void shortAnswerEnterAnswersAsSure_data();
    void shortAnswerEnterAnswersAsSure();
    void partsStandBelowOneAnother_data();
    void partsStandBelowOneAnother();
    void postTestShowsTheResultWhenAsked_data();
    void postTestShowsTheResultWhenAsked();
    void resultsCloseAtOnceUnlessAPostTestAsks_data();
    void resultsCloseAtOnceUnlessAPostTestAsks();
    void grownWindowMovesUpToStayOnTheScreen();
    void changedShowAnswerBecomesThePreference();
    void closeBoxCountsAsSkipAndTheWindowGoes();
    void closeRequestsNoStep();
    void escapeSaysItSkipsBeforeItSkips_data();
    void escapeSaysItSkipsBeforeItSkips();
    void answerAfterTheSkipNoticeTakesTheWindowBack();
    void controlsAreNamedForAScreenReader_data();
    void controlsAreNamedForAScreenReader();
    void theGivenAnswerStaysReadableBesideItsResult();
    void resultFollowsADarkDesktop();
    void unknownTypeIsNotPresented();
    void windowOpensBesideTheBar();
    void snapshotShowsTheOpenWindow();
};

void TestQuestionWindows::windowsNameTheTestAndOfferTheirResponses_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("preTest");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("help");
    QTest::addColumn<QStringList>("responses");
    // Every type gives its responses the same access keys.
    const QStringList trueFalse{QStringLiteral("&Sure"), QStringLiteral("&Unsure"),
                                QStringLiteral("S&kip"), QStringLiteral("Skip &All")};
    const QStringList others = trueFalse;
    QTest::newRow("true/false pretest") << 1 << true << "Pretest (2 of 5)" << 1086 << trueFalse;
    QTest::newRow("true/false post-test")
        << 1 << false << "Post-test (2 of 5)" << 1095 << trueFalse;
    QTest::newRow("multiple choice pretest") << 2 << true << "Pretest (2 of 5)" << 1086 << others;
    QTest::newRow("short answer post-test") << 3 << false << "Post-test (2 of 5)" << 1095 << others;
}

void TestQuestionWindows::windowsNameTheTestAndOfferTheirResponses()
{
    QFETCH(int, type);
    QFETCH(bool, preTest);
    QFETCH(QString, caption);
    QFETCH(int, help);
    QFETCH(QStringList, responses);
    Windows t;
    QVERIFY(t.windows.Present(Question(type, preTest, true)));
    QVERIFY(t.windows.IsUp());
    QuestionForm* window = t.Open();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->HelpContext(), help);
    QVERIFY(window->windowFlags().testFlag(Qt::Tool));
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QCOMPARE(Child<QLabel>(*window, QStringLiteral("TestName"))->text(),
             QStringLiteral("Saving a file"));
    QCOMPARE(Child<QLabel>(*window, QStringLiteral("Question"))->text(),
             QStringLiteral("Which key saves the file?"));
    QCOMPARE(ResponseCaptions(*window), responses);
    QVERIFY(Response(*window, 0)->isDefault());
    QCOMPARE(ResponsesEnabled(*window), OnlySkips);
    auto* showAnswer = Child<QCheckBox>(*window, QStringLiteral("ShowAnswer"));
    QCOMPARE(showAnswer->text(), QStringLiteral("Show A&nswer"));
    QCOMPARE(showAnswer->isVisible(), !preTest);
    QVERIFY(showAnswer->isChecked());
    QVERIFY(!Child(*window, QStringLiteral("AnswerFrame"))->isVisible());
    QCOMPARE(Child<QGroupBox>(*window, QStringLiteral("AnswerFrame"))->title(),
             QStringLiteral("Answer"));
    QVERIFY(!Button(*window, "Done")->isVisible());
    QCOMPARE(Button(*window, "Done")->text(), QStringLiteral("&Continue"));
    QVERIFY(t.steps.isEmpty());
}

void TestQuestionWindows::trueFalseKeepsOnlyTheLastPressedAnswer()
{
    TestServices services;
    DBTrueFalse window(Question(QuestionType::TrueFalse));
    QVERIFY(window.SetUp());
    QPushButton* answerTrue = Button(window, "Answer0");
    QPushButton* answerFalse = Button(window, "Answer1");
    QCOMPARE(answerTrue->text(), QStringLiteral("True"));
    QCOMPARE(answerFalse->text(), QStringLiteral("False"));
    QCOMPARE(answerTrue->y(), answerFalse->y());
    QVERIFY(answerTrue->x() < answerFalse->x());

    answerTrue->click();
    QCOMPARE(ResponsesEnabled(window), AllFour);
    answerFalse->click();
    QVERIFY(!answerTrue->isChecked());
    QVERIFY(answerFalse->isChecked());
    QCOMPARE(ResponsesEnabled(window), AllFour);
    answerFalse->click(); // released: nothing is selected any more
    QCOMPARE(ResponsesEnabled(window), OnlySkips);

    answerFalse->click();
    QuestionAnswer left;
    window.SetOnClosed([&left](quint64, const QuestionAnswer& answer) { left = answer; });
    window.show();
    Response(window, QuestionResponse::Sure)->click();
    QCOMPARE(left.Response, QuestionResponse::Sure);
    QCOMPARE(left.Number, 2);
    QCOMPARE(left.Text, QString());
}

void TestQuestionWindows::multipleChoiceLettersItsChoices()
{
    TestServices services;
    DBMultiChoice window(Question(QuestionType::MultipleChoice));
    QVERIFY(window.SetUp());
    window.show();
    for (int i = 1; i <= 3; ++i) {
        const QString n = QString::number(i);
        QVERIFY(Child(window, QStringLiteral("Answer") + n)->isVisible());
        QVERIFY(Child(window, QStringLiteral("Choice") + n)->isVisible());
    }
    QVERIFY(!Child(window, QStringLiteral("Answer4"))->isVisible());
    QVERIFY(!Child(window, QStringLiteral("Choice4"))->isVisible());
    QCOMPARE(Button(window, "Answer3")->text(), QStringLiteral("C"));
    auto* choice = Child<QLabel>(window, QStringLiteral("Choice2"));
    QCOMPARE(choice->text(), QStringLiteral("Ctrl+S"));
    QCOMPARE(choice->font().pointSizeF(), 9.75);
    QVERIFY(choice->wordWrap());

    // A click on the text picks the choice like a click on its button.
    QTest::mouseClick(choice, Qt::LeftButton);
    QVERIFY(Button(window, "Answer2")->isChecked());
    QCOMPARE(ResponsesEnabled(window), AllFour);
    Button(window, "Answer3")->click();
    QVERIFY(!Button(window, "Answer2")->isChecked());
    Button(window, "Answer3")->click();
    QCOMPARE(ResponsesEnabled(window), OnlySkips);

    Button(window, "Answer1")->click();
    QuestionAnswer left;
    window.SetOnClosed([&left](quint64, const QuestionAnswer& answer) { left = answer; });
    Response(window, QuestionResponse::Unsure)->click();
    QCOMPARE(left.Response, QuestionResponse::Unsure);
    QCOMPARE(left.Number, 1);
}

void TestQuestionWindows::multipleChoiceShowsAtMostSixChoices()
{
    TestServices services;
    QuestionParams params = Question(QuestionType::MultipleChoice);
    params.Choices.clear();
    for (int i = 1; i <= 8; ++i)
        params.Choices.append({i, QStringLiteral("Choice ") + QString::number(i)});
    DBMultiChoice window(params);
    QVERIFY(window.SetUp());
    QCOMPARE(services.LogLines().size(), 1);
    QVERIFY2(
        services.LogLines().at(0).endsWith(QStringLiteral("Too many choices for this question: 8")),
        qPrintable(services.LogText()));
    QVERIFY(!Child(window, QStringLiteral("Answer6"))->isHidden());
    QCOMPARE(Child<QLabel>(window, QStringLiteral("Choice6"))->text(), QStringLiteral("Choice 6"));
    QCOMPARE(
        window.findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^Answer\\d$"))).size(),
        6);
}

void TestQuestionWindows::multipleChoiceWithoutChoicesIsNotShown()
{
    Windows t;
    QuestionParams params = Question(QuestionType::MultipleChoice);
    params.Choices.clear();
    QVERIFY(!t.windows.Present(params));
    QVERIFY(!t.windows.IsUp());
    QVERIFY(!t.Open());
    QVERIFY(t.services.LogText().contains(QStringLiteral("No choices for this question.")));
}

void TestQuestionWindows::shortAnswerEnablesOnAnyChangeOfItsText_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("a key press") << "key";
    QTest::newRow("a paste") << "paste";
    QTest::newRow("text put in whole") << "set";
}

void TestQuestionWindows::shortAnswerEnablesOnAnyChangeOfItsText()
{
    QFETCH(QString, how);
    TestServices services;
    DBShortAnswer window(Question(QuestionType::ShortAnswer));
    QVERIFY(window.SetUp());
    auto* answer = Child<QPlainTextEdit>(window, QStringLiteral("Answer"));
    QCOMPARE(answer->toPlainText(), QStringLiteral("Press "));
    QCOMPARE(answer->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(ResponsesEnabled(window), OnlySkips);

    answer->moveCursor(QTextCursor::End);
    if (how == QLatin1String("key")) {
        QTest::keyClick(answer, Qt::Key_C);
    } else if (how == QLatin1String("paste")) {
        QApplication::clipboard()->setText(QStringLiteral("Ctrl+S"));
        answer->paste();
    } else {
        answer->setPlainText(QStringLiteral("Ctrl+S"));
    }
    QCOMPARE(ResponsesEnabled(window), AllFour);

    QuestionAnswer left;
    window.SetOnClosed([&left](quint64, const QuestionAnswer& given) { left = given; });
    window.show();
    Response(window, QuestionResponse::Sure)->click();
    QCOMPARE(left.Response, QuestionResponse::Sure);
    QCOMPARE(left.Number, 0);
    QCOMPARE(left.Text, answer->toPlainText());
    QVERIFY(left.Text != QStringLiteral("Press "));
}

void TestQuestionWindows::shortAnswerEnterAnswersAsSure_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("answered");
    QTest::newRow("Return after a typed answer") << int(Qt::Key_Return) << "  sAVE aS  " << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << "Ctrl+S" << true;
    QTest::newRow("Return before any typing") << int(Qt::Key_Return) << "" << false;
}

void TestQuestionWindows::shortAnswerEnterAnswersAsSure()
{
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(bool, answered);
    TestServices services;
    QuestionParams params = Question(QuestionType::ShortAnswer);
    params.InitAnswer.clear();
    DBShortAnswer window(params);
    QVERIFY(window.SetUp());
    std::optional<QuestionAnswer> left;
    window.SetOnClosed([&left](quint64, const QuestionAnswer& given) { left = given; });
    window.show();
    auto* answer = Child<QPlainTextEdit>(window, QStringLiteral("Answer"));
    QTest::keyClicks(answer, typed);
    QTest::keyClick(answer, Qt::Key(key));
    QVERIFY(!answer->toPlainText().contains(QLatin1Char('\n')));
    QCOMPARE(left.has_value(), answered);
    if (!answered)
        return;
    QCOMPARE(left->Response, QuestionResponse::Sure);
    QCOMPARE(left->Text, typed.trimmed());
}

void TestQuestionWindows::partsStandBelowOneAnother_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("questionLines");
    QTest::newRow("true/false") << 1 << 1;
    QTest::newRow("multiple choice") << 2 << 1;
    QTest::newRow("short answer") << 3 << 1;
    QTest::newRow("long true/false question") << 1 << 12;
    QTest::newRow("long multiple choice question") << 2 << 12;
}

void TestQuestionWindows::partsStandBelowOneAnother()
{
    QFETCH(int, type);
    QFETCH(int, questionLines);
    Windows t;
    QuestionParams params = PostTest(type, true);
    params.Question =
        QStringList(questionLines, QStringLiteral("A line of the question.")).join(u'\n');
    params.Choices.append({14, QStringLiteral("A choice so long that it takes more than one line "
                                              "beside its button, however wide the label is.")});
    QVERIFY(t.windows.Present(params));
    QuestionForm* window = t.Open();
    auto* heading = Child(*window, QStringLiteral("TestName"));
    auto* frame = Child(*window, QStringLiteral("Frame"));
    auto* question = Child(*window, QStringLiteral("Question"));
    QCOMPARE(frame->y(), Bottom(heading) + Gap);

    QList<QWidget*> answers;
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != question && !child->isHidden())
            answers.append(child);
    }
    QVERIFY(!answers.isEmpty());
    int answersTop = frame->height();
    int answersBottom = 0;
    for (QWidget* answer : answers) {
        answersTop = std::min(answersTop, answer->y());
        answersBottom = std::max(answersBottom, Bottom(answer));
    }
    QCOMPARE(answersTop, Bottom(question) + Gap);
    QVERIFY(frame->height() >= answersBottom + 2 * Gap);
    if (questionLines > 1)
        QCOMPARE(frame->height(), answersBottom + 2 * Gap);
    QCOMPARE(window->height(), Bottom(frame) + Gap);

    if (type == QuestionType::MultipleChoice) {
        // Each choice's line starts a gap below the lowest part of the line above.
        for (int i = 2; i <= 4; ++i) {
            const QString above = QString::number(i - 1);
            const int lineBottom =
                std::max(Bottom(Child(*window, QStringLiteral("Answer") + above)),
                         Bottom(Child(*window, QStringLiteral("Choice") + above)));
            QCOMPARE(Child(*window, QStringLiteral("Answer") + QString::number(i))->y(),
                     lineBottom + Gap);
        }
        auto* longChoice = Child(*window, QStringLiteral("Choice4"));
        QVERIFY(longChoice->height() > Child(*window, QStringLiteral("Answer4"))->height());
    }

    auto* showAnswer = Child(*window, QStringLiteral("ShowAnswer"));
    QCOMPARE(Bottom(showAnswer), Bottom(frame));
    QVERIFY(showAnswer->y() > Bottom(Response(*window, 3)));
    auto* answerFrame = Child(*window, QStringLiteral("AnswerFrame"));
    QCOMPARE(answerFrame->y(), Bottom(frame) + Gap);
    auto* annotate = Child(*window, QStringLiteral("Annotate"));
    QCOMPARE(answerFrame->height(), Bottom(annotate) + 2 * Gap);
    QCOMPARE(Bottom(Button(*window, "Done")), Bottom(answerFrame));
}

void TestQuestionWindows::postTestShowsTheResultWhenAsked_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("response");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QColor>("colour");
    const auto colour = [](const ColourPair& pair) {
        return QColor(pair.text.red, pair.text.green, pair.text.blue);
    };
    const QColor green = colour(ProgramColours::CorrectLight);
    const QColor darkRed = colour(ProgramColours::IncorrectLight);
    const QColor yellow = colour(ProgramColours::SkippedLight);
    QTest::newRow("true/false, sure and right") << 1 << 0 << true << "Correct" << green;
    QTest::newRow("true/false, unsure and wrong") << 1 << 1 << false << "Incorrect" << darkRed;
    QTest::newRow("multiple choice, right") << 2 << 0 << true << "Correct" << green;
    QTest::newRow("multiple choice, wrong") << 2 << 0 << false << "Incorrect" << darkRed;
    QTest::newRow("short answer, right") << 3 << 1 << true << "Correct" << green;
    QTest::newRow("short answer, wrong") << 3 << 0 << false << "Incorrect" << darkRed;
    QTest::newRow("skipped though right") << 2 << 2 << true << "Skipped" << yellow;
}

void TestQuestionWindows::postTestShowsTheResultWhenAsked()
{
    QFETCH(int, type);
    QFETCH(int, response);
    QFETCH(bool, right);
    QFETCH(QString, result);
    QFETCH(QColor, colour);
    Windows t;
    QVERIFY(t.windows.Present(PostTest(type, true)));
    QuestionForm* window = t.Open();
    const int heightBefore = window->height();
    right ? GiveAnswer(*window, type) : GiveWrongAnswer(*window, type);
    Response(*window, response)->click();

    QVERIFY(window->isVisible());
    QVERIFY(window->ResultShown());
    QVERIFY(t.steps.isEmpty());
    auto* shown = Child<QLabel>(*window, QStringLiteral("Result"));
    QCOMPARE(shown->text(), result);
    QCOMPARE(shown->palette().color(QPalette::WindowText), colour);
    const RgbColour background = ProgramColours::ResultLightBackground;
    QCOMPARE(shown->palette().color(QPalette::Window),
             QColor(background.red, background.green, background.blue));
    QVERIFY(shown->autoFillBackground());
    // Announced: the label carries the result and the focused "Continue" reads it with the
    // annotation.
    QCOMPARE(shown->accessibleName(), result);
    QVERIFY(Button(*window, "Done")->hasFocus() || !QApplication::focusWidget());
    QCOMPARE(Button(*window, "Done")->accessibleDescription(),
             result + QStringLiteral(". The correct answer is \"B\"."));
    QVERIFY(shown->font().bold());
    QCOMPARE(shown->font().pointSize(), 12);
    QVERIFY(Child(*window, QStringLiteral("AnswerFrame"))->isVisible());
    QCOMPARE(Child<QLabel>(*window, QStringLiteral("Annotate"))->text(),
             QStringLiteral("The correct answer is \"B\"."));
    QPushButton* done = Button(*window, "Done");
    QVERIFY(done->isVisible());
    QCOMPARE(ResponsesEnabled(*window), NoneOfThem);
    QCOMPARE(window->height(), Bottom(Child(*window, QStringLiteral("AnswerFrame"))) + Gap);
    QVERIFY(window->height() > heightBefore);

    done->click();
    QVERIFY(!t.windows.IsUp());
    QCOMPARE(t.steps.size(), 1);
    QCOMPARE(t.windows.LastAnswer().Response, response);
}

void TestQuestionWindows::resultsCloseAtOnceUnlessAPostTestAsks_data()
{
    QTest::addColumn<bool>("preTest");
    QTest::addColumn<bool>("showAnswer");
    QTest::addColumn<int>("response");
    QTest::newRow("post-test with Show Answer off") << false << false << 0;
    QTest::newRow("post-test, Skip All") << false << true << 3;
    QTest::newRow("pretest, Sure") << true << true << 0;
    QTest::newRow("pretest, Skip") << true << true << 2;
}

void TestQuestionWindows::resultsCloseAtOnceUnlessAPostTestAsks()
{
    QFETCH(bool, preTest);
    QFETCH(bool, showAnswer);
    QFETCH(int, response);
    Windows t;
    QVERIFY(t.windows.Present(Question(QuestionType::TrueFalse, preTest, showAnswer)));
    QuestionForm* window = t.Open();
    GiveAnswer(*window, QuestionType::TrueFalse);
    Response(*window, response)->click();
    QVERIFY(!window->ResultShown());
    QVERIFY(!window->isVisible());
    QVERIFY(!t.windows.IsUp());
    QCOMPARE(t.steps.size(), 1);
    const QuestionAnswer left = t.windows.LastAnswer();
    QCOMPARE(left.Response, response);
    QCOMPARE(left.Number, 2);
    QVERIFY(t.preferences.isEmpty());
}

void TestQuestionWindows::grownWindowMovesUpToStayOnTheScreen()
{
    Windows t;
    QVERIFY(t.windows.Present(PostTest(QuestionType::ShortAnswer, true)));
    QuestionForm* window = t.Open();
    const QRect screen = window->screen()->geometry();
    window->move(window->x(), screen.bottom() + 1 - window->frameGeometry().height());
    GiveAnswer(*window, QuestionType::ShortAnswer);
    Response(*window, QuestionResponse::Sure)->click();
    QVERIFY(window->ResultShown());
    QCOMPARE(window->frameGeometry().bottom(), screen.bottom());

    Button(*window, "Done")->click();

    // A window that has room below it stays where it is.
    QVERIFY(t.windows.Present(PostTest(QuestionType::ShortAnswer, true)));
    QuestionForm* high = t.Open();
    high->move(high->x(), screen.top());
    Response(*high, QuestionResponse::Skip)->click();
    QVERIFY(high->ResultShown());
    QCOMPARE(high->frameGeometry().top(), screen.top());
}

void TestQuestionWindows::changedShowAnswerBecomesThePreference()
{
    Windows t;
    QVERIFY(t.windows.Present(PostTest(QuestionType::TrueFalse, true)));
    QuestionForm* window = t.Open();
    Child<QCheckBox>(*window, QStringLiteral("ShowAnswer"))->click();
    GiveAnswer(*window, QuestionType::TrueFalse);
    Response(*window, QuestionResponse::Sure)->click();
    QVERIFY(!window->ResultShown()); // the box was turned off before answering
    QCOMPARE(t.preferences, QList<bool>({false}));
    QCOMPARE(t.steps.size(), 1);

    QVERIFY(t.windows.Present(PostTest(QuestionType::TrueFalse, false)));
    Response(*t.Open(), QuestionResponse::Skip)->click();
    QCOMPARE(t.preferences, QList<bool>({false})); // an untouched box changes nothing
}

void TestQuestionWindows::closeBoxCountsAsSkipAndTheWindowGoes()
{
    Windows t;
    QVERIFY(t.windows.Present(Question(QuestionType::TrueFalse)));
    QuestionForm* window = t.Open();
    const quint64 id = window->winId();
    QVERIFY(QWidget::find(id));
    Button(*window, "Answer0")->click();
    QVERIFY(window->close());

    QCOMPARE(t.steps, QList<quint64>({id}));
    QVERIFY(!t.windows.IsUp());
    const QuestionAnswer left = t.windows.LastAnswer();
    QCOMPARE(left.Response, QuestionResponse::Skip);
    QCOMPARE(left.Number, 1);
    QCOMPARE(left.Text, QString());
    QTRY_VERIFY(QWidget::find(id) == nullptr);
    QCOMPARE(t.steps.size(), 1);

    // After a result shows, the close box keeps the response that was given.
    QVERIFY(t.windows.Present(PostTest(QuestionType::ShortAnswer, true)));
    QuestionForm* shortAnswer = t.Open();
    GiveAnswer(*shortAnswer, QuestionType::ShortAnswer);
    Response(*shortAnswer, QuestionResponse::Unsure)->click();
    QVERIFY(shortAnswer->close());
    QCOMPARE(t.steps.size(), 2);
    QCOMPARE(t.windows.LastAnswer().Response, QuestionResponse::Unsure);
    QCOMPARE(t.windows.LastAnswer().Text, QStringLiteral("Ctrl+S"));
}

void TestQuestionWindows::closeRequestsNoStep()
{
    Windows t;
    QVERIFY(t.windows.Present(PostTest(QuestionType::MultipleChoice, true)));
    const quint64 id = t.Open()->winId();
    Child<QCheckBox>(*t.Open(), QStringLiteral("ShowAnswer"))->click();
    t.windows.Close();
    QVERIFY(!t.windows.IsUp());
    QVERIFY(!t.Open());
    QVERIFY(QWidget::find(id) == nullptr);
    QVERIFY(t.steps.isEmpty());
    QVERIFY(t.preferences.isEmpty());
    QCOMPARE(t.windows.LastAnswer().Response, QuestionResponse::None);

    // A second question replaces a window that is still up, without a step.
    QVERIFY(t.windows.Present(Question(QuestionType::TrueFalse)));
    const quint64 first = t.Open()->winId();
    QVERIFY(t.windows.Present(Question(QuestionType::ShortAnswer)));
    QVERIFY(QWidget::find(first) == nullptr);
    QVERIFY(qobject_cast<DBShortAnswer*>(t.Open()));
    QVERIFY(t.steps.isEmpty());
}

void TestQuestionWindows::escapeSaysItSkipsBeforeItSkips_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("preTest");
    QTest::newRow("true/false pretest") << 1 << true;
    QTest::newRow("multiple choice post-test") << 2 << false;
    QTest::newRow("short answer pretest") << 3 << true;
}

// The first Escape records nothing: the window says what a second one does, and the "Skip"
// button, focused, says it too. The second Escape skips.
void TestQuestionWindows::escapeSaysItSkipsBeforeItSkips()
{
    QFETCH(int, type);
    QFETCH(bool, preTest);
    Windows t;
    QVERIFY(t.windows.Present(Question(type, preTest, true)));
    QuestionForm* window = t.Open();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    const int heightBefore = window->height();

    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(window->isVisible());
    QVERIFY(t.steps.isEmpty());
    QVERIFY(window->SkipNoticeShown());
    auto* notice = Child<QLabel>(*window, QStringLiteral("SkipNotice"));
    QCOMPARE(notice->text(), QuestionForm::SkipNoticeText());
    QVERIFY(notice->y() >= Bottom(Child(*window, QStringLiteral("Frame"))));
    QVERIFY(Bottom(notice) <= window->height());
    QVERIFY(window->height() > heightBefore);
    QPushButton* skip = Response(*window, QuestionResponse::Skip);
    QVERIFY(skip->hasFocus());
    QCOMPARE(skip->accessibleDescription(), QuestionForm::SkipNoticeText());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!t.windows.IsUp());
    QCOMPARE(t.steps.size(), 1);
    QCOMPARE(t.windows.LastAnswer().Response, QuestionResponse::Skip);
}

void TestQuestionWindows::answerAfterTheSkipNoticeTakesTheWindowBack()
{
    Windows t;
    QVERIFY(t.windows.Present(PostTest(QuestionType::TrueFalse, true)));
    QuestionForm* window = t.Open();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    const int heightBefore = window->height();
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(window->SkipNoticeShown());

    GiveAnswer(*window, QuestionType::TrueFalse);
    Response(*window, QuestionResponse::Sure)->click();
    QVERIFY(!window->SkipNoticeShown());
    QVERIFY(window->ResultShown());
    QVERIFY(Response(*window, QuestionResponse::Skip)->accessibleDescription().isEmpty());
    QCOMPARE(window->height(), Bottom(Child(*window, QStringLiteral("AnswerFrame"))) + Gap);
    QVERIFY(window->height() > heightBefore);
    // With a response given, Escape closes at once and keeps the response.
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!t.windows.IsUp());
    QCOMPARE(t.windows.LastAnswer().Response, QuestionResponse::Sure);
}

void TestQuestionWindows::controlsAreNamedForAScreenReader_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("true") << 1 << "Answer0"
                          << "True";
    QTest::newRow("false") << 1 << "Answer1"
                           << "False";
    QTest::newRow("choice A") << 2 << "Answer1"
                              << "A: Ctrl+O";
    QTest::newRow("choice C") << 2 << "Answer3"
                              << "C: Ctrl+Q";
    QTest::newRow("short answer box") << 3 << "Answer"
                                      << "Which key saves the file?";
}

void TestQuestionWindows::controlsAreNamedForAScreenReader()
{
    QFETCH(int, type);
    QFETCH(QString, control);
    QFETCH(QString, name);
    Windows t;
    QVERIFY(t.windows.Present(Question(type)));
    QuestionForm* window = t.Open();
    QWidget* named = Child(*window, control);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(named);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(window->accessibleDescription(),
             QStringLiteral("Saving a file: Which key saves the file?"));
}

// Not greyed out: the picked answer keeps the desktop's button colours, and pressing it again
// changes nothing.
void TestQuestionWindows::theGivenAnswerStaysReadableBesideItsResult()
{
    Windows t;
    QVERIFY(t.windows.Present(PostTest(QuestionType::MultipleChoice, true)));
    QuestionForm* window = t.Open();
    GiveAnswer(*window, QuestionType::MultipleChoice);
    Response(*window, QuestionResponse::Sure)->click();
    QVERIFY(window->ResultShown());
    QPushButton* picked = Button(*window, "Answer2");
    QVERIFY(picked->isEnabled());
    QVERIFY(picked->isChecked());
    // Not by its shade alone: the picked letter is bold and underlined, the others are not.
    QVERIFY(picked->font().bold() && picked->font().underline());
    QVERIFY(!Button(*window, "Answer1")->font().bold());
    QVERIFY(!Button(*window, "Answer1")->font().underline());
    picked->click();
    QVERIFY(picked->isChecked());
    Button(*window, "Answer1")->click();
    QVERIFY(!Button(*window, "Answer1")->isChecked());
    QVERIFY(picked->isChecked());
    Button(*window, "Done")->click();
    QCOMPARE(t.windows.LastAnswer().Number, 2);
}

void TestQuestionWindows::resultFollowsADarkDesktop()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, Qt::white);
    const QPalette before = QApplication::palette();
    QApplication::setPalette(dark);
    Windows t;
    QVERIFY(t.windows.Present(PostTest(QuestionType::TrueFalse, true)));
    QuestionForm* window = t.Open();
    Response(*window, QuestionResponse::Skip)->click();
    auto* shown = Child<QLabel>(*window, QStringLiteral("Result"));
    const ColourPair& pair = ProgramColours::SkippedDark;
    QCOMPARE(shown->palette().color(QPalette::WindowText),
             QColor(pair.text.red, pair.text.green, pair.text.blue));
    QCOMPARE(shown->palette().color(QPalette::Window),
             QColor(pair.background.red, pair.background.green, pair.background.blue));
    QApplication::setPalette(before);
}

void TestQuestionWindows::unknownTypeIsNotPresented()
{
    Windows t;
    QVERIFY(!t.windows.Present(Question(4)));
    QVERIFY(!t.windows.IsUp());
    QVERIFY(!t.Open());
}

void TestQuestionWindows::windowOpensBesideTheBar()
{
    Windows t;
    t.services.globals.SavedBarWidth = 3000;
    QVERIFY(t.windows.Present(Question(QuestionType::TrueFalse)));
    QuestionForm* window = t.Open();
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const QuestionPlacement placement =
        QuestionWindowPlacement(screen.width() * 15, screen.height() * 15, 3000,
                                window->width() * 15, window->height() * 15);
    QCOMPARE(window->pos(), QPoint(placement.left / 15, placement.top / 15));
    QVERIFY(window->x() < (screen.width() - window->width()) / 2); // left of the centre
}

void TestQuestionWindows::snapshotShowsTheOpenWindow()
{
    Windows t;
    QVERIFY(t.windows.Snapshot().isNull());
    QVERIFY(t.windows.Present(Question(QuestionType::MultipleChoice)));
    const QImage picture = t.windows.Snapshot();
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.size() / picture.devicePixelRatio(), t.Open()->size());
}

QTEST_MAIN(TestQuestionWindows)
#include "tst_QuestionWindows.moc"

#include "RequestStyles.h"
#include "TestServices.h"
#include "tutor/RequestBoxRules.h"

#include <QTest>

// The request box and the notice through the Dialogs door: buttons of every style, the title,
// the one-box-at-a-time rule and the line-break warning.
class TestRequestBox : public QObject
{
    Q_OBJECT

private slots:
    void buttonsOfEveryStyle_data();
    void buttonsOfEveryStyle();
    void everyButtonAnswersItsCode_data();
    void everyButtonAnswersItsCode();
    void deleteLeaveGivesDeleteOrLeave();
    void yesNoWithSecondDefault();
    void titleIsTheProgramTitleUnlessGiven();
    void nestedRequestGoesToTheSystemMessageBox();
    void lineBreakIsReportedOnceAndStillShown();
    void lineBreakInDebugModeComesBeforeTheBox();
    void noticeIsAnOkRequest();
    void codeWithoutCaptionIsReported();
    void buttonsAreCentredBelowTheText();
};

void TestRequestBox::buttonsOfEveryStyle_data()
{
    AddRequestStyleRows();
}

void TestRequestBox::buttonsOfEveryStyle()
{
    QFETCH(int, style);
    QFETCH(QStringList, captions);
    QFETCH(QList<int>, codes);
    QFETCH(QString, defaultCaption);
    TestServices t;
    const QList<RequestButton> buttons = RequestButtons(style);
    QStringList shown;
    QList<int> given;
    for (const RequestButton& button : buttons) {
        shown.append(button.caption);
        given.append(button.code);
    }
    QCOMPARE(shown, captions);
    QCOMPARE(given, codes);
    QCOMPARE(buttons.at(RequestDefaultButton(style, buttons.size())).caption, defaultCaption);
    QVERIFY(t.LogText().isEmpty());
}

void TestRequestBox::everyButtonAnswersItsCode_data()
{
    AddRequestStyleRows();
}

void TestRequestBox::everyButtonAnswersItsCode()
{
    QFETCH(int, style);
    QFETCH(QList<int>, codes);
    for (const int code : codes) {
        TestServices t;
        if (codes.size() > 1)
            t.dialogs.Answer(code);
        QCOMPARE(t.dialogs.RequestBox(QStringLiteral("Go?"), style), code);
        QCOMPARE(
            t.dialogs.TakeTranscript(),
            QStringList{QStringLiteral("Request|Korilo Workshop|Go?|") + QString::number(style)});
        QVERIFY(!t.globals.RequestBoxOpen);
    }
}

void TestRequestBox::deleteLeaveGivesDeleteOrLeave()
{
    TestServices t;
    t.dialogs.Answer(MsgBox::Delete);
    t.dialogs.Answer(MsgBox::Leave);
    t.dialogs.Answer(MsgBox::Cancel); // closed with the window's close box
    QCOMPARE(t.dialogs.RequestBox(QStringLiteral("Files?"), MsgBox::DeleteLeave), 9);
    QCOMPARE(t.dialogs.RequestBox(QStringLiteral("Files?"), MsgBox::DeleteLeave), 10);
    QCOMPARE(t.dialogs.RequestBox(QStringLiteral("Files?"), MsgBox::DeleteLeave), 2);
}

void TestRequestBox::yesNoWithSecondDefault()
{
    TestServices t;
    const int style = MsgBox::YesNo + MsgBox::DefaultButton2;
    const QList<RequestButton> buttons = RequestButtons(style);
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(buttons.at(0).caption, QStringLiteral("&Yes"));
    QCOMPARE(buttons.at(1).caption, QStringLiteral("&No"));
    QCOMPARE(RequestDefaultButton(style, buttons.size()), 1);
    t.dialogs.Answer(MsgBox::No);
    QCOMPARE(t.dialogs.RequestBox(QStringLiteral("Sure?"), style), MsgBox::No);
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList{QStringLiteral("Request|Korilo Workshop|Sure?|260")});
}

void TestRequestBox::titleIsTheProgramTitleUnlessGiven()
{
    TestServices t;
    t.dialogs.RequestBox(QStringLiteral("a"), MsgBox::OkOnly);
    t.dialogs.RequestBox(QStringLiteral("b"), MsgBox::OkOnly, 7, QStringLiteral("Own Title"));
    t.dialogs.RequestBox(QStringLiteral("c"), MsgBox::OkOnly, std::nullopt, QString());
    QCOMPARE(t.dialogs.TakeTranscript(), QStringList({QStringLiteral("Request|Korilo Workshop|a|0"),
                                                      QStringLiteral("Request|Own Title|b|0"),
                                                      QStringLiteral("Request||c|0")}));
}

void TestRequestBox::nestedRequestGoesToTheSystemMessageBox()
{
    TestServices t;
    int inner = 0;
    bool markedOpen = false;
    t.dialogs.AnswerWith([&] {
        markedOpen = t.globals.RequestBoxOpen;
        inner = t.dialogs.RequestBox(QStringLiteral("Inner?"), MsgBox::DeleteLeave, std::nullopt,
                                     QStringLiteral("Inner"));
        return MsgBox::Yes;
    });
    t.dialogs.Answer(MsgBox::Leave);
    QCOMPARE(t.dialogs.RequestBox(QStringLiteral("Outer?"), MsgBox::YesNo), MsgBox::Yes);
    QVERIFY(markedOpen);
    QCOMPARE(inner, MsgBox::Leave);
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList({QStringLiteral("Request|Korilo Workshop|Outer?|4"),
                          QStringLiteral("Question|Inner|Inner?|9")}));
    QVERIFY(!t.globals.RequestBoxOpen);
    // Once the outer box is gone, the next request gets the window again.
    t.dialogs.ShowNotice(QStringLiteral("After"));
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList{QStringLiteral("Request|Korilo Workshop|After|0")});
}

void TestRequestBox::lineBreakIsReportedOnceAndStillShown()
{
    TestServices t;
    const QString prompt = QStringLiteral("First line") + t.globals.NL + QStringLiteral("second");
    t.dialogs.Answer(MsgBox::Ok);
    QCOMPARE(t.dialogs.RequestBox(prompt, MsgBox::OkCancel), MsgBox::Ok);
    QCOMPARE(t.dialogs.TakeTranscript(), QStringList{QStringLiteral("Request|Korilo Workshop|") +
                                                     prompt + QStringLiteral("|1")});
    QCOMPARE(t.LogLines(), QStringList{QStringLiteral("[12/16/26 09:30 AM] DEBUG MESSAGE - "
                                                      "Message text contains CR chars.")});
}

void TestRequestBox::lineBreakInDebugModeComesBeforeTheBox()
{
    TestServices t;
    t.globals.DebugModeOn = true;
    t.dialogs.ShowNotice(QStringLiteral("a\rb"));
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList({QStringLiteral("Debug|Debug Message|Message text contains CR chars."),
                          QStringLiteral("Request|Korilo Workshop|a\rb|0")}));
}

void TestRequestBox::noticeIsAnOkRequest()
{
    TestServices t;
    t.dialogs.ShowNotice(QStringLiteral("Launch /srv/app and open it."));
    t.dialogs.ShowNotice(QStringLiteral("Done."), 1, QStringLiteral("Lab"));
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList({QStringLiteral("Request|Korilo Workshop|Launch /srv/app and open it.|0"),
                          QStringLiteral("Request|Lab|Done.|0")}));
    QVERIFY(t.LogText().isEmpty());
}

void TestRequestBox::codeWithoutCaptionIsReported()
{
    TestServices t;
    const QList<RequestButton> buttons = RequestButtonsFor({MsgBox::Yes, 42, MsgBox::No});
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(buttons.at(1).caption, QStringLiteral("&No"));
    QCOMPARE(t.LogLines(), QStringList{QStringLiteral("[12/16/26 09:30 AM] DEBUG MESSAGE - "
                                                      "Unknown button type: 1")});
}

void TestRequestBox::buttonsAreCentredBelowTheText()
{
    // The window's design: 344 wide, text at 8 with 8 below it, 92 x 25 buttons 12 apart.
    const RequestDesign design{344, 8, 8, QSize(92, 25), 12};
    const RequestGeometry three = RequestBoxGeometry(design, 17, 3);
    QCOMPARE(three.buttonsTop, 33);
    QCOMPARE(three.buttonLefts, QList<int>({22, 126, 230}));
    QCOMPARE(three.innerHeight, 66);
    const RequestGeometry one = RequestBoxGeometry(design, 50, 1);
    QCOMPARE(one.buttonsTop, 66);
    QCOMPARE(one.buttonLefts, QList<int>{126});
    QCOMPARE(one.innerHeight, 99);
    QCOMPARE(RequestBoxGeometry(design, 17, 2).buttonLefts, QList<int>({74, 178}));
}

QTEST_GUILESS_MAIN(TestRequestBox)
#include "tst_RequestBox.moc"

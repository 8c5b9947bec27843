#include "RequestStyles.h"
#include "TestServices.h"
#include "app/QtDialogs.h"
#include "common/ErrorNumbers.h"
#include "common/ProgressBox.h"
#include "tutor/DBLabCheck.h"
#include "tutor/DBProgress.h"
#include "tutor/DBRequest.h"
#include "tutor/RequestBoxRules.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

namespace {

QList<QPushButton*> ShownButtons(const QWidget& dialog)
{
    QList<QPushButton*> shown;
    for (const char* name : {"Button0", "Button1", "Button2"}) {
        auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
        if (!button->isHidden())
            shown.append(button);
    }
    return shown;
}

// Runs act on the active modal window as soon as there is one that act accepts; the nested
// event loop of the dialog under test keeps the timer going.
void WhenModal(std::function<bool(QWidget*)> act)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && act(modal))
            timer->deleteLater();
    });
    timer->start();
}

QPushButton* ButtonCaptioned(QWidget* window, const QString& caption)
{
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->text() == caption && button->isVisible())
            return button;
    }
    return nullptr;
}

// The real windows with a fake clock, a fresh program state and a private error log.
struct QtServices
{
    QtServices()
    {
        globals.ProgramTitle = QStringLiteral("Korilo Workshop");
        globals.ErrorLogPath = dir.filePath(QStringLiteral("KoErrors.txt"));
    }
    QString LogText() const
    {
        QFile file(globals.ErrorLogPath);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir dir;
    Globals globals;
    QtDialogs dialogs;
    FakeClock clock;
    Services services{globals, dialogs, clock};
};

} // namespace

// The request and progress windows on the offscreen platform, and the Qt file dialog.
class TestDialogForms : public QObject
{
    Q_OBJECT

private slots:
    void requestShowsTheStyleButtons_data();
    void requestShowsTheStyleButtons();
    void requestButtonsGiveTheirCodes_data();
    void requestButtonsGiveTheirCodes();
    void requestClosedOtherwiseGivesCancel();
    void requestGrowsWithItsText();
    void requestBoxRunsTheWindowAndFallsBackWhenNested();
    void progressWindowShowsTheBox();
    void progressBoxComesAndGoes();
    void fileDialogOpensAFile();
    void fileDialogCancelIsNoError();
    void missingSaveFolder_data();
    void missingSaveFolder();
    void saveDialogRefusesAMissingDirectory();
    void fileDialogRefusesAnUnknownAction();
    void labCheckListsEveryCheck();
    void labCheckGivesTheChoice_data();
    void labCheckGivesTheChoice();
};

namespace {

QList<LabCheckResult> TwoResults()
{
    LabCheck contains;
    contains.kind = LabCheck::Kind::Contains;
    contains.File = QStringLiteral("list.txt");
    contains.Text = QStringLiteral("coffee");
    contains.Hint = QStringLiteral("Add coffee.");
    LabCheck same;
    same.File = QStringLiteral("list.txt");
    return {{contains, {false, QStringLiteral("list.txt does not contain \"coffee\"")}},
            {same, {true, QStringLiteral("list.txt is the same as the answer")}}};
}

} // namespace

void TestDialogForms::labCheckListsEveryCheck()
{
    TestServices t;
    DBLabCheck window(QStringLiteral("Correct a list"), TwoResults());
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("Lab Check"));
    QTreeWidget* list = window.List();
    QCOMPARE(list->topLevelItemCount(), 2);
    const QStringList first{list->topLevelItem(0)->text(0), list->topLevelItem(0)->text(1),
                            list->topLevelItem(0)->text(2)};
    QCOMPARE(first, (QStringList{QStringLiteral("list.txt contains \"coffee\""),
                                 QStringLiteral("failed"), QStringLiteral("Add coffee.")}));
    const QStringList second{list->topLevelItem(1)->text(0), list->topLevelItem(1)->text(1),
                             list->topLevelItem(1)->text(2)};
    QCOMPARE(second, (QStringList{QStringLiteral("list.txt is the same as the answer"),
                                  QStringLiteral("passed"),
                                  QStringLiteral("list.txt is the same as the answer")}));
    QVERIFY(window.Button(LabCheckChoice::BackToLab)->isDefault());
}

void TestDialogForms::labCheckGivesTheChoice_data()
{
    QTest::addColumn<int>("button"); // -1: the window is closed instead
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("choice");
    QTest::newRow("back to the lab")
        << int(LabCheckChoice::BackToLab) << QStringLiteral("&Back to the Lab")
        << int(LabCheckChoice::BackToLab);
    QTest::newRow("done anyway") << int(LabCheckChoice::DoneAnyway)
                                 << QStringLiteral("Mark As &Done Anyway")
                                 << int(LabCheckChoice::DoneAnyway);
    QTest::newRow("show the solution")
        << int(LabCheckChoice::ShowSolution) << QStringLiteral("Show Lab &Solution")
        << int(LabCheckChoice::ShowSolution);
    QTest::newRow("closed: back to the lab") << -1 << QString() << int(LabCheckChoice::BackToLab);
}

void TestDialogForms::labCheckGivesTheChoice()
{
    QFETCH(int, button);
    QFETCH(QString, caption);
    QFETCH(int, choice);
    TestServices t;
    QtDialogs dialogs;
    // The window is modal: it is answered once it is up.
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<DBLabCheck*>(QApplication::activeModalWidget());
        QVERIFY(window);
        if (button < 0) {
            window->reject();
            return;
        }
        QPushButton* pushed = window->Button(LabCheckChoice(button));
        QCOMPARE(pushed->text(), caption);
        pushed->click();
    });
    QCOMPARE(int(dialogs.LabCheck(QStringLiteral("Correct a list"), TwoResults())), choice);
}

void TestDialogForms::requestShowsTheStyleButtons_data()
{
    AddRequestStyleRows();
}

void TestDialogForms::requestShowsTheStyleButtons()
{
    QFETCH(int, style);
    QFETCH(QStringList, captions);
    QFETCH(QString, defaultCaption);
    TestServices t;
    DBRequest request(QStringLiteral("Title"), QStringLiteral("Prompt"), style);
    request.show();
    QVERIFY(QTest::qWaitForWindowExposed(&request));
    QCOMPARE(request.windowTitle(), QStringLiteral("Title"));
    QCOMPARE(request.width(), 344);
    const QList<QPushButton*> shown = ShownButtons(request);
    QStringList texts;
    for (QPushButton* button : shown)
        texts.append(button->text());
    QCOMPARE(texts, captions);
    // One centred row, 12 apart.
    const int n = int(shown.size());
    QCOMPARE(shown.first()->x(), (344 - n * 92 - (n - 1) * 12) / 2);
    for (int i = 1; i < n; ++i) {
        QCOMPARE(shown.at(i)->y(), shown.first()->y());
        QCOMPARE(shown.at(i)->x(), shown.at(i - 1)->x() + 92 + 12);
    }
    QPushButton* defaultButton = ButtonCaptioned(&request, defaultCaption);
    QVERIFY(defaultButton->isDefault());
    QCOMPARE(QApplication::focusWidget(), defaultButton);
    for (QPushButton* button : shown)
        QCOMPARE(button->isDefault(), button == defaultButton);
    QVERIFY(t.LogText().isEmpty());
}

void TestDialogForms::requestButtonsGiveTheirCodes_data()
{
    AddRequestStyleRows();
}

void TestDialogForms::requestButtonsGiveTheirCodes()
{
    QFETCH(int, style);
    QFETCH(QList<int>, codes);
    TestServices t;
    for (qsizetype i = 0; i < codes.size(); ++i) {
        DBRequest request(QString(), QStringLiteral("Prompt"), style);
        request.show();
        QTest::mouseClick(ShownButtons(request).at(i), Qt::LeftButton);
        QCOMPARE(request.Result(), codes.at(i));
        QVERIFY(!request.isVisible());
    }
    // Enter presses the default button.
    DBRequest request(QString(), QStringLiteral("Prompt"), style);
    request.show();
    QVERIFY(QTest::qWaitForWindowExposed(&request));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(request.Result(), codes.at(RequestDefaultButton(style, codes.size())));
}

void TestDialogForms::requestClosedOtherwiseGivesCancel()
{
    TestServices t;
    DBRequest closed(QString(), QStringLiteral("Delete?"), MsgBox::DeleteLeave);
    closed.show();
    QVERIFY(closed.close());
    QCOMPARE(closed.Result(), MsgBox::Cancel);
    DBRequest escaped(QString(), QStringLiteral("Delete?"), MsgBox::DeleteLeave);
    escaped.show();
    QVERIFY(QTest::qWaitForWindowExposed(&escaped));
    QTest::keyClick(&escaped, Qt::Key_Escape);
    QCOMPARE(escaped.Result(), MsgBox::Cancel);
}

void TestDialogForms::requestGrowsWithItsText()
{
    TestServices t;
    DBRequest shortOne(QString(), QStringLiteral("One line."), MsgBox::OkOnly);
    const QString longText = QStringLiteral("A rather long prompt that has to wrap. ").repeated(8) +
                             QStringLiteral("\r\nAnd a line of its own.");
    DBRequest longOne(QString(), longText, MsgBox::OkOnly);
    auto* label = longOne.findChild<QLabel*>(QStringLiteral("Request"));
    QCOMPARE(label->text(),
             QString(longText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QCOMPARE(label->geometry().topLeft(), QPoint(8, 8));
    QVERIFY(label->height() > 3 * shortOne.findChild<QLabel*>(QStringLiteral("Request"))->height());
    QPushButton* ok = ShownButtons(longOne).first();
    // 8 below the text, 8 below the buttons.
    QCOMPARE(ok->y(), label->geometry().bottom() + 1 + 8);
    QCOMPARE(longOne.height(), ok->geometry().bottom() + 1 + 8);
    QVERIFY(longOne.height() > shortOne.height());
}

void TestDialogForms::requestBoxRunsTheWindowAndFallsBackWhenNested()
{
    QtServices q;
    int inner = 0;
    bool nestedAsked = false;
    bool markedWhileUp = false;
    bool systemBoxHasOwnCaptions = false;
    WhenModal([&](QWidget* modal) {
        if (!qobject_cast<DBRequest*>(modal) || nestedAsked)
            return false;
        nestedAsked = true;
        markedWhileUp = q.globals.RequestBoxOpen && q.globals.ModalDialogUp;
        WhenModal([&](QWidget* box) {
            auto* message = qobject_cast<QMessageBox*>(box);
            if (!message)
                return false;
            systemBoxHasOwnCaptions = ButtonCaptioned(message, QStringLiteral("&Delete"));
            ButtonCaptioned(message, QStringLiteral("&Leave"))->click();
            return true;
        });
        inner = q.dialogs.RequestBox(QStringLiteral("Inner?"), MsgBox::DeleteLeave);
        ButtonCaptioned(modal, QStringLiteral("&No"))->click();
        return true;
    });
    QCOMPARE(q.dialogs.RequestBox(QStringLiteral("Outer?"), MsgBox::YesNo, std::nullopt,
                                  QStringLiteral("Question")),
             MsgBox::No);
    QVERIFY(markedWhileUp);
    QVERIFY(systemBoxHasOwnCaptions);
    QCOMPARE(inner, MsgBox::Leave);
    QVERIFY(!q.globals.RequestBoxOpen);
    QVERIFY(!q.globals.ModalDialogUp);
}

void TestDialogForms::progressWindowShowsTheBox()
{
    ProgressBox box;
    box.Open(QStringLiteral("Opening Course"));
    box.Step(QStringLiteral("Reading the course"), 42);
    DBProgress window;
    QCOMPARE(window.size(), QSize(330, 77));
    window.Render(box);
    QVERIFY(window.isVisible());
    QCOMPARE(window.windowTitle(), QStringLiteral("Opening Course"));
    auto* task = window.findChild<QLabel*>(QStringLiteral("Task"));
    QCOMPARE(task->text(), QStringLiteral("Reading the course"));
    QVERIFY(task->font().bold());
    QCOMPARE(window.findChild<QProgressBar*>(QStringLiteral("Progress"))->value(), 42);
    QVERIFY(window.windowFlags().testFlag(Qt::Tool));
    QVERIFY(!window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

void TestDialogForms::progressBoxComesAndGoes()
{
    QtServices q;
    q.dialogs.ProgressOpen(QString());
    auto progressWindow = [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<DBProgress*>(widget))
                return window;
        }
        return static_cast<DBProgress*>(nullptr);
    };
    QVERIFY(progressWindow() && progressWindow()->isVisible());
    QCOMPARE(progressWindow()->windowTitle(), QStringLiteral("Progress"));
    q.dialogs.ProgressStep(QStringLiteral("Copying"), 70);
    q.dialogs.ProgressStep(QStringLiteral("Still copying"), 20);
    auto* bar = progressWindow()->findChild<QProgressBar*>(QStringLiteral("Progress"));
    QCOMPARE(bar->value(), 70);
    q.dialogs.ProgressClose(QStringLiteral("Done"), 2500);
    QCOMPARE(q.clock.TotalSlept(), qint64(2500));
    QCOMPARE(progressWindow(), nullptr);
    QVERIFY(!q.globals.ProgressBoxUp);
}

void TestDialogForms::fileDialogOpensAFile()
{
    QtServices q;
    QDir(q.dir.path()).mkdir(QStringLiteral("course"));
    const QString course = q.dir.filePath(QStringLiteral("course"));
    QFile(course + QStringLiteral("/Basics.syl")).open(QIODevice::WriteOnly);
    QStringList seen;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return false;
        seen << dialog->windowTitle() << dialog->nameFilters() << dialog->selectedNameFilter()
             << dialog->directory().absolutePath()
             << QString::number(dialog->fileMode() == QFileDialog::ExistingFile);
        dialog->selectFile(QStringLiteral("Basics.syl"));
        static_cast<QDialog*>(dialog)->accept();
        return true;
    });
    QString file = QStringLiteral(".syl");
    QString dir = course;
    QVERIFY(q.dialogs.OpenFileDialog(
        QStringLiteral("Import Syllabus"),
        QStringLiteral("All Files (*.*)|*.*|Korilo Syllabus (*.syl)|*.syl"), 2, file, dir));
    QCOMPARE(seen,
             QStringList({QStringLiteral("Import Syllabus"), QStringLiteral("All Files (*)"),
                          QStringLiteral("Korilo Syllabus (*.syl)"),
                          QStringLiteral("Korilo Syllabus (*.syl)"), course, QStringLiteral("1")}));
    QCOMPARE(file, course + QStringLiteral("/Basics.syl"));
    QCOMPARE(dir, course);
    QVERIFY(!q.globals.ModalDialogUp);
}

void TestDialogForms::fileDialogCancelIsNoError()
{
    QtServices q;
    WhenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog)
            dialog->reject();
        return dialog != nullptr;
    });
    QString file = QStringLiteral("Basics.syl");
    QString dir = q.dir.path();
    QVERIFY(!q.dialogs.SaveFileDialog(QStringLiteral("Export Syllabus"), QString(), 1, file, dir));
    QCOMPARE(file, QStringLiteral("Basics.syl"));
    QCOMPARE(dir, q.dir.path());
    QVERIFY(q.LogText().isEmpty());
}

void TestDialogForms::missingSaveFolder_data()
{
    QTest::addColumn<QString>("chosen"); // below a fresh directory
    QTest::addColumn<QString>("missing");

    QTest::newRow("file in the directory") << QStringLiteral("Basics.syl") << QString();
    QTest::newRow("the directory itself") << QString() << QString();
    QTest::newRow("file in a missing folder")
        << QStringLiteral("missing/Basics.syl") << QStringLiteral("missing");
    QTest::newRow("two levels missing")
        << QStringLiteral("a/b/Basics.syl") << QStringLiteral("a/b");
}

void TestDialogForms::missingSaveFolder()
{
    QFETCH(QString, chosen);
    QFETCH(QString, missing);
    QTemporaryDir dir;
    const QString expected = missing.isEmpty() ? QString() : dir.filePath(missing);
    QCOMPARE(MissingSaveFolder(dir.filePath(chosen)), expected);
}

void TestDialogForms::saveDialogRefusesAMissingDirectory()
{
    QtServices q;
    bool warned = false;
    bool stayedOpen = false;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // The file name box answers for the choice only once the dialog has the focus; until
        // then the dialog's own model may still rewrite it.
        if (!dialog || !dialog->isActiveWindow())
            return false;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name || !name->hasFocus())
            return false;
        WhenModal([&](QWidget* box) {
            auto* message = qobject_cast<QMessageBox*>(box);
            if (!message)
                return false;
            warned = true;
            message->accept();
            return true;
        });
        name->setText(q.dir.filePath(QStringLiteral("missing/Basics.syl")));
        static_cast<QDialog*>(dialog)->accept();
        // Still open after the warning: the user can pick another place.
        stayedOpen = dialog->isVisible();
        name->setText(q.dir.filePath(QStringLiteral("Basics.syl")));
        static_cast<QDialog*>(dialog)->accept();
        return true;
    });
    QString file = QStringLiteral("Basics.syl");
    QString dir = q.dir.path();
    QVERIFY(q.dialogs.SaveFileDialog(QStringLiteral("Export Syllabus"), QString(), 1, file, dir));
    QVERIFY(warned);
    QVERIFY(stayedOpen);
    QCOMPARE(file, q.dir.filePath(QStringLiteral("Basics.syl")));
}

void TestDialogForms::fileDialogRefusesAnUnknownAction()
{
    QtServices q;
    QString file;
    QString dir;
    QVERIFY(!q.dialogs.FileDialog(3, QStringLiteral("Colour"), QString(), 1, file, dir));
    QVERIFY(q.LogText().contains(QStringLiteral("DEBUG ERROR - Error 5: ")));
    QVERIFY(q.LogText().contains(QStringLiteral("(File dialog action 3)")));
}

QTEST_MAIN(TestDialogForms)
#include "tst_DialogForms.moc"

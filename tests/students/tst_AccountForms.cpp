#include "SignInFixture.h"
#include "app/QtDialogs.h"
#include "session/Session.h"
#include "students/DBAsk.h"
#include "students/DBEditStudent.h"
#include "students/DBLoginStudent.h"
#include "students/DBNewPassword.h"
#include "students/DBNewStudent.h"
#include "students/DBRoster.h"
#include "students/DBStartupLoginStudent.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

namespace {

template <typename T> T* Child(QWidget& form, const char* name)
{
    T* child = form.findChild<T*>(QString::fromLatin1(name));
    if (!child)
        qFatal("no control %s", name);
    return child;
}

bool IsDefault(QWidget& form, const char* name)
{
    return Child<QPushButton>(form, name)->isDefault();
}

QChar MaskOf(QLineEdit& box)
{
    return QChar(box.style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, &box));
}

void ShowActive(QWidget& form)
{
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCoreApplication::processEvents();
}

// What the program-wide dialog values were while a window was up.
struct WhileUp
{
    bool modalDialogUp = false;
    int dialogResult = -1;
    QString title;
};

// Once the next modal window is up, notes the dialog values and presses its button.
void PressWhenUp(const char* button, WhileUp& seen)
{
    QTimer::singleShot(0, [button, &seen] {
        QWidget* window = QApplication::activeModalWidget();
        QVERIFY(window);
        seen = {appGlobals().ModalDialogUp, appGlobals().DialogResult, window->windowTitle()};
        QTest::mouseClick(Child<QPushButton>(*window, button), Qt::LeftButton);
    });
}

enum class Window { Roster, NewStudent, EditStudent, NewPassword, Login, StartupLogin };

// Shows one account window through the real dialogs; gives whether it was closed with OK and
// what it handed back.
bool Run(Window window, QString& handedBack)
{
    QtDialogs dialogs;
    QString name = QStringLiteral("Ann Lee");
    QString first = QStringLiteral("Ann");
    QString dir = QStringLiteral("/data/ann");
    QString password;
    bool overwrite = false;
    handedBack = QStringLiteral("ann");
    switch (window) {
    case Window::Roster:
        dialogs.Roster();
        return true;
    case Window::NewStudent:
        return dialogs.NewStudent(QString(), true, handedBack, name, first, dir, overwrite);
    case Window::EditStudent:
        if (!dialogs.EditStudent(handedBack, name, first, dir))
            return false;
        handedBack = name + QLatin1Char('|') + dir;
        return true;
    case Window::NewPassword:
        return dialogs.NewPassword(handedBack);
    case Window::Login:
        return dialogs.Login(false, handedBack, password);
    case Window::StartupLogin:
        return dialogs.Login(true, handedBack, password);
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Window)

// The account windows on the offscreen platform: sizes from their twip layouts, captions,
// default buttons, masks, limits and focus rules.
class TestAccountForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rosterListsStudents();
    void newStudentWithAndWithoutWelcome();
    void newStudentHelpAndRefusal();
    void editStudentShowsTheValues();
    void newPasswordClearsBothBoxesWhenRefused();
    void loginLooksAndFocusRule();
    void askMasksPasswords();
    void windowsAreModalDialogsThatRestoreTheDialogValues_data();
    void windowsAreModalDialogsThatRestoreTheDialogValues();
};

// The forms were designed for a font about as wide as DejaVu Sans at 6.5 points; in it every
// text fits the designed places, which these cases check exactly. Growing for wider fonts is
// checked by tst_WholeTexts.
void TestAccountForms::initTestCase()
{
    QFont designed = QApplication::font();
    designed.setPointSizeF(6.5);
    QApplication::setFont(designed);
}

void TestAccountForms::rosterListsStudents()
{
    TestServices t;
    SignInFixture f(t);
    f.Register(QStringLiteral("ann"), QStringLiteral("Ann Lee"), f.StudentsRoot());
    DBRoster roster(appSession());
    QCOMPARE(roster.windowTitle(), QStringLiteral("Student Roster"));
    QCOMPARE(roster.size(), QSize(338, 182)); // 5070 x 2730 twips
    QVERIFY(IsDefault(roster, "Done"));
    auto* list = Child<QListWidget>(roster, "Students");
    QCOMPARE(list->geometry(), QRect(8, 25, 217, 147));
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(Child<QPushButton>(roster, "Delete")->geometry(), QRect(237, 147, 92, 25));
}

void TestAccountForms::newStudentWithAndWithoutWelcome()
{
    TestServices t;
    t.globals.DefStudentPath = QStringLiteral("/home/k");
    t.globals.StartupCourseID = QStringLiteral("LINUX");
    DBNewStudent welcome(QStringLiteral("ann"), true);
    QCOMPARE(welcome.windowTitle(), QStringLiteral("New Student"));
    QCOMPARE(welcome.size(), QSize(430, 277)); // 6450 x 4155 twips
    QVERIFY(IsDefault(welcome, "OK"));
    QCOMPARE(Child<QWidget>(welcome, "Fields")->pos(), QPoint(8, 104));
    QCOMPARE(Child<QLineEdit>(welcome, "Login0")->text(), QStringLiteral("ann"));
    QCOMPARE(Child<QLineEdit>(welcome, "Login3")->text(), QStringLiteral("/home/k/ann/LINUX"));
    QCOMPARE(Child<QLineEdit>(welcome, "Login2")->maxLength(), 8);
    QVERIFY(Child<QLabel>(welcome, "Info")->text().startsWith(QStringLiteral("Your student ID")));
    DBNewStudent plain(QString(), false);
    QVERIFY(Child<QWidget>(plain, "Welcome")->isHidden());
    QCOMPARE(Child<QWidget>(plain, "Fields")->pos(), QPoint(8, 9));
    QCOMPARE(plain.height(), 277 - (258 - 117));
}

void TestAccountForms::newStudentHelpAndRefusal()
{
    TestServices t;
    DBNewStudent form(QString(), true);
    ShowActive(form);
    auto* name = Child<QLineEdit>(form, "Login0");
    auto* id = Child<QLineEdit>(form, "Login2");
    QTRY_COMPARE(QApplication::focusWidget(), name);
    QVERIFY(Child<QLabel>(form, "HelpText")->text().startsWith(QStringLiteral("First and last")));
    QTest::keyClicks(name, QStringLiteral("Ann Lee"));
    id->setFocus(Qt::TabFocusReason);
    QCOMPARE(id->text(), QStringLiteral("Ann"));
    QVERIFY(Child<QLabel>(form, "HelpText")->text().startsWith(QStringLiteral("Your unique")));
    id->clear();
    QTest::mouseClick(Child<QPushButton>(form, "OK"), Qt::LeftButton);
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList({QStringLiteral("Message|Korilo Workshop|You must specify a student "
                                         "ID.")}));
    QTRY_COMPARE(QApplication::focusWidget(), id);
    QVERIFY(form.isVisible());
}

void TestAccountForms::editStudentShowsTheValues()
{
    TestServices t;
    DBEditStudent form(appSession(), QStringLiteral("ann"), QStringLiteral("Ann Lee"),
                       QStringLiteral("Ann"), QStringLiteral("/data/ann"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Student Info"));
    QCOMPARE(form.size(), QSize(433, 123)); // 6495 x 1845 twips
    QVERIFY(IsDefault(form, "OK"));
    QCOMPARE(Child<QLabel>(form, "StudentID")->text(), QStringLiteral("ann"));
    QCOMPARE(Child<QLineEdit>(form, "Directory")->text(), QStringLiteral("/data/ann"));
    QCOMPARE(Child<QPushButton>(form, "Browse")->geometry(), QRect(301, 92, 20, 20));
    // The ID is shown, not edited: its caption has no access key, so no "&" to show literally.
    for (QLabel* label : form.findChildren<QLabel*>()) {
        if (!label->buddy())
            QVERIFY2(!label->text().contains(QLatin1Char('&')), qPrintable(label->text()));
    }
    QVERIFY(Child<QPushButton>(form, "SetPassword")->isEnabled()); // ann's journal holds hers
    QTest::mouseClick(Child<QPushButton>(form, "OK"), Qt::LeftButton);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(form.Entry().FullName, QStringLiteral("Ann Lee"));
}

void TestAccountForms::newPasswordClearsBothBoxesWhenRefused()
{
    TestServices t;
    DBNewPassword form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Set Password"));
    QCOMPARE(form.size(), QSize(357, 93)); // 5355 x 1395 twips
    QVERIFY(IsDefault(form, "OK"));
    auto* first = Child<QLineEdit>(form, "Password");
    auto* second = Child<QLineEdit>(form, "RetypePassword");
    QCOMPARE(first->maxLength(), 10);
    QCOMPARE(first->echoMode(), QLineEdit::Password);
    QCOMPARE(MaskOf(*second), QLatin1Char('*'));
    ShowActive(form);
    first->setText(QStringLiteral("abc"));
    second->setText(QStringLiteral("abd"));
    QTest::mouseClick(Child<QPushButton>(form, "OK"), Qt::LeftButton);
    QVERIFY(first->text().isEmpty() && second->text().isEmpty());
    QTRY_COMPARE(QApplication::focusWidget(), first);
    t.dialogs.TakeTranscript();
    first->setText(QStringLiteral("ABC1"));
    second->setText(QStringLiteral("abc1"));
    QTest::mouseClick(Child<QPushButton>(form, "OK"), Qt::LeftButton);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(form.ScrambledPassword(), Scrambled(QStringLiteral("ABC1")));
}

void TestAccountForms::loginLooksAndFocusRule()
{
    TestServices t;
    DBLoginStudent login(QStringLiteral("ann"));
    QCOMPARE(login.windowTitle(), QStringLiteral("Login Student"));
    QCOMPARE(login.size(), QSize(314, 87)); // 4710 x 1305 twips
    QVERIFY(IsDefault(login, "OK"));
    QCOMPARE(login.palette().color(QPalette::Window), QColor(192, 192, 192));
    auto* id = Child<QLineEdit>(login, "StudentID");
    auto* password = Child<QLineEdit>(login, "Password");
    QCOMPARE(id->maxLength(), 8);
    QCOMPARE(MaskOf(*password), QLatin1Char('*'));
    ShowActive(login);
    QTRY_COMPARE(QApplication::focusWidget(), password); // the proposed ID is skipped once
    id->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(id->selectedText(), QStringLiteral("ann"));
    password->setText(QStringLiteral("a b"));
    QTest::mouseClick(Child<QPushButton>(login, "OK"), Qt::LeftButton);
    QCOMPARE(login.StudentID(), QStringLiteral("ann"));
    QCOMPARE(login.ScrambledPassword(), QString());
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());

    DBStartupLoginStudent startup{QString()};
    QCOMPARE(startup.windowTitle(), QStringLiteral("Korilo Workshop Login"));
    QCOMPARE(startup.size(), QSize(288, 172)); // 4320 x 2580 twips
    QVERIFY(!(startup.windowFlags() & Qt::WindowSystemMenuHint));
    QVERIFY(!(startup.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(Child<QLabel>(startup, "IDLabel")->text(), QStringLiteral("Student ID"));
    ShowActive(startup);
    QTRY_COMPARE(QApplication::focusWidget(), Child<QLineEdit>(startup, "StudentID"));
}

void TestAccountForms::askMasksPasswords()
{
    TestServices t;
    DBAsk ask(QStringLiteral("Title"), QStringLiteral("Prompt"), 0, true, QString());
    QCOMPARE(MaskOf(*Child<QLineEdit>(ask, "AskValue")), QLatin1Char('*'));
    QCOMPARE(ask.width(), 344); // 5160 twips
    QVERIFY(IsDefault(ask, "OK"));
}

void TestAccountForms::windowsAreModalDialogsThatRestoreTheDialogValues_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("handedBack");
    QTest::newRow("roster") << Window::Roster << QByteArray("Done")
                            << QStringLiteral("Student Roster") << true << QStringLiteral("ann");
    QTest::newRow("new student") << Window::NewStudent << QByteArray("Cancel")
                                 << QStringLiteral("New Student") << false << QStringLiteral("ann");
    QTest::newRow("student info") << Window::EditStudent << QByteArray("OK")
                                  << QStringLiteral("Student Info") << true
                                  << QStringLiteral("Ann Lee|/data/ann");
    QTest::newRow("set password") << Window::NewPassword << QByteArray("Cancel")
                                  << QStringLiteral("Set Password") << false
                                  << QStringLiteral("ann");
    QTest::newRow("login") << Window::Login << QByteArray("OK") << QStringLiteral("Login Student")
                           << true << QStringLiteral("ann");
    QTest::newRow("start-up login")
        << Window::StartupLogin << QByteArray("Cancel") << QStringLiteral("Korilo Workshop Login")
        << false << QStringLiteral("ann");
}

// Each account window is a modal dialog of the program: up, it holds ModalDialogUp and a
// cancelled DialogResult; closed, both are back as they were and its own answer is unchanged.
void TestAccountForms::windowsAreModalDialogsThatRestoreTheDialogValues()
{
    QFETCH(Window, window);
    QFETCH(QByteArray, button);
    TestServices t;
    SignInFixture f(t);
    t.globals.DialogResult = 7;
    WhileUp seen;
    PressWhenUp(button.constData(), seen);
    QString handedBack;
    QTEST(Run(window, handedBack), "ok");
    QTEST(handedBack, "handedBack");
    QTEST(seen.title, "title");
    QVERIFY(seen.modalDialogUp);
    QCOMPARE(seen.dialogResult, 2);
    QVERIFY(!t.globals.ModalDialogUp);
    QCOMPARE(t.globals.DialogResult, 7);
}

QTEST_MAIN(TestAccountForms)
#include "tst_AccountForms.moc"

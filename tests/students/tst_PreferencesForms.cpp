#include "SignInFixture.h"
#include "app/QtDialogs.h"
#include "course/DatabaseAccess.h"
#include "session/SignIn.h"
#include "students/DBPathInfo.h"
#include "students/DBProperties.h"
#include "students/PathInfoEntry.h"
#include "students/PreferencesEntry.h"
#include "students/Student.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

template <typename T> T* Child(QWidget& form, const QString& name)
{
    T* child = form.findChild<T*>(name);
    if (!child)
        qFatal("no control %s", qPrintable(name));
    return child;
}

void ShowActive(QWidget& form)
{
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
}

// The text a control shows, whatever kind it is.
QString CaptionOf(QWidget& control)
{
    if (auto* button = qobject_cast<QAbstractButton*>(&control))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(&control))
        return label->text();
    if (auto* frame = qobject_cast<QGroupBox*>(&control))
        return frame->title();
    return {};
}

// Ann signed in on her own journal, every preference off and a passing score of 70.
class SignedIn
{
public:
    explicit SignedIn(TestServices& services) : f(services)
    {
        dir = f.StudentsRoot() + QStringLiteral("/ann");
        f.Register(QStringLiteral("ann"), QStringLiteral("Ann Lee"), dir);
        f.MakeJournal(dir, QStringLiteral("ann"), QStringLiteral("Ann Lee"));
        std::unique_ptr<Database> database;
        if (OpenDatabase(dir + QStringLiteral("/Journal.mdb"), database))
            ExecuteSQL(*database,
                       "UPDATE Student SET PreTest = 0, Labs = 0, PostTest = 0, Results = 0, "
                       "AutoSave = 0, CleanupLabs = 0, UseBackdrop = 0, VerboseMsgs = 0, "
                       "AutoLaunch = 0, PassingScore = 70");
        QString id = QStringLiteral("ann");
        QString none;
        bool retry = false;
        signedIn = LoginStudent(id, none, retry);
        services.dialogs.TakeTranscript();
    }

    PreferencesEntry Entry() const
    {
        return PreferencesEntry(*appSession().CurrentStudent, appSession(), {});
    }
    // The Student row's "UseBackdrop|VerboseMsgs|AutoLaunch|PassingScore".
    QString Row() const
    {
        std::unique_ptr<Database> database;
        std::unique_ptr<RecordSet> row;
        if (!OpenDatabase(dir + QStringLiteral("/Journal.mdb"), database, true) ||
            !OpenRecords(*database, "Student", row))
            return {};
        return QStringList{QString::number(GetBoolField(*row, QStringLiteral("UseBackdrop"))),
                           QString::number(GetBoolField(*row, QStringLiteral("VerboseMsgs"))),
                           QString::number(GetBoolField(*row, QStringLiteral("AutoLaunch"))),
                           QString::number(GetLongField(*row, QStringLiteral("PassingScore")))}
            .join(QLatin1Char('|'));
    }

    SignInFixture f;
    QString dir;
    bool signedIn = false;
};

// Once the next modal window is up, presses a key in it.
void PressKeyWhenUp(Qt::Key key, QString& title)
{
    QTimer::singleShot(0, [key, &title] {
        QWidget* window = QApplication::activeModalWidget();
        QVERIFY(window);
        title = window->windowTitle();
        QTest::keyClick(window, key);
    });
}

} // namespace

// The preferences and path windows on the offscreen platform: sizes and places from their twip
// layouts, captions with their accelerators, Escape, the score box and what the buttons do.
class TestPreferencesForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void preferencesControls_data();
    void preferencesControls();
    void pathInfoControls_data();
    void pathInfoControls();
    void escapeCancels_data();
    void escapeCancels();
    void scoreBoxKeepsAValueOutOfRange();
    void okAppliesWhatTheWindowShows();
    void buttonsLeadToTheOtherWindows();
    void pathInfoFocusesTheRefusedBox();
};

// The forms were designed for a font about as wide as DejaVu Sans at 6.5 points; in it every
// text fits the designed places, which these cases check exactly. Growing for wider fonts is
// checked by tst_WholeTexts.
void TestPreferencesForms::initTestCase()
{
    QFont designed = QApplication::font();
    designed.setPointSizeF(6.5);
    QApplication::setFont(designed);
}

void TestPreferencesForms::preferencesControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    const QStringList checks = {QStringLiteral("PreTest|Pr&etesting Enabled"),
                                QStringLiteral("Labs|&Labs Enabled"),
                                QStringLiteral("PostTest|P&ost-testing Enabled"),
                                QStringLiteral("Results|Show &Results"),
                                QStringLiteral("AutoSave|&Auto-save Lab Changes"),
                                QStringLiteral("CleanupLabs|&Clean Up Lab Files"),
                                QStringLiteral("UseBackdrop|Use &Backdrop")};
    const int tops[] = {11, 35, 59, 83, 106, 129, 152}; // 165 ... 2280 twips
    for (int k = 0; k < int(checks.size()); ++k) {
        const QString name = checks[k].section(QLatin1Char('|'), 0, 0);
        QTest::newRow(qPrintable(name))
            << name << checks[k].section(QLatin1Char('|'), 1) << QRect(10, tops[k], 145, 19);
    }
    QTest::newRow("score label") << QStringLiteral("PassingScoreLabel")
                                 << QStringLiteral("&Passing Score:") << QRect(9, 178, 78, 17);
    QTest::newRow("score box") << QStringLiteral("PassingScore") << QString()
                               << QRect(88, 175, 33, 19);
    QTest::newRow("multi-user") << QStringLiteral("MultiUser")
                                << QStringLiteral("&Multi-user Support")
                                << QRect(160, 176, 120, 19);
    QTest::newRow("messages") << QStringLiteral("MessagesFrame") << QStringLiteral("Tutor Messages")
                              << QRect(158, 4, 114, 77);
    QTest::newRow("verbose") << QStringLiteral("Verbose") << QStringLiteral("&Verbose")
                             << QRect(11, 24, 95, 19);
    QTest::newRow("terse") << QStringLiteral("Terse") << QStringLiteral("&Terse")
                           << QRect(11, 46, 95, 19);
    QTest::newRow("launching") << QStringLiteral("LaunchFrame") << QStringLiteral("Launching Labs")
                               << QRect(158, 88, 114, 75);
    QTest::newRow("automated") << QStringLiteral("Automated") << QStringLiteral("A&utomated")
                               << QRect(11, 23, 95, 19);
    QTest::newRow("manual") << QStringLiteral("Manual") << QStringLiteral("Ma&nual")
                            << QRect(11, 45, 95, 19);
    QTest::newRow("ok") << QStringLiteral("OK") << QStringLiteral("OK") << QRect(284, 9, 92, 25);
    QTest::newRow("cancel") << QStringLiteral("Cancel") << QStringLiteral("Cancel")
                            << QRect(284, 41, 92, 25);
    QTest::newRow("student info") << QStringLiteral("StudentInfo")
                                  << QStringLiteral("&Student Info...") << QRect(284, 84, 92, 25);
    QTest::newRow("path info") << QStringLiteral("PathInfo") << QStringLiteral("Path &Info...")
                               << QRect(284, 116, 92, 25);
}

void TestPreferencesForms::preferencesControls()
{
    QFETCH(QString, name);
    TestServices t;
    SignedIn s(t);
    QVERIFY(s.signedIn);
    PreferencesEntry entry = s.Entry();
    DBProperties form(entry);
    QCOMPARE(form.windowTitle(), QStringLiteral("Preferences"));
    QCOMPARE(form.size(), QSize(384, 201)); // 5760 x 3015 twips
    QVERIFY(Child<QPushButton>(form, QStringLiteral("OK"))->isDefault());
    QWidget& control = *Child<QWidget>(form, name);
    QTEST(CaptionOf(control), "caption");
    QTEST(control.geometry(), "geometry");
}

void TestPreferencesForms::pathInfoControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("program frame") << QStringLiteral("ProgramFrame")
                                   << QStringLiteral("Korilo Workshop") << QRect(8, 5, 329, 77);
    QTest::newRow("course frame") << QStringLiteral("CourseFrame") << QStringLiteral("Linux Text")
                                  << QRect(8, 88, 329, 76);
    const QStringList labels = {QStringLiteral("&Wave Files:"), QStringLiteral("&Tutorials:"),
                                QStringLiteral("&Lab Files:"), QStringLiteral("&Answers:")};
    for (int box = 0; box < 4; ++box) {
        const int top = box % 2 == 0 ? 20 : 47; // 300 and 705 twips within the frame
        const QString n = QString::number(box);
        QTest::newRow(qPrintable(QStringLiteral("label ") + n))
            << QStringLiteral("DirectoryLabel") + n << labels[box] << QRect(8, top + 2, 62, 17);
        QTest::newRow(qPrintable(QStringLiteral("box ") + n))
            << QStringLiteral("Directory") + n << QString() << QRect(72, top, 229, 20);
        QTest::newRow(qPrintable(QStringLiteral("browse ") + n))
            << QStringLiteral("Browse") + n << QStringLiteral("...") << QRect(301, top, 20, 20);
    }
    QTest::newRow("ok") << QStringLiteral("OK") << QStringLiteral("OK") << QRect(350, 7, 92, 25);
    QTest::newRow("cancel") << QStringLiteral("Cancel") << QStringLiteral("Cancel")
                            << QRect(350, 39, 92, 25);
}

void TestPreferencesForms::pathInfoControls()
{
    QFETCH(QString, name);
    TestServices t;
    SignedIn s(t);
    QVERIFY(s.signedIn);
    t.globals.WavePath = QStringLiteral("/w");
    PathInfoEntry entry(appSession().CurrentCourse.get());
    DBPathInfo form(entry);
    QCOMPARE(form.windowTitle(), QStringLiteral("Path Info"));
    QCOMPARE(form.size(), QSize(450, 174)); // 6750 x 2610 twips
    QVERIFY(Child<QPushButton>(form, QStringLiteral("OK"))->isDefault());
    QCOMPARE(Child<QLineEdit>(form, QStringLiteral("Directory0"))->text(), QStringLiteral("/w"));
    // The four "..." buttons are told apart by what they browse for.
    QStringList browseNames;
    for (int box = 0; box < 4; ++box)
        browseNames << Child<QPushButton>(form, QStringLiteral("Browse") + QString::number(box))
                           ->accessibleName();
    QCOMPARE(browseNames, (QStringList{QStringLiteral("Browse for Wave Files"),
                                       QStringLiteral("Browse for Tutorials"),
                                       QStringLiteral("Browse for Lab Files"),
                                       QStringLiteral("Browse for Answers")}));
    QWidget& control = *Child<QWidget>(form, name);
    QTEST(CaptionOf(control), "caption");
    QTEST(control.geometry(), "geometry");
}

void TestPreferencesForms::escapeCancels_data()
{
    QTest::addColumn<bool>("preferences");
    QTest::addColumn<QString>("title");
    QTest::newRow("preferences") << true << QStringLiteral("Preferences");
    QTest::newRow("path info") << false << QStringLiteral("Path Info");
}

// Escape closes the window as Cancel: nothing is applied and no other window opens (the scripted
// dialogs fail the test if the path window is asked for).
void TestPreferencesForms::escapeCancels()
{
    QFETCH(bool, preferences);
    TestServices t;
    SignedIn s(t);
    QVERIFY(s.signedIn);
    const QString rowBefore = s.Row();
    t.WriteRegistry(QByteArray());
    t.globals.DialogResult = 7;
    QtDialogs dialogs;
    QString title;
    PressKeyWhenUp(Qt::Key_Escape, title);
    if (preferences) {
        PreferencesEntry entry = s.Entry();
        entry.UseBackdrop = true;
        QVERIFY(!dialogs.Preferences(entry));
    } else {
        PathInfoEntry entry(appSession().CurrentCourse.get());
        t.WriteRegistry(QByteArray());
        QVERIFY(!dialogs.PathInfo(entry));
    }
    QTEST(title, "title");
    QCOMPARE(t.globals.DialogResult, 7);
    QCOMPARE(s.Row(), rowBefore);
    QVERIFY(t.RegistryText().isEmpty());
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
}

void TestPreferencesForms::scoreBoxKeepsAValueOutOfRange()
{
    TestServices t;
    SignedIn s(t);
    QVERIFY(s.signedIn);
    PreferencesEntry entry = s.Entry();
    DBProperties form(entry);
    ShowActive(form);
    auto* box = Child<QLineEdit>(form, QStringLiteral("PassingScore"));
    QCOMPARE(box->text(), QStringLiteral("70"));
    box->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), box);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("150"));
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(box->text(), QStringLiteral("150"));
    // OK names the valid range, keeps the window and the box on the value, and stores nothing.
    QTest::mouseClick(Child<QPushButton>(form, QStringLiteral("OK")), Qt::LeftButton);
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList{QStringLiteral("Message|Korilo Workshop|The passing score must be a "
                                        "number from 0 to 100.")});
    QVERIFY(form.isVisible());
    QCOMPARE(box->text(), QStringLiteral("150"));
    QTRY_COMPARE(QApplication::focusWidget(), box);
    QCOMPARE(s.Row(), QStringLiteral("0|0|0|70"));
    box->setText(QStringLiteral("90"));
    QTest::mouseClick(Child<QPushButton>(form, QStringLiteral("OK")), Qt::LeftButton);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(s.Row(), QStringLiteral("0|0|0|90"));
}

void TestPreferencesForms::okAppliesWhatTheWindowShows()
{
    TestServices t;
    SignedIn s(t);
    QVERIFY(s.signedIn);
    QStringList hooks;
    t.globals.SetBackdrop = [&hooks](bool on) {
        hooks.append(QStringLiteral("backdrop|%1").arg(on));
    };
    t.globals.SetAssistantVerbose = [&hooks](bool on) {
        hooks.append(QStringLiteral("verbose|%1").arg(on));
    };
    PreferencesEntry entry = s.Entry();
    DBProperties form(entry);
    ShowActive(form);
    QVERIFY(Child<QRadioButton>(form, QStringLiteral("Terse"))->isChecked());
    QVERIFY(Child<QRadioButton>(form, QStringLiteral("Manual"))->isChecked());
    Child<QCheckBox>(form, QStringLiteral("UseBackdrop"))->click();
    Child<QRadioButton>(form, QStringLiteral("Verbose"))->click();
    Child<QRadioButton>(form, QStringLiteral("Automated"))->click();
    QTest::mouseClick(Child<QPushButton>(form, QStringLiteral("OK")), Qt::LeftButton);
    QVERIFY(form.isHidden());
    QCOMPARE(s.Row(), QStringLiteral("1|1|1|70"));
    QCOMPARE(hooks, QStringList({QStringLiteral("backdrop|1"), QStringLiteral("verbose|1")}));
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
}

void TestPreferencesForms::buttonsLeadToTheOtherWindows()
{
    TestServices t;
    SignedIn s(t);
    QVERIFY(s.signedIn);
    PreferencesEntry entry = s.Entry();
    DBProperties form(entry);
    ShowActive(form);
    t.dialogs.AnswerEditStudent(std::nullopt);
    QTest::mouseClick(Child<QPushButton>(form, QStringLiteral("StudentInfo")), Qt::LeftButton);
    t.dialogs.AnswerPathInfo([](PathInfoEntry&) { return false; });
    QTest::mouseClick(Child<QPushButton>(form, QStringLiteral("PathInfo")), Qt::LeftButton);
    const QStringList transcript = t.dialogs.TakeTranscript();
    QCOMPARE(transcript.size(), 2);
    QCOMPARE(transcript[0], QStringLiteral("EditStudent|ann|Ann Lee||") + s.dir);
    QVERIFY(transcript[1].startsWith(QStringLiteral("PathInfo|Linux Text|")));
    QVERIFY(form.isVisible());
}

void TestPreferencesForms::pathInfoFocusesTheRefusedBox()
{
    TestServices t;
    SignedIn s(t);
    QVERIFY(s.signedIn);
    PathInfoEntry entry(appSession().CurrentCourse.get());
    DBPathInfo form(entry);
    ShowActive(form);
    const QString there = t.Dir();
    for (int box = 0; box < 4; ++box)
        Child<QLineEdit>(form, QStringLiteral("Directory%1").arg(box))->setText(there);
    auto* labs = Child<QLineEdit>(form, QStringLiteral("Directory2"));
    labs->clear();
    QTest::mouseClick(Child<QPushButton>(form, QStringLiteral("OK")), Qt::LeftButton);
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList{
                 QStringLiteral("Message|Korilo Workshop|You must specify a labfiles directory.")});
    QTRY_COMPARE(QApplication::focusWidget(), labs);
    QVERIFY(form.isVisible());
    // "..." puts the chosen directory in its box; OK then stores and closes.
    t.dialogs.AnswerFile(there + QStringLiteral("/About.hlp"));
    QTest::mouseClick(Child<QPushButton>(form, QStringLiteral("Browse2")), Qt::LeftButton);
    t.dialogs.TakeTranscript();
    QCOMPARE(labs->text(), there);
    QTest::mouseClick(Child<QPushButton>(form, QStringLiteral("OK")), Qt::LeftButton);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(t.globals.LabsPath, there);
}

QTEST_MAIN(TestPreferencesForms)
#include "tst_PreferencesForms.moc"

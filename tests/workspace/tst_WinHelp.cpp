#include "TestServices.h"
#include "workspace/WinHelp.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

namespace {

// Lines enough to push a topic below the first screen.
QByteArray Filler(const QByteArray& name)
{
    QByteArray text;
    for (int n = 0; n < 60; ++n)
        text += "<p>" + name + " line " + QByteArray::number(n) + "</p>\n";
    return text;
}

void Write(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Catches the links handed to the desktop.
class DesktopLinks : public QObject
{
    Q_OBJECT

public:
    DesktopLinks()
    {
        for (const char* scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "Open");
    }
    ~DesktopLinks() override
    {
        for (const char* scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> opened;

public slots:
    void Open(const QUrl& url) { opened.append(url); }
};

// Two help documents under .hlp names in a panel, in debug mode so that reports show in the
// transcript: About.hlp with topic 1046 as an id and 1078 as <a name>, Guide/Lab.hlp with 12.
struct HelpCase
{
    TestServices services;
    QWidget panel;
    QString about = services.Dir() + QStringLiteral("/About.hlp");
    QString lab = services.Dir() + QStringLiteral("/Guide/Lab.hlp");
    WinHelp help;

    HelpCase()
    {
        services.globals.DebugModeOn = true;
        Write(about, "<html><head><title>About</title></head><body><p>About start</p>\n" +
                         Filler("first") + "<h2 id=\"1046\">Normal mode</h2>\n" + Filler("second") +
                         "<p><a name=\"1078\"></a>Tutor mode</p>\n" + Filler("third") +
                         "<p><a href=\"Guide/Lab.hlp#12\">lab</a></p></body>"
                         "</html>");
        Write(lab, "<html><body><p>Lab start</p>\n" + Filler("lab") +
                       "<p id=\"12\">Lab topic</p>\n" + Filler("more") + "</body></html>");
        panel.resize(300, 200);
        panel.show();
    }
    // The text at the top of the viewer's visible area.
    QString TopLine() const
    {
        return help.Viewer()->cursorForPosition(QPoint(4, 4)).block().text();
    }
    int Scrolled() const { return help.Viewer()->verticalScrollBar()->value(); }
    QStringList Transcript() { return services.dialogs.TakeTranscript(); }
};

} // namespace

// A help document shown by topic inside a panel or in a window of its own.
class TestWinHelp : public QObject
{
    Q_OBJECT

private slots:
    void opensInsideThePanel();
    void topicByIdOrName_data();
    void topicByIdOrName();
    void contextZeroShowsNothing();
    void setContextBeforeInitReports();
    void setContextLoadsANewFile();
    void missingFileFails();
    void ownWindowWithoutParent();
    void linksStayInsideOrGoToTheDesktop();
    void quitClosesTheViewer();
};

void TestWinHelp::opensInsideThePanel()
{
    HelpCase c;
    QVERIFY(c.help.Init(&c.panel, c.about));
    QVERIFY(c.help.Viewer());
    QCOMPARE(c.help.Viewer()->parentWidget(), &c.panel);
    QCOMPARE(c.help.Viewer()->geometry(), c.panel.rect());
    QCOMPARE(c.help.File(), c.about);
    QCOMPARE(c.TopLine(), QStringLiteral("About start"));
    c.panel.resize(400, 260);
    c.help.SizeToParent();
    QCOMPARE(c.help.Viewer()->geometry(), QRect(0, 0, 400, 260));
    QCOMPARE(c.Transcript(), QStringList());
}

void TestWinHelp::topicByIdOrName_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("topLine");
    QTest::newRow("id") << 1046 << "Normal mode";
    QTest::newRow("a name") << 1078 << "Tutor mode";
}

void TestWinHelp::topicByIdOrName()
{
    QFETCH(int, context);
    {
        HelpCase c;
        QVERIFY(c.help.Init(&c.panel, c.about, context));
        QTEST(c.TopLine(), "topLine");
    }
    HelpCase c;
    QVERIFY(c.help.Init(&c.panel, c.about));
    c.help.ContextID(context);
    QTEST(c.TopLine(), "topLine");
    QVERIFY(c.Scrolled() > 0);
}

void TestWinHelp::contextZeroShowsNothing()
{
    HelpCase c;
    QVERIFY(c.help.Init(&c.panel, c.about, 1046));
    const int scrolled = c.Scrolled();
    c.help.ContextID(0);
    QCOMPARE(c.Scrolled(), scrolled);
    QCOMPARE(c.TopLine(), QStringLiteral("Normal mode"));
}

void TestWinHelp::setContextBeforeInitReports()
{
    HelpCase c;
    c.help.SetContext(c.about, 1046);
    c.help.ContextID(1046); // quietly nothing
    QCOMPARE(c.Transcript(),
             QStringList{QStringLiteral("Debug|Debug Message|Win help has not been launched.")});
    QCOMPARE(c.help.Viewer(), nullptr);
}

void TestWinHelp::setContextLoadsANewFile()
{
    HelpCase c;
    QVERIFY(c.help.Init(&c.panel, c.about, 1078));
    c.help.SetContext(c.lab);
    QCOMPARE(c.help.File(), c.lab);
    QCOMPARE(c.TopLine(), QStringLiteral("Lab start"));
    c.help.ContextID(12);
    QCOMPARE(c.TopLine(), QStringLiteral("Lab topic"));
    // The same file again keeps the place.
    c.help.SetContext(c.lab);
    QCOMPARE(c.TopLine(), QStringLiteral("Lab topic"));
    QCOMPARE(c.Transcript(), QStringList());
}

void TestWinHelp::missingFileFails()
{
    HelpCase c;
    const QString missing = c.services.Dir() + QStringLiteral("/Nowhere.hlp");
    QVERIFY(!c.help.Init(&c.panel, missing));
    QCOMPARE(c.help.Viewer(), nullptr);
    QCOMPARE(c.Transcript(), QStringList{QStringLiteral("Debug|Debug Message|Cannot open the help "
                                                        "file ") +
                                         missing});
    // An open document stays when a missing one is asked for.
    QVERIFY(c.help.Init(&c.panel, c.about));
    c.help.SetContext(missing, 1046);
    QCOMPARE(c.help.File(), c.about);
    QCOMPARE(c.TopLine(), QStringLiteral("About start"));
    QCOMPARE(c.Transcript(), QStringList{QStringLiteral("Debug|Debug Message|Cannot open the help "
                                                        "file ") +
                                         missing});
}

void TestWinHelp::ownWindowWithoutParent()
{
    HelpCase c;
    QVERIFY(c.help.Init(nullptr, c.about, 1046));
    QTextBrowser* viewer = c.help.Viewer();
    QVERIFY(viewer && viewer->isWindow() && viewer->isVisible());
    QCOMPARE(viewer->windowTitle(), QStringLiteral("About"));
    QCOMPARE(c.TopLine(), QStringLiteral("Normal mode"));
    // Closed by the student, it comes back with the next topic.
    viewer->close();
    c.help.SetContext(c.about, 1078);
    QVERIFY(viewer->isVisible());
    QCOMPARE(c.TopLine(), QStringLiteral("Tutor mode"));
}

void TestWinHelp::linksStayInsideOrGoToTheDesktop()
{
    HelpCase c;
    DesktopLinks desktop;
    const QString notes = c.services.Dir() + QStringLiteral("/Guide/notes.txt");
    Write(notes, "plain");
    QVERIFY(c.help.Init(&c.panel, c.about));
    emit c.help.Viewer()->anchorClicked(QUrl(QStringLiteral("https://example.org/more")));
    emit c.help.Viewer()->anchorClicked(QUrl(QStringLiteral("mailto:tutor@example.org")));
    emit c.help.Viewer()->anchorClicked(QUrl(QStringLiteral("javascript:alert(1)")));
    QCOMPARE(c.TopLine(), QStringLiteral("About start"));
    emit c.help.Viewer()->anchorClicked(QUrl(QStringLiteral("Guide/notes.txt")));
    QCOMPARE(desktop.opened, (QList<QUrl>{QUrl(QStringLiteral("https://example.org/more")),
                                          QUrl(QStringLiteral("mailto:tutor@example.org")),
                                          QUrl::fromLocalFile(notes)}));
    // A relative link to another document of ours opens in the viewer at its topic.
    emit c.help.Viewer()->anchorClicked(QUrl(QStringLiteral("Guide/Lab.hlp#12")));
    QCOMPARE(c.TopLine(), QStringLiteral("Lab topic"));
    QCOMPARE(desktop.opened.size(), 3);
    // Topics of the help file are shown from the help file again.
    c.help.ContextID(1078);
    QCOMPARE(c.TopLine(), QStringLiteral("Tutor mode"));
    QCOMPARE(c.Transcript(), QStringList());
}

void TestWinHelp::quitClosesTheViewer()
{
    HelpCase c;
    QVERIFY(c.help.Init(&c.panel, c.about));
    QPointer<QTextBrowser> viewer = c.help.Viewer();
    c.help.Quit();
    QVERIFY(viewer.isNull());
    QCOMPARE(c.help.Viewer(), nullptr);
    QVERIFY(c.panel.findChildren<QTextBrowser*>().isEmpty());
    c.help.SetContext(c.about, 1046);
    QCOMPARE(c.Transcript(),
             QStringList{QStringLiteral("Debug|Debug Message|Win help has not been launched.")});
}

QTEST_MAIN(TestWinHelp)
#include "tst_WinHelp.moc"

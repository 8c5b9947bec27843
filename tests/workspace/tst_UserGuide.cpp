#include "common/HelpContexts.h"
#include "tutor/QuestionRules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <algorithm>

namespace {

// The topic names of the guide: every id="..." and name="..." in it.
QSet<QString> Topics()
{
    QFile guide(QStringLiteral(KORILO_USER_GUIDE));
    if (!guide.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(guide.readAll());
    static const QRegularExpression anchor(QStringLiteral("\\b(?:id|name)\\s*=\\s*\"([^\"]+)\""));
    QSet<QString> topics;
    for (const QRegularExpressionMatch& match : anchor.globalMatch(text))
        topics.insert(match.captured(1));
    return topics;
}

// Every picture the guide names, as written in it.
QStringList Pictures(const QString& guidePath)
{
    QFile guide(guidePath);
    if (!guide.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(guide.readAll());
    static const QRegularExpression image(QStringLiteral("<img\\b[^>]*\\bsrc\\s*=\\s*\"([^\"]+)\""),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList pictures;
    for (const QRegularExpressionMatch& match : image.globalMatch(text))
        pictures.append(match.captured(1));
    return pictures;
}

} // namespace

// The user guide against the topic numbers the windows point F1 at.
class TestUserGuide : public QObject
{
    Q_OBJECT

private slots:
    void everyWindowsTopicIsInTheGuide_data();
    void everyWindowsTopicIsInTheGuide();
    void theGuideHasItsContents();
    void everyPictureTheGuideNamesLoads();
    void questionWindowsUseListedTopics_data();
    void questionWindowsUseListedTopics();
};

void TestUserGuide::everyWindowsTopicIsInTheGuide_data()
{
    QTest::addColumn<int>("context");
    for (const int context : HelpContexts::All)
        QTest::newRow(qPrintable(QString::number(context))) << context;
}

void TestUserGuide::everyWindowsTopicIsInTheGuide()
{
    QFETCH(int, context);
    static const QSet<QString> topics = Topics();
    QVERIFY2(!topics.isEmpty(), "the guide cannot be read or has no topics");
    QVERIFY2(topics.contains(QString::number(context)),
             qPrintable(QStringLiteral("no topic %1 in the guide").arg(context)));
}

void TestUserGuide::theGuideHasItsContents()
{
    QVERIFY(Topics().contains(QStringLiteral("contents")));
}

// The installed guide (KORILO_GUIDE_UNDER_TEST) finds each picture beside it; the source guide's
// pictures are the ones the build draws.
void TestUserGuide::everyPictureTheGuideNamesLoads()
{
    QString guide = qEnvironmentVariable("KORILO_GUIDE_UNDER_TEST");
    QDir root = QFileInfo(guide).dir();
    if (guide.isEmpty()) {
        guide = QStringLiteral(KORILO_USER_GUIDE);
        root = QFileInfo(QStringLiteral(KORILO_GUIDE_PICTURES)).dir();
    }
    QVERIFY2(QFileInfo::exists(guide), qPrintable(guide));
    const QStringList pictures = Pictures(guide);
    QVERIFY(!pictures.isEmpty());
    QStringList broken;
    for (const QString& picture : pictures) {
        QImageReader reader(root.filePath(picture));
        if (reader.read().isNull())
            broken.append(picture + QStringLiteral(": ") + reader.errorString());
    }
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QLatin1Char('\n'))));
}

void TestUserGuide::questionWindowsUseListedTopics_data()
{
    QTest::addColumn<bool>("preTest");
    QTest::newRow("pretest") << true;
    QTest::newRow("post-test") << false;
}

void TestUserGuide::questionWindowsUseListedTopics()
{
    QFETCH(bool, preTest);
    const int context = QuestionHelpContext(preTest);
    QVERIFY(std::find(HelpContexts::All.begin(), HelpContexts::All.end(), context) !=
            HelpContexts::All.end());
}

QTEST_GUILESS_MAIN(TestUserGuide)
#include "tst_UserGuide.moc"

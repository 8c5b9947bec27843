#include "course/LabCheckRunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

void Write(const QString& path, const QByteArray& bytes, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) < 0)
        qFatal("cannot write %s", qPrintable(path));
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

const QByteArray Answer = "Shopping list\n\nmilk\nbread\neggs\ncoffee\n";

LabCheck Check(LabCheck::Kind kind, const QString& file, const QString& text = {})
{
    LabCheck check;
    check.kind = kind;
    check.File = file;
    check.Text = text;
    return check;
}

} // namespace

// Every kind of lab check, run on real files in a task directory, passing and failing with the
// reason the student reads.
class TestLabCheckRunner : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void sameAsAnswer_data();
    void sameAsAnswer();
    void containsAndLacks_data();
    void containsAndLacks();
    void existsAndMissing_data();
    void existsAndMissing();
    void command_data();
    void command();
    void commandLinkOutOfLabFilesIsRefused();
    void hintReplacesTheReasonOfAFailure();
    void fileOutsideTheTaskDirectoryIsRefused();

private:
    LabCheckOutcome Run(const LabCheck& check) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    LabCheckPlaces m_places;
};

void TestLabCheckRunner::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_places = {m_dir->filePath(u"student/Task001"_s), m_dir->filePath(u"course/Answers/Task001"_s),
                m_dir->filePath(u"course/LabFiles"_s)};
    QDir().mkpath(m_places.taskDir);
    Write(m_places.answerDir + u"/list.txt"_s, Answer);
}

LabCheckOutcome TestLabCheckRunner::Run(const LabCheck& check) const
{
    return LabCheckRunner::Run(check, m_places);
}

void TestLabCheckRunner::sameAsAnswer_data()
{
    QTest::addColumn<QByteArray>("work");
    QTest::addColumn<bool>("ignoreLineEndings");
    QTest::addColumn<bool>("ignoreTrailingSpaces");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<QString>("reason");

    const QString same = u"list.txt is the same as the answer"_s;
    QTest::newRow("the same bytes") << Answer << true << true << true << same;
    QTest::newRow("a misspelt word")
        << "Shopping list\n\nmlik\nbread\neggs\ncoffee\n"_ba << true << true << false
        << u"line 3 reads \"mlik\", the answer has \"milk\""_s;
    QTest::newRow("a line short") << "Shopping list\n\nmilk\nbread\neggs\n"_ba << true << true
                                  << false << u"line 6 is missing, the answer has \"coffee\""_s;
    QTest::newRow("a line more") << Answer + "tea\n"
                                 << true << true << false
                                 << u"line 7 reads \"tea\", the answer ends at line 6"_s;
    QTest::newRow("empty file") << QByteArray() << true << true << false
                                << u"line 1 is missing, the answer has \"Shopping list\""_s;
    QTest::newRow("no line break at the end, ignored")
        << Answer.chopped(1) << true << true << true << same;
    QTest::newRow("CR LF line ends, ignored")
        << QByteArray(Answer).replace("\n", "\r\n") << true << true << true << same;
    QTest::newRow("CR LF line ends, kept")
        << QByteArray(Answer).replace("\n", "\r\n") << false << true << false
        << u"line 1 ends with CR LF, the answer's with LF"_s;
    QTest::newRow("no line break at the end, kept")
        << Answer.chopped(1) << false << true << false
        << u"line 6 ends with no line break, the answer's with LF"_s;
    QTest::newRow("trailing spaces and tabs, ignored")
        << "Shopping list  \n\t\nmilk\t\nbread\neggs \ncoffee\n"_ba << true << true << true << same;
    QTest::newRow("trailing spaces, kept")
        << "Shopping list\n\nmilk  \nbread\neggs\ncoffee\n"_ba << true << false << false
        << u"line 3 reads \"milk  \", the answer has \"milk\""_s;
    QTest::newRow("leading spaces always count")
        << "Shopping list\n\n milk\nbread\neggs\ncoffee\n"_ba << true << true << false
        << u"line 3 reads \" milk\", the answer has \"milk\""_s;
    const QByteArray longLine(100, 'x');
    QTest::newRow("a long line is quoted in part")
        << "Shopping list\n\n" + longLine + "\n"
        << true << true << false
        << u"line 3 reads \""_s + QString(60, u'x') + u"...\", the answer has \"milk\""_s;
}

void TestLabCheckRunner::sameAsAnswer()
{
    QFETCH(QByteArray, work);
    QFETCH(bool, ignoreLineEndings);
    QFETCH(bool, ignoreTrailingSpaces);
    QFETCH(bool, passed);
    QFETCH(QString, reason);
    Write(m_places.taskDir + u"/list.txt"_s, work);
    LabCheck check = Check(LabCheck::Kind::SameAsAnswer, u"list.txt"_s);
    check.IgnoreLineEndings = ignoreLineEndings;
    check.IgnoreTrailingSpaces = ignoreTrailingSpaces;
    const LabCheckOutcome outcome = Run(check);
    QCOMPARE(outcome.reason, reason);
    QCOMPARE(outcome.passed, passed);
}

void TestLabCheckRunner::containsAndLacks_data()
{
    QTest::addColumn<bool>("contains"); // else lacks
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<QString>("reason");

    QTest::newRow("contains a text")
        << true << u"coffee"_s << true << u"list.txt contains \"coffee\" in line 6"_s;
    QTest::newRow("contains, any case")
        << true << u"COFFEE"_s << true << u"list.txt contains \"COFFEE\" in line 6"_s;
    QTest::newRow("does not contain")
        << true << u"tea"_s << false << u"list.txt does not contain \"tea\""_s;
    QTest::newRow("contains an expression")
        << true << u"regex:^br.ad$"_s << true
        << u"list.txt contains text matching \"^br.ad$\" in line 4"_s;
    QTest::newRow("expressions keep case")
        << true << u"regex:^Milk$"_s << false
        << u"list.txt does not contain text matching \"^Milk$\""_s;
    QTest::newRow("lacks a text") << false << u"mlik"_s << true
                                  << u"list.txt does not contain \"mlik\""_s;
    QTest::newRow("lacks, but has it")
        << false << u"Milk"_s << false << u"list.txt contains \"milk\" in line 3"_s;
    QTest::newRow("lacks an expression, but has it")
        << false << u"regex:e+g"_s << false << u"list.txt contains \"eg\" in line 5"_s;
    QTest::newRow("an expression that does not compile")
        << true << u"regex:(milk"_s << false << u"the course's expression \"(milk\" is not valid"_s;
}

void TestLabCheckRunner::containsAndLacks()
{
    QFETCH(bool, contains);
    QFETCH(QString, text);
    QFETCH(bool, passed);
    QFETCH(QString, reason);
    Write(m_places.taskDir + u"/list.txt"_s, Answer);
    const LabCheckOutcome outcome = Run(
        Check(contains ? LabCheck::Kind::Contains : LabCheck::Kind::Lacks, u"list.txt"_s, text));
    QCOMPARE(outcome.reason, reason);
    QCOMPARE(outcome.passed, passed);
}

void TestLabCheckRunner::existsAndMissing_data()
{
    QTest::addColumn<bool>("exists"); // the check; else missing
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<QString>("reason");

    QTest::newRow("exists, and is there") << true << u"copy.txt"_s << true << u"copy.txt exists"_s;
    QTest::newRow("exists, but is not")
        << true << u"other.txt"_s << false << u"other.txt does not exist"_s;
    QTest::newRow("missing, and is not")
        << false << u"other.txt"_s << true << u"other.txt does not exist"_s;
    QTest::newRow("missing, but is there")
        << false << u"copy.txt"_s << false << u"copy.txt exists"_s;
    QTest::newRow("a directory is no file")
        << true << u"folder"_s << false << u"folder is a directory, not a file"_s;
    QTest::newRow("in a directory of the task")
        << true << u"folder/inner.txt"_s << true << u"folder/inner.txt exists"_s;
}

void TestLabCheckRunner::existsAndMissing()
{
    QFETCH(bool, exists);
    QFETCH(QString, file);
    QFETCH(bool, passed);
    QFETCH(QString, reason);
    Write(m_places.taskDir + u"/copy.txt"_s, "copy");
    Write(m_places.taskDir + u"/folder/inner.txt"_s, "inner");
    const LabCheckOutcome outcome =
        Run(Check(exists ? LabCheck::Kind::Exists : LabCheck::Kind::Missing, file));
    QCOMPARE(outcome.reason, reason);
    QCOMPARE(outcome.passed, passed);
}

void TestLabCheckRunner::command_data()
{
    QTest::addColumn<QByteArray>("script"); // "" for no program at all
    QTest::addColumn<bool>("executable");
    QTest::addColumn<int>("timeLimit");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<QString>("reason");

    QTest::newRow("exit 0 with a line")
        << "#!/bin/sh\necho \"all $# words found in $1\"\necho second line\n"_ba << true << 10
        << true << u"all 2 words found in list.txt"_s;
    QTest::newRow("runs in the task directory")
        << "#!/bin/sh\nif [ -f list.txt ]; then echo here; exit 0; fi; echo elsewhere; exit 1\n"_ba
        << true << 10 << true << u"here"_s;
    QTest::newRow("exit 1 with its reason on standard error")
        << "#!/bin/sh\n\necho '  the title is not bold  ' >&2\nexit 1\n"_ba << true << 10 << false
        << u"the title is not bold"_s;
    QTest::newRow("prints nothing, passes") << "#!/bin/sh\nexit 0\n"_ba << true << 10 << true
                                            << u"Checks/check.sh found nothing wrong"_s;
    QTest::newRow("prints nothing, fails")
        << "#!/bin/sh\nexit 3\n"_ba << true << 10 << false
        << u"Checks/check.sh failed (exit status 3) without saying why"_s;
    QTest::newRow("times out") << "#!/bin/sh\necho started\nsleep 30\necho done\n"_ba << true << 1
                               << false << u"Checks/check.sh did not finish within 1 s"_s;
    QTest::newRow("missing") << QByteArray() << true << 10 << false
                             << u"the course's check program Checks/check.sh does not exist"_s;
    QTest::newRow("not executable")
        << "#!/bin/sh\nexit 0\n"_ba << false << 10 << false
        << u"the course's check program Checks/check.sh is not executable"_s;
}

void TestLabCheckRunner::command()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, executable);
    QFETCH(int, timeLimit);
    QFETCH(bool, passed);
    QFETCH(QString, reason);
    Write(m_places.taskDir + u"/list.txt"_s, Answer);
    if (!script.isEmpty())
        Write(m_places.labFilesDir + u"/Checks/check.sh"_s, script, executable);
    LabCheck check = Check(LabCheck::Kind::Command, u"Checks/check.sh"_s);
    check.Arguments = QStringList{u"list.txt"_s, u"two words"_s};
    check.TimeLimitSeconds = timeLimit;
    const LabCheckOutcome outcome = Run(check);
    QCOMPARE(outcome.reason, reason);
    QCOMPARE(outcome.passed, passed);
}

void TestLabCheckRunner::commandLinkOutOfLabFilesIsRefused()
{
    Write(m_dir->filePath(u"outside/tool.sh"_s), "#!/bin/sh\necho ran\n", true);
    QDir().mkpath(m_places.labFilesDir + u"/Checks"_s);
    QVERIFY(QFile::link(m_dir->filePath(u"outside/tool.sh"_s),
                        m_places.labFilesDir + u"/Checks/tool.sh"_s));
    const LabCheckOutcome outcome = Run(Check(LabCheck::Kind::Command, u"Checks/tool.sh"_s));
    QVERIFY(!outcome.passed);
    QCOMPARE(outcome.reason,
             u"the course's check program Checks/tool.sh leads out of the course's LabFiles"_s);
    // A link that stays inside runs.
    Write(m_places.labFilesDir + u"/Checks/real.sh"_s, "#!/bin/sh\necho ran\n", true);
    QVERIFY(QFile::link(m_places.labFilesDir + u"/Checks/real.sh"_s,
                        m_places.labFilesDir + u"/Checks/alias.sh"_s));
    const LabCheckOutcome inside = Run(Check(LabCheck::Kind::Command, u"Checks/alias.sh"_s));
    QVERIFY(inside.passed);
    QCOMPARE(inside.reason, u"ran"_s);
}

void TestLabCheckRunner::hintReplacesTheReasonOfAFailure()
{
    Write(m_places.taskDir + u"/list.txt"_s, Answer);
    LabCheckResult result{Check(LabCheck::Kind::Contains, u"list.txt"_s, u"tea"_s), {}};
    result.check.Hint = u"Add tea to the list."_s;
    result.outcome = Run(result.check);
    QCOMPARE(result.ShownReason(), u"Add tea to the list."_s);
    result.check.Text = u"milk"_s;
    result.outcome = Run(result.check);
    QCOMPARE(result.ShownReason(), u"list.txt contains \"milk\" in line 3"_s);
}

void TestLabCheckRunner::fileOutsideTheTaskDirectoryIsRefused()
{
    // Without a task directory nothing is looked at, least of all the current directory.
    LabCheckPlaces nowhere = m_places;
    nowhere.taskDir.clear();
    const LabCheckOutcome none =
        LabCheckRunner::Run(Check(LabCheck::Kind::Missing, u"list.txt"_s), nowhere);
    QVERIFY(!none.passed);
    QCOMPARE(none.reason, u"there is no task directory to check"_s);
    for (const QString& file : {u"../secret.txt"_s, u"/etc/passwd"_s, QString()}) {
        const LabCheckOutcome outcome = Run(Check(LabCheck::Kind::Exists, file));
        QVERIFY(!outcome.passed);
        QCOMPARE(outcome.reason, u"\""_s + file + u"\" is not a file of the task directory"_s);
    }
}

QTEST_GUILESS_MAIN(TestLabCheckRunner)
#include "tst_LabCheckRunner.moc"

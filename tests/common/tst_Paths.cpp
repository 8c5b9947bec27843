#include "TestServices.h"
#include "common/Paths.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <array>
#include <latch>
#include <thread>

// Path joining and splitting, existence tests and directory creation on a real file system.
class TestPaths : public QObject
{
    Q_OBJECT

private slots:
    void joinPath_data();
    void joinPath();
    void splitPath_data();
    void splitPath();
    void splitDrive_data();
    void splitDrive();
    void dirExists();
    void fileExistsIsQuietForMissingPaths();
    void fileExistsReportsOtherErrors();
    void makePathCreatesOnlyWhatIsMissing();
    void makePathResolvesRelativePaths();
    void makePathAlongsideOthersMakingTheSameDirectories();
    void makePathShowsWhyItFailed();
};

void TestPaths::joinPath_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("joined");
    QTest::newRow("plain") << "/a/b"
                           << "x"
                           << "/a/b/x";
    QTest::newRow("trailing separator") << "/a/b/"
                                        << "x"
                                        << "/a/b/x";
    QTest::newRow("root") << "/"
                          << "x"
                          << "/x";
    QTest::newRow("empty dir") << ""
                               << "x"
                               << "/x";
    QTest::newRow("relative") << "a"
                              << "b.txt"
                              << "a/b.txt";
}

void TestPaths::joinPath()
{
    QFETCH(QString, dir);
    QFETCH(QString, name);
    QFETCH(QString, joined);
    QCOMPARE(JoinPath(dir, name), joined);
}

void TestPaths::splitPath_data()
{
    QTest::addColumn<QString>("full");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ext");
    QTest::newRow("empty") << "" << false << ""
                           << ""
                           << "";
    QTest::newRow("two dots") << "/dir/report.final.doc" << true << "/dir"
                              << "report"
                              << "final.doc";
    QTest::newRow("no extension") << "/dir/sub/name" << true << "/dir/sub"
                                  << "name"
                                  << "";
    QTest::newRow("trailing separator") << "/dir/" << true << "/dir"
                                        << ""
                                        << "";
    QTest::newRow("in root") << "/file.txt" << true << ""
                             << "file"
                             << "txt";
    QTest::newRow("bare name") << "file.txt" << true << ""
                               << "file"
                               << "txt";
    QTest::newRow("dot directory") << "/a.b/c" << true << "/a.b"
                                   << "c"
                                   << "";
    QTest::newRow("hidden file") << "/home/.profile" << true << "/home"
                                 << ""
                                 << "profile";
}

void TestPaths::splitPath()
{
    QFETCH(QString, full);
    QFETCH(bool, ok);
    QString dir = QStringLiteral("junk");
    QString name = dir;
    QString ext = dir;
    QCOMPARE(SplitPath(full, dir, name, ext), ok);
    QTEST(dir, "dir");
    QTEST(name, "name");
    QTEST(ext, "ext");
}

void TestPaths::splitDrive_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("rest");
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("root") << "/" << true << "/";
    QTest::newRow("absolute") << "/home/ann" << true << "/home/ann";
    QTest::newRow("relative has no drive") << "ann/x" << true << "";
}

void TestPaths::splitDrive()
{
    TestServices t;
    QFETCH(QString, path);
    QString drive = QStringLiteral("junk");
    QString rest = drive;
    QTEST(SplitDrive(path, drive, rest), "ok");
    QCOMPARE(drive, QString());
    QTEST(rest, "rest");
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
}

void TestPaths::dirExists()
{
    TestServices t;
    QVERIFY(DirExists(t.Dir()));
    QVERIFY(!DirExists(QString()));
    QVERIFY(!DirExists(t.Dir() + QStringLiteral("/.")));
    QVERIFY(!DirExists(t.Dir() + QStringLiteral("/nothing")));
    QFile file(t.Dir() + QStringLiteral("/f"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(!DirExists(file.fileName()));
}

void TestPaths::fileExistsIsQuietForMissingPaths()
{
    TestServices t;
    QFile file(t.Dir() + QStringLiteral("/f.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(FileExists(file.fileName()));
    QVERIFY(!FileExists(t.Dir()));
    QVERIFY(!FileExists(t.Dir() + QStringLiteral("/missing.txt")));
    QVERIFY(!FileExists(t.Dir() + QStringLiteral("/no/such/dir/x")));
    QVERIFY(!FileExists(file.fileName() + QStringLiteral("/under/a/file")));
    QVERIFY(!FileExists(QString()));
    QVERIFY(t.LogText().isEmpty());
}

void TestPaths::fileExistsReportsOtherErrors()
{
    TestServices t;
    const QString loop = t.Dir() + QStringLiteral("/loop");
    QVERIFY(QFile::link(loop, loop));
    QVERIFY(!FileExists(loop));
    QCOMPARE(t.LogLines(), QStringList{QStringLiteral("[12/16/26 09:30 AM] DEBUG ERROR - Error "
                                                      "75: Path/File access error (") +
                                       loop + QLatin1Char(')')});
}

void TestPaths::makePathCreatesOnlyWhatIsMissing()
{
    TestServices t;
    const QString deep = t.Dir() + QStringLiteral("/a/b/c/");
    QVERIFY(MakePath(deep));
    QVERIFY(QFileInfo(t.Dir() + QStringLiteral("/a/b/c")).isDir());
    QVERIFY(MakePath(t.Dir() + QStringLiteral("/a/b/c/d")));
    QVERIFY(QFileInfo(t.Dir() + QStringLiteral("/a/b/c/d")).isDir());
    QVERIFY(MakePath(t.Dir() + QStringLiteral("/a/b"))); // exists: nothing to do
    QVERIFY(MakePath(QStringLiteral("/")));
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
}

void TestPaths::makePathResolvesRelativePaths()
{
    TestServices t;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(t.Dir()));
    const bool made = MakePath(QStringLiteral("rel/inner"));
    QDir::setCurrent(before);
    QVERIFY(made);
    QVERIFY(QFileInfo(t.Dir() + QStringLiteral("/rel/inner")).isDir());
}

// Programs starting together make their students' directories under one new parent: whichever
// makes a shared directory first, the others must take it as made.
void TestPaths::makePathAlongsideOthersMakingTheSameDirectories()
{
    TestServices t;
    constexpr int Makers = 4;
    for (int round = 0; round < 50; ++round) {
        const QString shared = t.Dir() + QStringLiteral("/r%1/students/class").arg(round);
        std::array<bool, Makers> made{};
        std::latch start(Makers);
        std::vector<std::thread> makers;
        for (int n = 0; n < Makers; ++n) {
            makers.emplace_back([&, n] {
                const QString own = shared + QStringLiteral("/s%1").arg(n);
                start.arrive_and_wait();
                made[n] = MakePath(own);
            });
        }
        for (std::thread& maker : makers)
            maker.join();
        for (int n = 0; n < Makers; ++n)
            QVERIFY2(made[n], qPrintable(QStringLiteral("round %1, maker %2").arg(round).arg(n)));
    }
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
}

void TestPaths::makePathShowsWhyItFailed()
{
    TestServices t;
    QFile file(t.Dir() + QStringLiteral("/plain"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QString target = file.fileName() + QStringLiteral("/sub/dir");
    QVERIFY(!MakePath(target));
    QCOMPARE(
        t.dialogs.TakeTranscript(),
        QStringList{
            QStringLiteral("Error|Error Message|A file or folder the program needs was not found.  "
                           "Check that it is where it should be, or ask your "
                           "instructor.\r\n") +
            target});
    QVERIFY(!MakePath(QString()));
}

QTEST_GUILESS_MAIN(TestPaths)
#include "tst_Paths.moc"

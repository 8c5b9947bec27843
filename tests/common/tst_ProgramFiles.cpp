// The program's own files beside it (the build tree) or in ../lib/korilo (the installed layout).
#include "common/ProgramFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_ProgramFiles : public QObject
{
    Q_OBJECT

private slots:
    void findsTheFile_data();
    void findsTheFile();
};

void tst_ProgramFiles::findsTheFile_data()
{
    QTest::addColumn<QStringList>("present"); // below the scratch root
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expectedDir"); // below the scratch root

    QTest::newRow("beside the program")
        << QStringList{QStringLiteral("bin/Waves/"), QStringLiteral("lib/korilo/Waves/")}
        << QStringLiteral("Waves") << QStringLiteral("bin");
    QTest::newRow("installed directory")
        << QStringList{QStringLiteral("lib/korilo/Tutorial/")} << QStringLiteral("Tutorial")
        << QStringLiteral("lib/korilo");
    QTest::newRow("installed file")
        << QStringList{QStringLiteral("lib/korilo/UsrGHlp.hlp")} << QStringLiteral("UsrGHlp.hlp")
        << QStringLiteral("lib/korilo");
    QTest::newRow("nowhere: the program's own directory")
        << QStringList{QStringLiteral("lib/other/KoBkgnd")} << QStringLiteral("KoBkgnd")
        << QStringLiteral("bin");
}

void tst_ProgramFiles::findsTheFile()
{
    QFETCH(QStringList, present);
    QFETCH(QString, name);
    QFETCH(QString, expectedDir);

    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QDir root(scratch.path());
    QVERIFY(root.mkpath(QStringLiteral("bin")));
    for (const QString& entry : present) {
        if (entry.endsWith(QLatin1Char('/'))) {
            QVERIFY(root.mkpath(entry));
            continue;
        }
        QVERIFY(root.mkpath(QFileInfo(root.filePath(entry)).path()));
        QFile file(root.filePath(entry));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString programDir = root.filePath(QStringLiteral("bin"));
    QCOMPARE(ProgramFileDir(programDir, name), root.filePath(expectedDir));
    QCOMPARE(ProgramFilePath(programDir, name),
             root.filePath(expectedDir) + QLatin1Char('/') + name);
}

QTEST_GUILESS_MAIN(tst_ProgramFiles)
#include "tst_ProgramFiles.moc"

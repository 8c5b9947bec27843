#pragma once

#include "common/Dialogs.h"

#include <QList>
#include <QStringList>
#include <QTest>

// The request box's button styles as a data table: the captions left to right, their result
// codes and the caption of the default button. Shared by the logic and the form tests.
inline void AddRequestStyleRows()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QString>("defaultCaption");
    using namespace MsgBox;
    const QStringList ok{QStringLiteral("OK")};
    const QStringList okCancel{QStringLiteral("OK"), QStringLiteral("Cancel")};
    const QStringList ari{QStringLiteral("&Abort"), QStringLiteral("&Retry"),
                          QStringLiteral("&Ignore")};
    const QStringList ync{QStringLiteral("&Yes"), QStringLiteral("&No"), QStringLiteral("Cancel")};
    const QStringList yn{QStringLiteral("&Yes"), QStringLiteral("&No")};
    const QStringList rc{QStringLiteral("&Retry"), QStringLiteral("Cancel")};
    const QStringList rdl{QStringLiteral("&Recycle Bin"), QStringLiteral("&Delete"),
                          QStringLiteral("&Leave")};
    const QStringList dl{QStringLiteral("&Delete"), QStringLiteral("&Leave")};

    QTest::newRow("0 ok") << 0 << ok << QList<int>{Ok} << "OK";
    QTest::newRow("1 ok cancel") << 1 << okCancel << QList<int>{Ok, Cancel} << "OK";
    QTest::newRow("2 abort retry ignore")
        << 2 << ari << QList<int>{Abort, Retry, Ignore} << "&Abort";
    QTest::newRow("3 yes no cancel") << 3 << ync << QList<int>{Yes, No, Cancel} << "&Yes";
    QTest::newRow("4 yes no") << 4 << yn << QList<int>{Yes, No} << "&Yes";
    QTest::newRow("5 retry cancel") << 5 << rc << QList<int>{Retry, Cancel} << "&Retry";
    QTest::newRow("8 recycle delete leave")
        << 8 << rdl << QList<int>{RecycleBin, Delete, Leave} << "&Recycle Bin";
    QTest::newRow("9 delete leave") << 9 << dl << QList<int>{Delete, Leave} << "&Delete";
    QTest::newRow("6 other") << 6 << ok << QList<int>{Ok} << "OK";
    QTest::newRow("7 other") << 7 << ok << QList<int>{Ok} << "OK";
    QTest::newRow("15 other") << 15 << ok << QList<int>{Ok} << "OK";
    QTest::newRow("4+256 second") << 4 + 256 << yn << QList<int>{Yes, No} << "&No";
    QTest::newRow("3+256 second") << 3 + 256 << ync << QList<int>{Yes, No, Cancel} << "&No";
    QTest::newRow("3+512 third") << 3 + 512 << ync << QList<int>{Yes, No, Cancel} << "Cancel";
    QTest::newRow("8+256+512 second wins")
        << 8 + 256 + 512 << rdl << QList<int>{RecycleBin, Delete, Leave} << "&Delete";
    QTest::newRow("9+512 too few") << 9 + 512 << dl << QList<int>{Delete, Leave} << "&Delete";
    QTest::newRow("0+256 too few") << 256 << ok << QList<int>{Ok} << "OK";
}

#include "tutor/Responses.h"

#include "common/ErrorLog.h"

QString ResponseCaption(int code)
{
    switch (code) {
    case ResponseYes:
        return QStringLiteral("Yes");
    case ResponseNo:
        return QStringLiteral("No");
    case ResponseOK:
        return QStringLiteral("OK");
    case ResponseSkipPretest:
        return QStringLiteral("Skip Pretest");
    case ResponseCancel:
        return QStringLiteral("Cancel");
    default:
        DebugMessage(QStringLiteral("Unknown response: ") + QString::number(code));
        return QStringLiteral("OK");
    }
}

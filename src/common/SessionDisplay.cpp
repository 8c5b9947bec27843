#include "common/SessionDisplay.h"

#include <QtGlobal>

QByteArray OwnWindowPlatform(const QByteArray& requested, bool waylandDisplay, bool xDisplay)
{
    if (!waylandDisplay || !xDisplay)
        return {};
    if (!requested.isEmpty() && !requested.startsWith("wayland"))
        return {};
    return QByteArrayLiteral("xcb");
}

void ChooseOwnWindowPlatform()
{
    const QByteArray platform = OwnWindowPlatform(qgetenv("QT_QPA_PLATFORM"),
                                                  !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"),
                                                  !qEnvironmentVariableIsEmpty("DISPLAY"));
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}

#include "platforms/WindowSystemChoice.h"

#include "platforms/X11WindowSystem.h"

#include <QGuiApplication>

std::unique_ptr<WindowSystem> ChooseWindowSystem()
{
    const bool onX11 = QGuiApplication::platformName() == QLatin1String("xcb") ||
                       qEnvironmentVariableIsSet("DISPLAY");
    if (!onX11)
        return nullptr;
    return X11WindowSystem::Open();
}

#pragma once

#include <QByteArray>

// The Qt platform our own windows use. In a Wayland session that also offers an X display
// (XWayland), X11: there a window may place itself and stay on top, as the application bar must,
// and the window layer, which speaks X11, sees our windows beside the lab's. Empty when Qt's own
// choice stands: no X display, no Wayland session, or a platform asked for that is not Wayland
// (offscreen, say).
QByteArray OwnWindowPlatform(const QByteArray& requested, bool waylandDisplay, bool xDisplay);

// Applies OwnWindowPlatform to this process's environment; call before the application object
// exists. The programs we start inherit the choice.
void ChooseOwnWindowPlatform();

#pragma once

#include "common/WindowSystem.h"

#include <memory>

// The window system the application works with: X11 when the application runs on X11 (or a
// display is named) and a connection opens; null otherwise, so the caller keeps the null one.
std::unique_ptr<WindowSystem> ChooseWindowSystem();

#include "platform/window_system.h"

#include "platform/x11_window_system.h"

namespace {
WindowSystem* installed = nullptr;
} // namespace

WindowSystem& windowSystem()
{
    // Connects on first use, so a program that never captures needs no X display.
    static X11WindowSystem desktop;
    return installed ? *installed : desktop;
}

void setWindowSystem(WindowSystem* replacement)
{
    installed = replacement;
}

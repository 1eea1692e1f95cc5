#pragma once
// The text a grab takes from the browser: on X11 the selection copied out of the browser
// window; on a Wayland session, where the browser's window is often not an X11 one, the
// PRIMARY selection when no X11 browser window is found.

#include "platform/window_system.h"

#include <QString>

// The grabbed text with CR LF line ends; empty when there is none. `ownWindow` is the
// main window, put in front before the walk over the windows where it is an X11 window.
QString grabBrowserText(WindowHandle ownWindow);

#pragma once
// The window manager's frame of one of our own windows on X11, read through Qt's own
// connection to the display.

#include "platform/desktop/window_frame.h"

// _NET_FRAME_EXTENTS of `window`; asked for with _NET_REQUEST_FRAME_EXTENTS (and waited
// for briefly) before the window is shown; once the window shows, waited for once (a
// window manager that cannot tell it in advance reports it once it has taken the window);
// none when no window manager answers. Only while Qt runs on X11.
FrameExtents x11FrameExtents(QWidget& window);

#pragma once
// The frame a window manager draws around a top-level window, as it reports it
// (_NET_FRAME_EXTENTS), and the outer rectangle that frame makes of a client area.

#include <QPoint>
#include <QRect>

class QWidget;

// Widths of the frame's four sides in the window's (device-independent) pixels.
struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool operator==(const FrameExtents&) const = default;
};

// The frame around the top-level `window`: on X11 the window manager's (asked for before
// the window is first shown; none without a window manager), elsewhere the platform's.
FrameExtents frameExtents(QWidget& window);

// The rectangle of the frame around `client`, and the client area inside `outer`.
QRect outerRect(const QRect& client, const FrameExtents& frame);
QRect clientRect(const QRect& outer, const FrameExtents& frame);

#pragma once
// A window laid out at fixed places (in twips) that is larger than the free area of its
// screen at the desktop's scale: it shows its controls in a scroll area instead, so that
// every one stays within reach; and a window's place kept on its screen.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Before the top-level `window` is first shown: when it does not fit its screen's
// available area with the frame the window manager gives it, its controls move into a
// scroll area and the window takes the room there is. Nothing otherwise.
void scrollWhenLargerThanScreen(QWidget& window);

// The room for the client area of the top-level `window` on its screen's available area,
// with the frame the window manager gives it (room for one when it tells none yet).
QSize clientRoom(QWidget& window);

// What a window shows of `content` in `room`: all of it where it fits, else the room, a
// scroll bar `bar` pixels thick taking room beside each side that does not fit.
QSize scrolledSize(QSize content, QSize room, int bar);

// The top left of `outer` moved the least way that puts it within `available`; where it
// is larger than that, its top left is the available area's.
QPoint keptWithin(const QRect& outer, const QRect& available);

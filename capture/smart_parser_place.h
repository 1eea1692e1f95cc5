#pragma once
// Where the Smart Data Collector stands beside the main window: plain rectangles in
// pixels, frames included.

#include <QPoint>
#include <QRect>
#include <QSize>

// The collector's own place: its right edge at the main window's left edge, vertically
// centred on it; worked out in twips at `logicalDpi`.
QPoint smartParserPosition(const QRect& mainFrame, const QSize& ownFrame, double logicalDpi);

// Its place on `screen` (the available area of the screen that shows the main window):
// its own place where it is whole there; else to the right of the main window; else moved
// into the screen, beside the main window where the screen's width leaves room.
QPoint smartParserPlace(const QRect& mainFrame, const QSize& ownFrame, const QRect& screen,
                        double logicalDpi);

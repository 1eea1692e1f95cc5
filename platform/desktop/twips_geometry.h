#pragma once
// Placing a control by its position and size in twips.

#include "platform/desktop/screen_twips.h"

#include <QFrame>
#include <QGroupBox>
#include <QWidget>

// Whether a control's edges must lie on whole device pixels: a list, a text area or a line
// draws its frame in single lines, which are lost between device pixels, and a frame box
// places its controls from its own edges. Captions, buttons, text boxes and drop-downs,
// which Qt draws whole anywhere, keep their place and size in twips.
inline bool keepsToDevicePixels(const QWidget& widget)
{
    if (const auto* frame = qobject_cast<const QFrame*>(&widget))
        return frame->frameWidth() > 0;
    return qobject_cast<const QGroupBox*>(&widget) != nullptr;
}

inline void setTwipsGeometry(QWidget* widget, int left, int top, int width, int height)
{
    const double dpi = screenLogicalDpi();
    const double ratio = keepsToDevicePixels(*widget) ? widget->devicePixelRatioF() : 1.0;
    const PixelSpan across = twipsToPixelSpan(left, width, dpi, ratio);
    const PixelSpan down = twipsToPixelSpan(top, height, dpi, ratio);
    widget->setGeometry(across.first, down.first, across.length, down.length);
}

// Widens a caption (label, option button) whose text needs more room in the font in use
// than the layout gives it; the layout was made for a narrower font.
inline void widenToText(QWidget* widget)
{
    const int needed = widget->sizeHint().width();
    if (needed > widget->width())
        widget->resize(needed, widget->height());
}

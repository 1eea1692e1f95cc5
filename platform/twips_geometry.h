#pragma once
// Placing a control by its position and size in twips.

#include "platform/twips.h"

#include <QWidget>

inline void setTwipsGeometry(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                        twipsToPixels(height));
}

// Widens a caption (label, option button) whose text needs more room in the font in use
// than the layout gives it; the layout was made for a narrower font.
inline void widenToText(QWidget* widget)
{
    const int needed = widget->sizeHint().width();
    if (needed > widget->width())
        widget->resize(needed, widget->height());
}

#pragma once
// Placing a control by its position and size in twips.

#include "twips.h"

#include <QWidget>

inline void setTwipsGeometry(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                        twipsToPixels(height));
}

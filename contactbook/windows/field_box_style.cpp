#include "field_box_style.h"

#include <QPainter>
#include <QStyleOption>

void FieldBoxStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const
{
    if (element != PE_PanelLineEdit) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const bool enabled = option->state & State_Enabled;
    const QPalette::ColorGroup group = enabled ? QPalette::Normal : QPalette::Disabled;
    const QRect& r = option->rect;
    painter->fillRect(r, option->palette.brush(group, QPalette::Base));
    const bool focused = enabled && (option->state & State_HasFocus);
    const QColor frame =
        option->palette.color(group, focused ? QPalette::Highlight : QPalette::Mid);
    // Four filled lines: the raster engine fills rectangles far faster than it strokes.
    painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), frame);
    painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), frame);
    painter->fillRect(QRect(r.left(), r.top(), 1, r.height()), frame);
    painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), frame);
}

#include "contactbook/windows/field_box_style.h"

#include <QLineEdit>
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

namespace {
// A framed line edit's panel covers the whole box, so what lies under it need not be
// painted first.
bool coversItself(const QWidget* widget)
{
    const auto* edit = qobject_cast<const QLineEdit*>(widget);
    return edit && edit->hasFrame();
}
} // namespace

void FieldBoxStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    if (coversItself(widget))
        widget->setAttribute(Qt::WA_OpaquePaintEvent);
}

void FieldBoxStyle::unpolish(QWidget* widget)
{
    if (coversItself(widget))
        widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
    QProxyStyle::unpolish(widget);
}

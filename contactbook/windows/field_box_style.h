#pragma once
// The look of contactbook's field boxes: a plain one-pixel frame over the base
// colour, the highlight colour when the box has the focus. The form holds some sixty
// boxes, and the platform style's rounded, anti-aliased frame was most of what a move
// to another contact cost to repaint (while a client waits to read the new contact).

#include <QProxyStyle>

class FieldBoxStyle final : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;
    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
};

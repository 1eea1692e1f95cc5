#include "platform/desktop/caption_fit.h"

#include <cmath>
#include <QFontMetricsF>

namespace {

bool fits(const QSizeF& needed, const QSize& room)
{
    return std::ceil(needed.width() - 0.01) <= room.width() &&
           std::ceil(needed.height() - 0.01) <= room.height();
}

} // namespace

CaptionFit fitCaption(const QString& text, const QFont& font, const QSize& room,
                      qreal smallestPointSize)
{
    QFont sized = font;
    for (qreal size = font.pointSizeF(); size >= smallestPointSize - 0.01; size -= 0.5) {
        sized.setPointSizeF(size);
        const QFontMetricsF metrics(sized);
        if (fits(metrics.size(Qt::TextSingleLine, text), room))
            return {sized, false, false, text};
        const QRectF wrapped =
            metrics.boundingRect(QRectF(0, 0, room.width(), 1e6), Qt::TextWordWrap, text);
        if (text.contains(u' ') && fits(wrapped.size(), room))
            return {sized, true, false, text};
    }
    sized.setPointSizeF(smallestPointSize);
    const QString cut = QFontMetricsF(sized).elidedText(text, Qt::ElideRight, room.width());
    return {sized, false, cut != text, cut};
}

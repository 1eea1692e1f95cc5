// contactbook's field box style: a framed box paints every pixel of itself, which is what
// lets the window skip painting what lies under it; a frameless one is not taken for that.
#include "contactbook/windows/field_box_style.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>

namespace {

// How many pixels of `edit` keep the colour laid under it when it paints itself alone.
int uncoveredPixels(QLineEdit& edit)
{
    QPixmap canvas(edit.size());
    canvas.fill(Qt::magenta);
    edit.render(&canvas, QPoint(), QRegion(), QWidget::DrawChildren);
    const QImage image = canvas.toImage();
    int uncovered = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            uncovered += image.pixelColor(x, y) == QColor(Qt::magenta);
    return uncovered;
}

TEST(FieldBoxStyle, AFramedBoxCoversItselfAndSaysSo)
{
    FieldBoxStyle style;
    for (bool enabled : {true, false}) {
        QLineEdit edit(QStringLiteral("Rotterdam"));
        edit.setStyle(&style);
        edit.setEnabled(enabled);
        edit.resize(180, 24);
        edit.ensurePolished();
        EXPECT_TRUE(edit.testAttribute(Qt::WA_OpaquePaintEvent)) << enabled;
        EXPECT_EQ(uncoveredPixels(edit), 0) << enabled;
    }

    QLineEdit frameless;
    frameless.setFrame(false);
    frameless.setStyle(&style);
    frameless.ensurePolished();
    EXPECT_FALSE(frameless.testAttribute(Qt::WA_OpaquePaintEvent));
}

} // namespace

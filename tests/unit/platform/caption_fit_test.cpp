// The dialog face comes from the system's fonts, and a caption of unknown length is
// fitted into fixed room: as it is, smaller and on two lines, or cut as a last resort.
#include "platform/desktop/caption_fit.h"
#include "platform/desktop/dialog_font.h"

#include <gtest/gtest.h>
#include <QFontInfo>
#include <QFontMetricsF>

namespace {

// The room beside a custom slot's text box at 96 DPI (840 x 315 twips).
const QSize SlotRoom(56, 21);

TEST(DialogFont, IsTheCondensedFaceFoundThroughFontconfig)
{
    const QFontInfo face(dialogFont());
    EXPECT_EQ(face.family(), QStringLiteral("DejaVu Sans Condensed"));
    EXPECT_DOUBLE_EQ(face.pointSizeF(), 7.5);
}

TEST(FitCaption, KeepsTheFontOfACaptionThatFits)
{
    const CaptionFit fit = fitCaption(QStringLiteral("Custom1"), dialogFont(), SlotRoom);
    EXPECT_EQ(fit.font, dialogFont());
    EXPECT_FALSE(fit.wrap);
    EXPECT_FALSE(fit.elided);
    EXPECT_EQ(fit.text, QStringLiteral("Custom1"));
}

TEST(FitCaption, ALongerCaptionIsDrawnSmallerOnTwoLinesWhole)
{
    const QString caption = QStringLiteral("Website Address");
    ASSERT_GT(QFontMetricsF(dialogFont()).horizontalAdvance(caption), SlotRoom.width());
    const CaptionFit fit = fitCaption(caption, dialogFont(), SlotRoom);
    EXPECT_LT(fit.font.pointSizeF(), dialogFont().pointSizeF());
    EXPECT_GE(fit.font.pointSizeF(), 6.0);
    EXPECT_TRUE(fit.wrap);
    EXPECT_FALSE(fit.elided);
    EXPECT_EQ(fit.text, caption);
    const QRectF drawn = QFontMetricsF(fit.font).boundingRect(
        QRectF(QPointF(0, 0), QSizeF(SlotRoom)), Qt::TextWordWrap, caption);
    EXPECT_LE(drawn.width(), SlotRoom.width());
    EXPECT_LE(drawn.height(), SlotRoom.height());
}

TEST(FitCaption, ACaptionTooLongForTheSmallestSizeIsCutAtIt)
{
    const QString caption = QStringLiteral("Secondary_Contact_Department_Code");
    const CaptionFit fit = fitCaption(caption, dialogFont(), SlotRoom);
    EXPECT_DOUBLE_EQ(fit.font.pointSizeF(), 6.0);
    EXPECT_TRUE(fit.elided);
    EXPECT_TRUE(fit.text.endsWith(QChar(0x2026))) << fit.text.toStdString();
    EXPECT_LE(QFontMetricsF(fit.font).horizontalAdvance(fit.text), SlotRoom.width());
}

} // namespace

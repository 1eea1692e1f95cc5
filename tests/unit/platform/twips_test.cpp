// The one twips converter: 15 twips per pixel at 96 DPI, halves to the even pixel.
#include "platform/twips.h"

#include <gtest/gtest.h>

namespace {

TEST(Twips, RoundsHalvesToTheEvenPixel)
{
    struct Case {
        double twips;
        double dpi;
        int pixels;
    };
    const Case cases[] = {
        {5310, 96, 354}, {15, 96, 1},      {7.5, 96, 0}, {22.5, 96, 2}, {37.5, 96, 2},
        {52.5, 96, 4},   {1440, 120, 120}, {6, 120, 0},  {18, 120, 2},  {30, 120, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(twipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " at " << c.dpi;
    EXPECT_DOUBLE_EQ(twipsPerPixel(96), 15.0);
    EXPECT_DOUBLE_EQ(pixelsToTwips(354, 96), 5310.0);
}

} // namespace

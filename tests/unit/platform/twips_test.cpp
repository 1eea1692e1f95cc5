// The one twips converter: 15 twips per pixel at 96 DPI, halves to the even pixel.
#include "platform/twips.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Pins the expected results of converting twips to pixels and back, in stages that build on one
// another. Single values come first, then the step of pixels that lands on whole device pixels at
// a given ratio, and last spans, which are checked against the plain conversion and that step.
TEST(Twips, RoundsHalvesToTheEvenPixel)
{
    struct Case {
        double twips;
        double dpi;
        int pixels;
    };
    // At 96 DPI 7.5, 22.5, 37.5 and 52.5 twips are 0.5, 1.5, 2.5 and 3.5 pixels and give 0, 2, 2
    // and 4. At 120 DPI a pixel is 12 twips, so the ties lie at 6, 18 and 30.
    const Case cases[] = {
        {5310, 96, 354}, {15, 96, 1},      {7.5, 96, 0}, {22.5, 96, 2}, {37.5, 96, 2},
        {52.5, 96, 4},   {1440, 120, 120}, {6, 120, 0},  {18, 120, 2},  {30, 120, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(twipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " at " << c.dpi;
    EXPECT_DOUBLE_EQ(twipsPerPixel(96), 15.0);
    EXPECT_DOUBLE_EQ(pixelsToTwips(354, 96), 5310.0);
}

bool onWholeDevicePixel(int pixel, double ratio)
{
    return std::abs(pixel * ratio - std::round(pixel * ratio)) < 1e-9;
}

TEST(Twips, StepsThatTakeWholeDevicePixels)
{
    // A step is the least number of pixels that covers whole device pixels: 4 at 1.25 make 5, 2 at
    // 1.5 make 3. At 1.1 that would take 10 pixels, and the expected step is 1 instead.
    const std::pair<double, int> steps[] = {{1, 1},    {2, 1},    {3, 1},   {1.5, 2}, {2.5, 2},
                                            {1.25, 4}, {1.75, 4}, {0.5, 2}, {1.1, 1}};
    for (const auto& [ratio, step] : steps)
        EXPECT_EQ(devicePixelStep(ratio), step) << ratio;
    EXPECT_EQ(wholeDevicePixels(21, 1.5), 22);
    EXPECT_EQ(wholeDevicePixels(22, 1.5), 22);
    EXPECT_EQ(wholeDevicePixels(21, 2), 21);
    EXPECT_EQ(wholeDevicePixels(21, 1.25), 24);
}

TEST(Twips, AtAWholeRatioASpanIsItsPixels)
{
    for (double ratio : {1.0, 2.0})
        for (int start = 0; start < 3000; start += 45)
            for (int length = 0; length < 900; length += 75)
                EXPECT_EQ(twipsToPixelSpan(start, length, 96, ratio),
                          (PixelSpan{twipsToPixels(start, 96), twipsToPixels(length, 96)}))
                    << start << "+" << length << " at " << ratio;
}

TEST(Twips, AtAFractionalRatioASpansFirstAndLastPixelStartOnWholeDevicePixels)
{
    // The download dialog's frame box at 1.5: 10..491 becomes 10..492, 15..359 16..360.
    EXPECT_EQ(twipsToPixelSpan(150, 7230, 96, 1.5), (PixelSpan{10, 483}));
    EXPECT_EQ(twipsToPixelSpan(225, 5175, 96, 1.5), (PixelSpan{16, 345}));
    // A line one pixel thick stays one pixel thick.
    EXPECT_EQ(twipsToPixelSpan(1575, 15, 96, 1.5), (PixelSpan{104, 1}));
    // An empty span keeps length 0. It has no last pixel to place, so the loop below starts at 15
    // twips, where a length of at least 1 can be demanded.
    EXPECT_EQ(twipsToPixelSpan(300, 0, 96, 1.5), (PixelSpan{20, 0}));
    // Every span moves each end by no more than half a step.
    for (double ratio : {1.25, 1.5, 1.75, 2.5})
        for (int start = 0; start < 3000; start += 45)
            for (int length = 15; length < 900; length += 60) {
                const PixelSpan span = twipsToPixelSpan(start, length, 96, ratio);
                const int first = twipsToPixels(start, 96);
                const int last = first + twipsToPixels(length, 96) - 1;
                const int half = devicePixelStep(ratio) / 2;
                EXPECT_TRUE(onWholeDevicePixel(span.first, ratio)) << start << " at " << ratio;
                EXPECT_TRUE(onWholeDevicePixel(span.first + span.length - 1, ratio))
                    << start << "+" << length << " at " << ratio;
                EXPECT_GE(span.length, 1);
                EXPECT_LE(std::abs(span.first - first), half);
                EXPECT_LE(std::abs(span.first + span.length - 1 - last), half);
            }
}

} // namespace

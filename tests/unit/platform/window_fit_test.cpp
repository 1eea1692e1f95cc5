// How much of a window a screen shows, and where a kept place goes on a screen.
#include "platform/desktop/window_fit.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowFit, AScrollBarTakesRoomBesideEachSideThatDoesNotFit)
{
    struct Case {
        QSize content, room, shown;
    };
    const int bar = 16;
    const Case cases[] = {
        {{354, 442}, {1264, 968}, {354, 442}}, // fits: all of it
        {{354, 442}, {354, 442}, {354, 442}},  // fits exactly
        {{354, 442}, {496, 336}, {370, 336}},  // too tall: the bar widens it
        {{354, 442}, {360, 336}, {360, 336}},  // too tall, the bar wider than the room
        {{582, 370}, {496, 400}, {496, 386}},  // too wide: the bar heightens it
        {{582, 370}, {496, 336}, {496, 336}},  // neither side fits
    };
    for (const Case& c : cases)
        EXPECT_EQ(scrolledSize(c.content, c.room, bar), c.shown)
            << c.content.width() << "x" << c.content.height() << " in " << c.room.width() << "x"
            << c.room.height();
}

TEST(WindowFit, APlacePartlyOffTheScreenComesOnItTheLeastWay)
{
    struct Case {
        QRect outer;
        QPoint kept;
    };
    const QRect available(0, 0, 1024, 740);
    const Case cases[] = {
        {{7, 7, 356, 474}, {7, 7}},          // within: where it was
        {{668, 266, 356, 474}, {668, 266}},  // touching the corner: where it was
        {{900, 400, 356, 474}, {668, 266}},  // off the right and the bottom
        {{-40, -10, 356, 474}, {0, 0}},      // off the left and the top
        {{1500, 100, 356, 474}, {668, 100}}, // on a screen that is gone
        {{100, 100, 1200, 900}, {0, 0}},     // larger than the screen: its top left
    };
    for (const Case& c : cases)
        EXPECT_EQ(keptWithin(c.outer, available), c.kept) << c.outer.x() << ", " << c.outer.y();
    EXPECT_EQ(keptWithin(QRect(10, 900, 300, 200), QRect(1024, 24, 1280, 1000)), QPoint(1024, 824));
}

} // namespace

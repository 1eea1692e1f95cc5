// Where the Smart Data Collector goes on the main window's screen: its own place left of
// the main window when it is whole there, else right of it, else moved into the screen.
#include "capture/smart_parser_place.h"

#include <gtest/gtest.h>

namespace {

TEST(SmartParserPlace, OwnPlaceWhereWholeElseRightElseMovedIntoTheScreen)
{
    // Centred in twips: 300 + (372 - 115) / 2 = 428.5 pixels, the half to the even 428.
    const QSize own(279, 115);
    const QRect screen(0, 0, 1280, 800);
    const struct {
        const char* what;
        QRect main;
        QRect screen;
        QPoint expected;
    } cases[] = {
        {"room on the left", {900, 300, 356, 372}, screen, {621, 428}},
        {"the left edge exactly", {279, 300, 356, 372}, screen, {0, 428}},
        {"one pixel short on the left", {278, 300, 356, 372}, screen, {634, 428}},
        {"at the screen's left edge", {0, 300, 356, 372}, screen, {356, 428}},
        // A second screen on the right of the first: its own left edge counts.
        {"left edge of a second screen", {1290, 100, 356, 372}, {1280, 0, 1024, 768}, {1646, 228}},
        // Below the bottom: it keeps its side and comes up into the screen.
        {"main window below the bottom", {600, 700, 356, 372}, screen, {321, 685}},
        {"above the top, at the left edge", {0, -300, 356, 372}, screen, {356, 0}},
        // No room on either side: moved into the screen from its own place.
        {"a screen narrower than both", {100, 100, 356, 372}, {0, 0, 600, 800}, {0, 228}},
        {"a screen smaller than the collector", {0, 0, 356, 372}, {0, 0, 200, 100}, {0, 0}},
        // Screens with a panel: the available area, not the whole screen.
        {"a panel on the left", {300, 300, 356, 372}, {48, 0, 1232, 800}, {656, 428}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(smartParserPlace(c.main, own, c.screen, 96), c.expected) << c.what;
}

} // namespace

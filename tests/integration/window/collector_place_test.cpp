// The Smart Data Collector under a window manager (openbox, KWin on X11 and KWin on
// Wayland through XWayland): beside the main window, its frame against the main window's
// frame, and whole on the screen also when the main window stands at the screen's left
// edge. The main window, taken out of the topmost layer and back before, keeps its place
// and size.
#include "app/form_layout.h"
#include "platform/desktop/screen_twips.h"
#include "tests/integration/capture/x11_peers.h"
#include "tests/integration/e2e/e2e_peers.h"
#include "tests/integration/window/desktop_session.h"
#include "tests/integration/window/wm_view.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

class SmartParserPlaceOnDesktop : public ::testing::TestWithParam<XvfbPeer::WindowManager> {};

TEST_P(SmartParserPlaceOnDesktop, BesideTheMainWindowAndWholeOnTheScreen)
{
    XvfbPeer xvfb(GetParam());
    ASSERT_TRUE(xvfb.started()) << qPrintable(xvfb.error());
    WmView wm(xvfb.display());
    ASSERT_TRUE(wm.connected());
    PrivateDesktop desktop(xvfb.display());
    const QRect screen = wm.workArea();
    const double dpi = desktopDpi(desktop);
    ASSERT_GT(dpi, 0) << "the probe gave no DPI";

    const struct {
        QPoint mainFrame;
        bool onTheLeft; // else on the right of the main window
    } cases[] = {{{500, 200}, true}, {{0, 200}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "main window at " << c.mainFrame);
        DesktopProgram probe(desktop, placeProbeExecutable(),
                             {QStringLiteral("collector"), QString::number(c.mainFrame.x()),
                              QString::number(c.mainFrame.y())});
        ASSERT_TRUE(probe.started()) << qPrintable(probe.error());
        const unsigned long mainWindow =
            waitForOutputLine(probe, QStringLiteral("MAIN"), 20000).toULong();
        const unsigned long collector =
            waitForOutputLine(probe, QStringLiteral("COLLECTOR"), 20000).toULong();
        ASSERT_NE(collector, 0u) << qPrintable(probe.output());
        ASSERT_TRUE(wm.waitUntilFramed(mainWindow, 10000));
        ASSERT_TRUE(wm.waitUntilFramed(collector, 10000));
        const WindowPlacement main = wm.settledPlacement(mainWindow);
        const WindowPlacement own = wm.settledPlacement(collector);
        // Out of the topmost layer and back, the main window kept its place and size.
        EXPECT_EQ(main.outer().topLeft(), c.mainFrame);
        EXPECT_EQ(main.outer().height(), twipsToPixels(formLayout(0, 6).layoutHeight, dpi));
        EXPECT_EQ(own.outer(), own.decorated);
        EXPECT_TRUE(screen.contains(own.outer())) << own.outer() << " on " << screen;
        if (c.onTheLeft)
            EXPECT_EQ(own.outer().right() + 1, main.outer().left());
        else
            EXPECT_EQ(own.outer().left(), main.outer().right() + 1);
        EXPECT_LE(std::abs(own.outer().center().y() - main.outer().center().y()), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, SmartParserPlaceOnDesktop,
                         ::testing::ValuesIn(placementWindowManagers), windowManagerName);

} // namespace

// The main window under a window manager (openbox, and KWin on X11 and on Wayland through
// XWayland, which tells a frame only once it has taken the window), as a user meets it: it starts
// with its whole frame on the screen, starts again where the user left it, round after round, and
// its outer height is the size table's. Without a window manager there is no frame.
#include "app/form_layout.h"
#include "platform/desktop/screen_twips.h"
#include "tests/integration/capture/x11_peers.h"
#include "tests/integration/contactbook/contactbook_peer.h"
#include "tests/integration/e2e/e2e_peers.h"
#include "tests/integration/window/desktop_session.h"
#include "tests/integration/window/wm_view.h"

#include <gtest/gtest.h>

namespace {

class MainWindowPlaceUnder : public ::testing::TestWithParam<XvfbPeer::WindowManager> {};

TEST_P(MainWindowPlaceUnder, StartsWhereTheUserLeftItWithTheTablesOuterHeight)
{
    XvfbPeer xvfb(GetParam());
    ASSERT_TRUE(xvfb.started()) << qPrintable(xvfb.error());
    WmView wm(xvfb.display());
    ASSERT_TRUE(wm.connected());
    PrivateDesktop desktop(xvfb.display());
    ContactBookPeer contactbook;
    const QString database = contactbook.makeDemo(QStringLiteral("demo.dbf"), 5);
    ASSERT_TRUE(contactbook.start({database})) << qPrintable(contactbook.error());
    // No service on any preset button: an address-based layout without custom slots.
    desktop.folder().write(QStringLiteral("program/Settings.ini"), "[Buttons]\r\n");
    const double dpi = desktopDpi(desktop);
    ASSERT_GT(dpi, 0) << "the probe gave no DPI";
    const int tableHeight = twipsToPixels(formLayout(0, 6).layoutHeight, dpi);
    const QRect screen = wm.workArea();

    // The first start: at 100, 100 twips. Then the user drags the window by its title bar
    // and closes it, and it starts where it was left.
    QPoint expected(twipsToPixels(100, dpi), twipsToPixels(100, dpi));
    const QPoint drags[] = {{300, 150}, {-250, 200}, {600, -300}, {-500, 200}, {250, -50}};
    for (int round = 0; round <= 5; ++round) {
        SCOPED_TRACE(::testing::Message() << "start " << round + 1);
        DesktopProgram tressaline(desktop, tressalineExecutable());
        ASSERT_TRUE(tressaline.started()) << qPrintable(tressaline.error());
        const unsigned long window = wm.waitForClient("tressaline", 20000);
        ASSERT_NE(window, 0u) << "no main window: " << qPrintable(tressaline.output());
        const WindowPlacement placed = wm.settledPlacement(window);
        // The frame the window manager reports is the frame it draws.
        EXPECT_EQ(placed.outer(), placed.decorated);
        EXPECT_GT(placed.frame.top, 0) << "the window manager reported no title bar";
        EXPECT_EQ(placed.outer().topLeft(), expected);
        EXPECT_TRUE(screen.contains(placed.outer())) << placed.outer() << " on " << screen;
        EXPECT_EQ(placed.outer().height(), tableHeight);
        EXPECT_EQ(placed.client.width(), twipsToPixels(FormWidth, dpi));
        if (round == 5)
            break;

        // KWin on Wayland draws the title bars of XWayland's windows itself, where XTest's
        // pointer does not reach: the move is the window manager's own there.
        if (GetParam() == XvfbPeer::WindowManager::KWinWayland)
            wm.askToMove(window, drags[round]);
        else
            wm.dragTitleBar(window, drags[round]);
        const WindowPlacement moved = wm.settledPlacement(window);
        ASSERT_NE(moved.outer().topLeft(), placed.outer().topLeft()) << "the drag moved nothing";
        expected = moved.outer().topLeft();
        wm.close(window);
        ASSERT_TRUE(tressaline.waitForExit(10000))
            << "closing did not end it: " << qPrintable(tressaline.output());
    }
}

TEST_P(MainWindowPlaceUnder, APlaceKeptFromALargerScreenStartsWholeOnThisOne)
{
    XvfbPeer xvfb(GetParam());
    ASSERT_TRUE(xvfb.started()) << qPrintable(xvfb.error());
    WmView wm(xvfb.display());
    ASSERT_TRUE(wm.connected());
    PrivateDesktop desktop(xvfb.display());
    ContactBookPeer contactbook;
    const QString database = contactbook.makeDemo(QStringLiteral("demo.dbf"), 5);
    ASSERT_TRUE(contactbook.start({database})) << qPrintable(contactbook.error());
    desktop.folder().write(QStringLiteral("program/Settings.ini"), "[Buttons]\r\n");
    // Left near the right edge of this 1280x800 screen, Top below its bottom (in twips).
    desktop.folder().write(QStringLiteral("config/Tressaline/Tressaline.ini"),
                           "[Settings]\nLeft=18000\nTop=14000\n");
    DesktopProgram tressaline(desktop, tressalineExecutable());
    ASSERT_TRUE(tressaline.started()) << qPrintable(tressaline.error());
    const unsigned long window = wm.waitForClient("tressaline", 20000);
    ASSERT_NE(window, 0u) << "no main window: " << qPrintable(tressaline.output());
    const QRect outer = wm.settledPlacement(window).outer();
    const QRect screen = wm.workArea();
    EXPECT_TRUE(screen.contains(outer)) << outer << " on " << screen;
    // Moved the least way: into the bottom right corner.
    EXPECT_EQ(outer.bottomRight(), screen.bottomRight()) << outer << " on " << screen;
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, MainWindowPlaceUnder,
                         ::testing::ValuesIn(placementWindowManagers), windowManagerName);

} // namespace

TEST(MainWindowPlace, WithoutAWindowManagerTheClientAreaIsTheWholeTable)
{
    XvfbPeer xvfb(XvfbPeer::WindowManager::None);
    ASSERT_TRUE(xvfb.started()) << qPrintable(xvfb.error());
    WmView wm(xvfb.display());
    ASSERT_TRUE(wm.connected());
    PrivateDesktop desktop(xvfb.display());
    const double dpi = desktopDpi(desktop);
    ASSERT_GT(dpi, 0) << "the probe gave no DPI";
    DesktopProgram probe(desktop, placeProbeExecutable(), {"collector", "40", "60"});
    const unsigned long window = waitForOutputLine(probe, QStringLiteral("MAIN"), 20000).toULong();
    ASSERT_NE(window, 0u) << qPrintable(probe.output());
    const WindowPlacement placed = wm.settledPlacement(window);
    EXPECT_EQ(placed.frame, FrameExtents{});
    EXPECT_EQ(placed.client, QRect(40, 60, twipsToPixels(FormWidth, dpi),
                                   twipsToPixels(formLayout(0, 6).layoutHeight, dpi)));
}

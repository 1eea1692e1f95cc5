// An error box that comes up during Update Contact, under a window manager (openbox, KWin
// on X11 and KWin on Wayland through XWayland): it stands above the always-on-top main window, so
// that the user sees it and a click on its OK button answers it.
#include "app/form_layout.h"
#include "contactbook/store/contact_store.h"
#include "contactbook/store/field_catalogue.h"
#include "platform/desktop/screen_twips.h"
#include "tests/integration/capture/x11_peers.h"
#include "tests/integration/contactbook/contactbook_peer.h"
#include "tests/integration/e2e/e2e_peers.h"
#include "tests/integration/e2e/x11_user.h"
#include "tests/integration/window/desktop_session.h"
#include "tests/integration/window/wm_view.h"

#include <gtest/gtest.h>

// Xlib after Qt: its macros would break Qt's headers.
#include <X11/keysym.h>

namespace {

// A phone without a country code and without a blank: its mask cannot be found, and the
// update shows an error box after the question.
const QString unformattablePhone = QStringLiteral("[] 5551234567");

// A figure the probe printed after `word`.
QStringList probeFigures(const PrivateDesktop& desktop, const QString& program,
                         const QStringList& arguments, const QString& word)
{
    DesktopProgram probe(desktop, program, arguments);
    if (!probe.waitForExit(20000))
        return {};
    return waitForOutputLine(probe, word, 0).split(u' ', Qt::SkipEmptyParts);
}

class ErrorBoxInFront : public ::testing::TestWithParam<XvfbPeer::WindowManager> {};

TEST_P(ErrorBoxInFront, AnErrorDuringUpdateStandsAboveTheMainWindowAndAClickAnswersIt)
{
    XvfbPeer xvfb(GetParam());
    ASSERT_TRUE(xvfb.started()) << qPrintable(xvfb.error());
    WmView wm(xvfb.display());
    ASSERT_TRUE(wm.connected());
    X11User user(xvfb.display());
    ASSERT_TRUE(user.connected());
    PrivateDesktop desktop(xvfb.display());
    ContactBookPeer contactbook;
    const QString database = contactbook.makeDemo(QStringLiteral("demo.dbf"), 3);
    {
        const auto store = ContactStore::open(database);
        ASSERT_TRUE(store);
        for (qint64 id : store->contactIds())
            store->setValue(id, FieldId::Phone, unformattablePhone, QStringLiteral("test"));
    }
    ASSERT_TRUE(contactbook.start({database})) << qPrintable(contactbook.error());
    const TempFolder& files = desktop.folder();
    files.write(QStringLiteral("program/Presets/Phone.isf"),
                "[Settings]\r\nName=Phone\r\nF0=26\r\nF3=30\r\nF7=35\r\n");
    files.write(QStringLiteral("program/Settings.ini"), "[Buttons]\r\n1=Phone\r\n");
    // The main window in the middle of the screen, where a box centred on the screen or on
    // the window meets it.
    files.write(QStringLiteral("config/Tressaline/Tressaline.ini"),
                "[Settings]\nLeft=7050\nTop=3000\n");

    const QStringList bar =
        probeFigures(desktop, layoutProbeExecutable(), {}, QStringLiteral("MENUBAR"));
    const double dpi = desktopDpi(desktop);
    const QStringList ok = probeFigures(desktop, placeProbeExecutable(),
                                        {QStringLiteral("okbutton")}, QStringLiteral("OKBUTTON"));
    ASSERT_EQ(bar.size(), 1) << "the layout probe gave no menu bar";
    ASSERT_GT(dpi, 0) << "the probe gave no DPI";
    ASSERT_EQ(ok.size(), 2) << "the probe gave no OK button";

    DesktopProgram tressaline(desktop, tressalineExecutable());
    ASSERT_TRUE(tressaline.started()) << qPrintable(tressaline.error());
    const unsigned long mainWindow = wm.waitForClient("tressaline", 20000);
    ASSERT_NE(mainWindow, 0u) << "no main window: " << qPrintable(tressaline.output());
    const WindowPlacement placed = wm.settledPlacement(mainWindow);

    // Update Contact, clicked; Yes to the question, by its key.
    const int buttonsTop = formLayout(0, 7).buttonsTop;
    user.click(placed.client.topLeft() +
               QPoint(twipsToPixels(1950 + 1275 / 2.0, dpi),
                      bar[0].toInt() + twipsToPixels(buttonsTop + 325 / 2.0, dpi)));
    const unsigned long question = wm.waitForNewClient("tressaline", {mainWindow}, 20000);
    ASSERT_NE(question, 0u) << "no question: " << qPrintable(tressaline.output());
    ASSERT_TRUE(user.waitForFocus(question, 10000)) << "the question has no keyboard focus";
    user.key(XK_y, {XK_Alt_L});

    const unsigned long box = wm.waitForNewClient("tressaline", {mainWindow, question}, 20000);
    ASSERT_NE(box, 0u) << "no error box: " << qPrintable(tressaline.output());
    const WindowPlacement shown = wm.settledPlacement(box);
    const QList<unsigned long> stack = wm.stacking();
    EXPECT_GT(stack.indexOf(box), stack.indexOf(mainWindow))
        << "the box \"" << qPrintable(user.title(box)) << "\" is below the main window";

    user.click(shown.client.bottomRight() + QPoint(1, 1) - QPoint(ok[0].toInt(), ok[1].toInt()));
    EXPECT_TRUE(wm.waitUntilUnmanaged(box, 10000)) << "the click did not answer the box";
    EXPECT_TRUE(tressaline.running()) << qPrintable(tressaline.output());
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, ErrorBoxInFront,
                         ::testing::ValuesIn(placementWindowManagers), windowManagerName);

} // namespace

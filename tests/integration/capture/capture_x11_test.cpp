// The browser capture on a real X server (a private Xvfb) against the test's own X client,
// which plays browser windows and answers Ctrl+C by taking CLIPBOARD with a known text.
#include "capture/modGrabText.h"
#include "platform/app_error.h"
#include "platform/desktop/x11_window_system.h"
#include "tests/integration/capture/x11_peers.h"
#include "tests/support/memory_settings_store.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <QElapsedTimer>

using namespace Qt::StringLiterals;

namespace {

constexpr X11Patience patient{std::chrono::seconds(20), std::chrono::seconds(20)};

class CaptureX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(xvfb.started()) << xvfb.error().toStdString();
        // The played browser answers in its own time, which beside a heavy load can pass the
        // seconds a user's desktop is given.
        desktop = std::make_unique<X11WindowSystem>(xvfb.display(), patient);
        setWindowSystem(desktop.get());
    }

    // Starts the client; the test fails when it does not come up.
    std::unique_ptr<TestClientPeer> play(const QStringList& arguments)
    {
        auto client = std::make_unique<TestClientPeer>(xvfb.display(), arguments);
        EXPECT_TRUE(client->started()) << client->error().toStdString();
        return client;
    }

    XvfbPeer xvfb;
    MemorySettingsStore settings;
    std::unique_ptr<X11WindowSystem> desktop;
};

// The walk over a desktop of played windows: the front-most main browser window wins.
// `managed` tells whether a window manager runs, which keeps the unmapped window out of
// its list.
void walkFindsTheFrontMostMainBrowserWindow(const QByteArray& display, WindowSystem& desktop,
                                            bool managed)
{
    // Bottom to top; the last is the top window, which is never examined.
    // clang-format off
    TestClientPeer client(display, {
        "--window", "Mozilla Firefox", "--text", "back browser",             // 0
        "--window", "Chromium", "--text", "Springfield, IL 62701",           // 1
        "--window", "Notes",                                                 // 2
        "--window", "Firefox - Save As", "--owner", "2", "--text", "dialog", // 3
        "--window", "Firefox Library", "--tool", "--text", "tool",           // 4
        "--window", "Firefox hidden", "--unmapped", "--text", "hidden",      // 5
        "--window", "Terminal", "--text", "terminal",                        // 6
        "--window", "Mozilla Firefox", "--text", "top",                      // 7
    });
    // clang-format on
    ASSERT_TRUE(client.started()) << client.error().toStdString();

    // Each new window goes on top: the stacking order is the creation order.
    QList<WindowHandle> front = desktop.topLevelWindows();
    front.removeIf([&](WindowHandle w) { return !client.windows().contains(w); });
    QList<WindowHandle> expected = client.windows();
    if (managed)
        expected.removeAt(5);
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(front, expected);

    EXPECT_EQ(GetBrowserText(), QString("Springfield, IL 62701"));
}

TEST_F(CaptureX11, WalkFindsTheFrontMostMainBrowserWindow)
{
    walkFindsTheFrontMostMainBrowserWindow(xvfb.display(), *desktop, true);
}

TEST(CaptureX11WithoutWindowManager, WalkTakesTheRootsChildren)
{
    XvfbPeer bare(XvfbPeer::WindowManager::None);
    ASSERT_TRUE(bare.started()) << bare.error().toStdString();
    MemorySettingsStore settings;
    X11WindowSystem desktop(bare.display());
    setWindowSystem(&desktop);
    walkFindsTheFrontMostMainBrowserWindow(bare.display(), desktop, false);
}

TEST_F(CaptureX11, TheManagersStackingIsWalkedAndTheBrowserActivated)
{
    // Created bottom to top as 0, 1, 2; activated by the manager, they stack 1, 0, 2.
    // clang-format off
    const auto client = play({
        "--window", "Chromium", "--text", "in front by the manager",     // 0
        "--window", "Mozilla Firefox", "--text", "in front by creation", // 1
        "--window", "Tressaline",                                        // 2
        "--activate", "0,2",
    });
    // clang-format on
    ASSERT_TRUE(client->started());
    ASSERT_EQ(activeWindow(xvfb.display()), client->windows()[2]);

    EXPECT_EQ(GetBrowserText(), QString("in front by the manager"));
    // The grab ends with the browser in front, as the user left it.
    EXPECT_EQ(activeWindow(xvfb.display()), client->windows()[0]);
}

TEST_F(CaptureX11, MinimizedBrowserIsUsedAndRestored)
{
    // clang-format off
    const auto client = play({
        "--window", "Mozilla Firefox", "--text", "from the minimized browser", "--iconic",
        "--window", "Tressaline",
    });
    // clang-format on
    ASSERT_TRUE(client->started());
    const WindowHandle browser = client->windows()[0];
    ASSERT_TRUE(isMinimized(xvfb.display(), browser));

    EXPECT_EQ(GetBrowserText(), QString("from the minimized browser"));
    EXPECT_FALSE(isMinimized(xvfb.display(), browser));
    EXPECT_EQ(activeWindow(xvfb.display()), browser);
}

TEST_F(CaptureX11, WindowOwnedByAToolWindowIsTaken)
{
    // clang-format off
    const auto client = play({
        "--window", "Mozilla Firefox", "--text", "main window",
        "--window", "Palette", "--tool",
        "--window", "Mozilla Firefox - Downloads", "--owner", "1", "--text", "owned by palette",
        "--window", "Tressaline",
    });
    // clang-format on
    ASSERT_TRUE(client->started());
    EXPECT_TRUE(desktop->isToolWindow(client->windows()[1]));
    EXPECT_EQ(desktop->owner(client->windows()[2]), client->windows()[1]);
    EXPECT_EQ(GetBrowserText(), QString("owned by palette"));
}

TEST_F(CaptureX11, NoBrowserGivesNoTextAndLeavesTheClipboardEmpty)
{
    // The keeper plays a clipboard manager holding what the user copied before; it would
    // put that text back if the clipboard were left without owner.
    // clang-format off
    const auto client = play({
        "--keeper", "copied before",
        "--window", "Terminal",
        "--window", "Mozilla Firefox", // the top window: not examined
    });
    // clang-format on
    ASSERT_TRUE(client->started());
    ASSERT_EQ(desktop->clipboardText(), QString("copied before"));

    EXPECT_EQ(GetBrowserText(), std::nullopt);
    EXPECT_EQ(desktop->clipboardText(), QString());
    // Other programs get the empty text at once while we idle in the event loop.
    EXPECT_EQ(client->readClipboardWithEventLoop(5000), QByteArray("CLIPBOARD"));
}

TEST_F(CaptureX11, BrowserThatCopiesNothingGivesEmptyTextInBoundedTime)
{
    // The desktop a user has: nothing copies, so every wait runs to its end.
    X11WindowSystem usersDesktop(xvfb.display());
    setWindowSystem(&usersDesktop);
    // clang-format off
    const auto client = play({
        "--keeper", "copied before",
        "--window", "Mozilla Firefox",
        "--window", "Tressaline",
    });
    // clang-format on
    ASSERT_TRUE(client->started());

    QElapsedTimer timer;
    timer.start();
    const std::optional<QString> text = GetBrowserText();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, QString());
    EXPECT_LT(timer.elapsed(), 15000); // no hang: the bounded waits end it
}

TEST_F(CaptureX11, BrowserThatHandlesKeysLateIsWaitedForWithinTheBound)
{
    // A user's desktop, where the copy is waited for a second, but a browser that handles
    // Ctrl+C seconds late, as one that asks a screen reader about every key first.
    X11WindowSystem usersDesktop(xvfb.display(), X11Patience{std::chrono::seconds(20), {}});
    setWindowSystem(&usersDesktop);
    struct Case {
        const char* name;
        QStringList browser;
        QString expected;
    };
    const Case cases[] = {
        {"copies late",
         {"--late-keys", "2500", "--text", "Springfield, IL 62701"},
         "Springfield, IL 62701"},
        {"copies nothing late", {"--late-keys", "2500"}, ""},
        // It never says when it has handled the keys: the grab bound ends the wait.
        {"answers no ping", {"--late-keys", "0", "--hostile", "deaf"}, ""},
    };
    for (const Case& c : cases) {
        const auto client = play(QStringList{"--window", "Mozilla Firefox"} + c.browser +
                                 QStringList{"--window", "Tressaline"});
        ASSERT_TRUE(client->started()) << c.name;
        QElapsedTimer timer;
        timer.start();
        const std::optional<QString> text = GetBrowserText();
        EXPECT_LT(timer.elapsed(), 30000) << c.name; // no hang
        ASSERT_TRUE(text.has_value()) << c.name;
        EXPECT_EQ(*text, c.expected) << c.name;
    }
}

TEST_F(CaptureX11, TextArrivesWhateverWayTheOwnerHandsItOver)
{
    QString lfLines;
    for (int i = 0; i < 40; ++i)
        lfLines += QStringLiteral("Zürich %1 — Bahnhofstrasse\n").arg(i);
    QString crlfLines = lfLines;
    crlfLines.replace(u"\n"_s, u"\r\n"_s);
    const QString longText(100 * 1024, u'x');
    struct Case {
        const char* name;
        QString text;
        QStringList options;
        QString expected;
    };
    const Case cases[] = {
        {"UTF-8", "Zürich — 8001", {}, "Zürich — 8001"},
        {"STRING only", "Café au lait", {"--string-only"}, "Café au lait"},
        // C1 controls reach the slots as nothing, as other control characters do.
        {"STRING with C1 controls", "Caf\u0085é\u009f au lait", {"--string-only"}, "Café au lait"},
        {"not UTF-8 though labelled so", "Café au lait", {"--hostile", "bad-utf8"}, "Café au lait"},
        // Browsers end lines with LF; the grab rules get CR LF.
        {"LF lines in pieces", lfLines, {"--pieces"}, crlfLines},
        {"CR LF lines stay", crlfLines, {}, crlfLines},
        {"100 KB", longText, {}, longText},
    };
    for (const Case& c : cases) {
        const auto client = play(QStringList{"--window", "Chromium", "--text", c.text} + c.options +
                                 QStringList{"--window", "Tressaline"});
        ASSERT_TRUE(client->started());
        EXPECT_EQ(GetBrowserText(), c.expected) << c.name;
    }
}

TEST_F(CaptureX11, HostileOwnerCannotHoldTheGrabOrFillTheMemory)
{
    struct Case {
        const char* name;
        const char* mode;
        // The most bytes the read may have let the owner hand over.
        qint64 bytesBound;
    };
    const Case cases[] = {
        {"never answers", "silent", 0},
        {"stops half way", "stops", 4096},
        {"endless trickle", "trickle", 4096},
        {"endless flood", "flood", clipboardTextLimit + 60 * 1024},
    };
    for (const Case& c : cases) {
        // A text that would be long enough to end the transfers; the hostile ones never do.
        const auto client = play({"--window", "Chromium", "--text", QString(4096, u'a'),
                                  "--hostile", c.mode, "--window", "Tressaline"});
        ASSERT_TRUE(client->started());
        QElapsedTimer timer;
        timer.start();
        const std::optional<QString> text = GetBrowserText();
        // No hang: without an overall bound the endless owners hold the grab for ever.
        EXPECT_LT(timer.elapsed(), 15000) << c.name;
        ASSERT_TRUE(text.has_value()) << c.name;
        EXPECT_EQ(*text, QString()) << c.name;
        const TestClientPeer::Stats stats = client->stats();
        EXPECT_LE(stats.bytesHandedOver, c.bytesBound) << c.name;
        // Having failed with UTF-8 text, it is not asked for its Latin-1 text.
        EXPECT_EQ(stats.utf8Requests, 1) << c.name;
        EXPECT_EQ(stats.stringRequests, 0) << c.name;
    }
}

TEST_F(CaptureX11, TopBrowserWindowAloneIsNotTaken)
{
    const auto client =
        play({"--window", "Terminal", "--window", "Mozilla Firefox", "--text", "top"});
    ASSERT_TRUE(client->started());
    EXPECT_EQ(GetBrowserText(), std::nullopt);
}

TEST(CaptureX11Display, UnreachableDisplayRaisesAnError)
{
    X11WindowSystem desktop(":65000");
    EXPECT_THROW(desktop.topLevelWindows(), AppError);
}

} // namespace

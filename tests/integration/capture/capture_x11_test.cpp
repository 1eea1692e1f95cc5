// The browser capture on a real X server (a private Xvfb) against the test's own X client,
// which plays browser windows and answers Ctrl+C by taking CLIPBOARD with a known text.
#include "app_error.h"
#include "modGrabText.h"
#include "settings_store.h"
#include "x11_peers.h"
#include "x11_window_system.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <QElapsedTimer>

namespace {

class CaptureX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(xvfb.started()) << xvfb.error().toStdString();
        desktop = std::make_unique<X11WindowSystem>(xvfb.display());
        setWindowSystem(desktop.get());
    }
    void TearDown() override { setWindowSystem(nullptr); }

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

TEST_F(CaptureX11, WalkFindsTheFrontMostMainBrowserWindow)
{
    // Bottom to top; the last is the top window, which is never examined.
    // clang-format off
    const auto client = play({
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
    ASSERT_TRUE(client->started());

    // No window manager: the stacking order is the creation order, front-most first.
    QList<WindowHandle> front = desktop->topLevelWindows();
    front.removeIf([&](WindowHandle w) { return !client->windows().contains(w); });
    QList<WindowHandle> expected = client->windows();
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(front, expected);

    EXPECT_EQ(GetBrowserText(), QString("Springfield, IL 62701"));
}

TEST_F(CaptureX11, WindowManagerGivesTheStackingAndActivates)
{
    // Created bottom to top as 0, 1, 2; the manager stacks them 1, 0, 2.
    // clang-format off
    const auto client = play({
        "--window", "Chromium", "--text", "in front by the manager",     // 0
        "--window", "Mozilla Firefox", "--text", "in front by creation", // 1
        "--window", "Tressaline",                                        // 2
        "--manager", "1,0,2",
    });
    // clang-format on
    ASSERT_TRUE(client->started());

    EXPECT_EQ(GetBrowserText(), QString("in front by the manager"));
    // Asked for the window twice, on the user's behalf.
    const QByteArray request = "ACTIVATE " + QByteArray::number(client->windows()[0]) + " 2";
    EXPECT_EQ(client->nextLine(2000), request);
    EXPECT_EQ(client->nextLine(2000), request);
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

TEST_F(CaptureX11, TextArrivesWhateverWayTheOwnerHandsItOver)
{
    QString longText;
    for (int i = 0; i < 40; ++i)
        longText += QStringLiteral("Zürich %1 — Bahnhofstrasse\n").arg(i);
    struct Case {
        const char* name;
        QString text;
        QStringList options;
    };
    const Case cases[] = {
        {"UTF-8", "Zürich — 8001", {}},
        {"STRING only", "Café au lait", {"--string-only"}},
        {"in pieces", longText, {"--pieces"}},
    };
    for (const Case& c : cases) {
        const auto client = play(QStringList{"--window", "Chromium", "--text", c.text} + c.options +
                                 QStringList{"--window", "Tressaline"});
        ASSERT_TRUE(client->started());
        EXPECT_EQ(GetBrowserText(), c.text) << c.name;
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

// The window walk and copy sequence of the browser capture, against the window-system double.
#include "capture/desktop/browser_grab.h"
#include "capture/modGrabText.h"
#include "config/settings.h"
#include "tests/support/fake_window_system.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/scoped_environment.h"

#include <gtest/gtest.h>

namespace {

class GrabText : public ::testing::Test {
protected:
    // A visible, unowned main window.
    static FakeWindow window(const QString& title, std::optional<QString> selection = {})
    {
        FakeWindow w;
        w.title = title;
        w.selection = std::move(selection);
        return w;
    }

    MemorySettingsStore settings;
    FakeWindowSystem desktop;
};

TEST_F(GrabText, AppWindowRules)
{
    const WindowHandle normal = desktop.add(window("Notes"));
    FakeWindow tool = window("Palette");
    tool.tool = true;
    const WindowHandle toolWindow = desktop.add(tool);

    struct Case {
        const char* name;
        FakeWindow window;
        bool expected;
    };
    FakeWindow hidden = window("Mozilla");
    hidden.visible = false;
    FakeWindow child = window("Mozilla");
    child.parent = normal;
    FakeWindow ownedByNormal = window("Internet Explorer");
    ownedByNormal.owner = normal;
    FakeWindow ownedByTool = window("Internet Explorer");
    ownedByTool.owner = toolWindow;
    FakeWindow itselfTool = window("Mozilla");
    itselfTool.tool = true;
    const Case cases[] = {
        {"main window", window("Mozilla"), true},
        {"invisible", hidden, false},
        {"child window", child, false},
        {"owned by a normal window", ownedByNormal, false},
        {"owned by a tool window", ownedByTool, true},
        {"a tool window", itselfTool, false},
    };
    for (const Case& c : cases) {
        const WindowHandle handle = desktop.add(c.window);
        EXPECT_EQ(isAppWindow(handle), c.expected) << c.name;
    }
}

TEST_F(GrabText, BrowserTitleWords)
{
    const QString filler(247, u'x');
    struct Case {
        QString title;
        bool expected;
    };
    const Case cases[] = {
        {"Mozilla Firefox", true},
        {"start page - mozilla", true},
        {"Microsoft Internet Explorer", true},
        {"Netscape Navigator", true},
        {"News - Chromium", true},
        {"Inbox - Google Chrome", true},
        {"New tab - Microsoft Edge", true},
        {"Brave", true},
        {"Opera", true},
        {"Vivaldi", true},
        {"FIREFOX", true},
        {"Terminal", false},
        {"", false},
        // The title is seen up to its 254th character: a word ending there counts, one
        // that runs past it does not.
        {filler + "Firefox", true},
        {filler + "xFirefox", false},
    };
    for (const Case& c : cases) {
        const WindowHandle handle = desktop.add(window(c.title));
        EXPECT_EQ(isBrowserWindow(handle), c.expected) << c.title.toStdString();
    }
}

TEST_F(GrabText, TitleWordsComeFromTheSetting)
{
    storeSetting(SettingKey::BrowserTitleWords, QStringLiteral(" Konqueror , Falkon,"));
    EXPECT_TRUE(isBrowserWindow(desktop.add(window("Home - konqueror"))));
    EXPECT_TRUE(isBrowserWindow(desktop.add(window("Falkon"))));
    EXPECT_FALSE(isBrowserWindow(desktop.add(window("Mozilla Firefox"))));
    // The empty word left by the trailing comma matches nothing.
    EXPECT_FALSE(isBrowserWindow(desktop.add(window("Terminal"))));
}

TEST_F(GrabText, TopWindowIsNeverTaken)
{
    desktop.add(window("Mozilla Firefox", QString("top")));
    desktop.add(window("Terminal"));
    desktop.add(window("Chromium", QString("behind")));
    EXPECT_EQ(GetBrowserText(), QString("behind"));

    FakeWindowSystem onlyTop;
    onlyTop.add(window("Mozilla Firefox", QString("top")));
    EXPECT_EQ(GetBrowserText(), std::nullopt);
}

TEST_F(GrabText, FrontMostMainBrowserWindowWins)
{
    desktop.add(window("Tressaline"));
    FakeWindow dialog = window("Mozilla - Save as", QString("dialog"));
    dialog.owner = desktop.add(window("Terminal"));
    desktop.add(dialog);
    FakeWindow palette = window("Firefox tools", QString("palette"));
    palette.tool = true;
    desktop.add(palette);
    FakeWindow minimised = window("Firefox", QString("hidden"));
    minimised.visible = false;
    desktop.add(minimised);
    const WindowHandle front = desktop.add(window("Chromium", QString("front")));
    desktop.add(window("Mozilla Firefox", QString("back")));

    EXPECT_EQ(GetBrowserText(), QString("front"));
    EXPECT_EQ(desktop.actions, QStringList({"clear", "clear", QString("front %1").arg(front),
                                            "ctrl+c", QString("handled %1").arg(front), "wait",
                                            QString("front %1").arg(front), "read"}));
}

TEST_F(GrabText, NoBrowserGivesNoTextAndAnEmptyClipboard)
{
    desktop.clipboard = "what the user copied before";
    desktop.add(window("Tressaline"));
    desktop.add(window("Terminal"));
    desktop.add(window("Mail"));

    EXPECT_EQ(GetBrowserText(), std::nullopt);
    EXPECT_EQ(desktop.clipboard, QString());
    EXPECT_EQ(desktop.actions, QStringList({"clear"}));
}

// A Wayland session's grab falls back to the PRIMARY selection: the user's clipboard is
// cleared only when an X11 browser window is found and asked to copy.
TEST_F(GrabText, WaylandGrabLeavesTheClipboardAloneWithoutAnX11Browser)
{
    ScopedEnvironment session;
    session.set("WAYLAND_DISPLAY", "wayland-test");
    desktop.clipboard = "what the user copied before";
    desktop.add(window("Tressaline"));
    desktop.add(window("Terminal"));

    EXPECT_EQ(grabBrowserText(1), QString());
    EXPECT_EQ(desktop.clipboard, QString("what the user copied before"));
    EXPECT_FALSE(desktop.actions.contains("clear"));

    const WindowHandle browser = desktop.add(window("Chromium", QString("Springfield")));
    EXPECT_EQ(grabBrowserText(1), QString("Springfield"));
    EXPECT_EQ(desktop.actions.first(), QString("clear"));
    EXPECT_EQ(desktop.actions.count("clear"), 1);
    EXPECT_TRUE(desktop.actions.contains(QString("front %1").arg(browser)));
}

TEST_F(GrabText, BrowserWithoutSelectionGivesEmptyText)
{
    desktop.clipboard = "what the user copied before";
    desktop.add(window("Tressaline"));
    desktop.add(window("Mozilla Firefox"));

    const std::optional<QString> text = GetBrowserText();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, QString());
}

TEST_F(GrabText, CopySelectionActivatesPausesCopiesWaitsAndReadsInOrder)
{
    desktop.clipboard = "stale";
    const WindowHandle browser = desktop.add(window("Firefox", QString("Springfield, IL 62701")));

    EXPECT_EQ(CopySelection(browser), QString("Springfield, IL 62701"));
    const QString front = QString("front %1").arg(browser);
    const QString handled = QString("handled %1").arg(browser);
    ASSERT_EQ(desktop.actions,
              QStringList({"clear", front, "ctrl+c", handled, "wait", front, "read"}));
    EXPECT_GE(desktop.actionTimes[2] - desktop.actionTimes[1], std::chrono::milliseconds(10));
}

} // namespace

TEST(ClipboardLineEnds, BareLineFeedsBecomeCrLf)
{
    const std::pair<QString, QString> cases[] = {
        {"Acme Widgets Ltd\n12 Harbour Road\nPortsmouth",
         "Acme Widgets Ltd\r\n12 Harbour Road\r\nPortsmouth"},
        {"ends with a line\n", "ends with a line\r\n"},
        {"\n\nblank lines", "\r\n\r\nblank lines"},
        {"already\r\nCR LF", "already\r\nCR LF"},
        {"mixed\r\nand\nbare", "mixed\r\nand\r\nbare"},
        {"a lone\rCR stays", "a lone\rCR stays"},
        {"no lines", "no lines"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(withCrLfLineEnds(text), expected) << text.toStdString();
}

TEST_F(GrabText, CopiedLinesReachTheGrabWithCrLf)
{
    desktop.add(window("Tressaline"));
    desktop.add(window("Chromium", QString("Acme Widgets Ltd\n12 Harbour Road\nPortsmouth")));
    EXPECT_EQ(GetBrowserText(), QString("Acme Widgets Ltd\r\n12 Harbour Road\r\nPortsmouth"));
}

// The page bridge client against the bridge's double on a private session bus: which
// bridge answers for the front browser, the grab through it (no clipboard, no keys), and
// today's road when a bridge is absent, fails or keeps silent.
#include "capture/desktop/browser_grab.h"
#include "capture/desktop/page_bridge.h"
#include "capture/page_entity.h"
#include "tests/support/fake_page_bridge.h"
#include "tests/support/fake_window_system.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/scoped_environment.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The values are made up; what matters is that they differ. The same number on a window and on a
// bridge is what joins the two.
constexpr std::uint32_t chromiumPid = 4101;
constexpr std::uint32_t firefoxPid = 4202;

QJsonObject answer(const QString& selection, bool focused = false)
{
    // The answer is built as JSON text and parsed again, so these tests see the same shape as the
    // ones that go over the bus.
    return QJsonDocument::fromJson(FakePageBridge::selectionJson(selection, focused).toUtf8())
        .object();
}

TEST(FrontAnswer, ChoosesTheFrontBrowsersBridge)
{
    const BridgeAnswer chromium{chromiumPid, answer(QStringLiteral("from chromium"))};
    const BridgeAnswer firefox{firefoxPid, answer(QStringLiteral("from firefox"))};
    const BridgeAnswer focusedFirefox{firefoxPid, answer(QStringLiteral("from firefox"), true)};
    const BridgeAnswer focusedChromium{chromiumPid, answer(QStringLiteral("from chromium"), true)};
    struct Case {
        const char* name;
        QList<BridgeAnswer> answers;
        std::uint32_t frontPid;
        qsizetype bridgeCount;
        std::optional<QString> expected;
    };
    // A known process id decides alone: its bridge is taken even if another claims the focus, and
    // without one there is no answer. With 0 the single focused answer wins, and an unfocused one
    // is taken just when it is the only bridge. Two claims of focus cancel each other.
    const Case cases[] = {
        {"the window's process", {chromium, focusedFirefox}, chromiumPid, 2, "from chromium"},
        {"the window's browser has no bridge", {firefox}, chromiumPid, 1, std::nullopt},
        {"the focused window", {chromium, focusedFirefox}, 0, 2, "from firefox"},
        {"two claim the focus", {focusedChromium, focusedFirefox}, 0, 2, std::nullopt},
        {"the only bridge", {firefox}, 0, 1, "from firefox"},
        {"one of two answered, unfocused", {firefox}, 0, 2, std::nullopt},
        {"two, none focused", {chromium, firefox}, 0, 2, std::nullopt},
        {"none answered", {}, 0, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<QJsonObject> chosen = frontAnswer(c.answers, c.frontPid, c.bridgeCount);
        // The test stops here on a mismatch, so the expected text below is not read when there is
        // none.
        ASSERT_EQ(chosen.has_value(), c.expected.has_value()) << c.name;
        if (chosen) {
            EXPECT_EQ(pageSelection(*chosen), *c.expected) << c.name;
        }
    }
}

TEST(PageEntities, HostileValuesComeBackCleanAndBounded)
{
    QJsonArray entities;
    QJsonArray lines;
    // More lines, telephones, characters and entities are given than the limits let through, so
    // the sizes checked below are the limits themselves and not the input's.
    for (int i = 0; i < 12; ++i)
        lines.append(QStringLiteral("line %1").arg(i));
    QJsonArray phones;
    // One kind is known and the rest are not. An unknown kind is emptied while the number is kept.
    for (int i = 0; i < 14; ++i)
        phones.append(QJsonObject{{QStringLiteral("number"), QStringLiteral("555-01%1").arg(i)},
                                  {QStringLiteral("kind"), i == 0 ? "fax" : "pager"}});
    // The name carries a bell, a direction override and a line end, all of which are dropped. The
    // email is a number and not a string, which reads as empty and does not spoil the rest of the
    // entity.
    entities.append(
        QJsonObject{{QStringLiteral("name"), QStringLiteral("Acme\u0007 <b>Widgets</b>\u202e\r\n")},
                    {QStringLiteral("organization"), QString(10000, u'x')},
                    {QStringLiteral("streetLines"), lines},
                    {QStringLiteral("telephones"), phones},
                    {QStringLiteral("email"), 42}});
    entities.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("\u0001\u0002")}});
    entities.append(QStringLiteral("not an object"));
    for (int i = 0; i < 30; ++i)
        entities.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("Shop %1").arg(i)}});

    const QList<PageEntity> parsed = pageEntities({{QStringLiteral("entities"), entities}});
    // The size must be right before front and the second element are used.
    ASSERT_EQ(parsed.size(), pageEntityLimit);
    const PageEntity& first = parsed.front();
    // Markup stays text: nothing of the page is ever rendered or run.
    EXPECT_EQ(first.name, QStringLiteral("Acme <b>Widgets</b>"));
    EXPECT_EQ(first.organization.size(), pageValueLimit);
    EXPECT_EQ(first.streetLines.size(), pageStreetLineLimit);
    ASSERT_EQ(first.telephones.size(), pageTelephoneLimit);
    EXPECT_EQ(first.telephones[0],
              (PageTelephone{QStringLiteral("555-010"), QStringLiteral("fax")}));
    EXPECT_EQ(first.telephones[1].kind, QString());
    EXPECT_EQ(first.email, QString());
    // The entity of control characters only, and the one that is no object, are left out.
    EXPECT_EQ(parsed[1].name, QStringLiteral("Shop 0"));
}

TEST(PageEntities, SelectionKeepsItsLineBreaksOnly)
{
    // The tab goes without leaving a space, and so do the null character and the zero-width space.
    // The literal keeps its full length, so the text is not cut at the null. Line feeds are still
    // bare here; CR LF comes later, in the grab.
    EXPECT_EQ(pageSelection(answer(QStringLiteral("Acme\tWidgets\n12 Harbour\u0000 Road\u200b\n"))),
              QStringLiteral("AcmeWidgets\n12 Harbour Road\n"));
    // A missing selection reads as empty, so this function alone cannot tell an error answer from
    // a page with nothing selected.
    EXPECT_EQ(pageSelection(QJsonObject{}), QString());
}

// The text a window would copy and the text a bridge answers differ in these tests, so the result
// itself shows which road the grab took.
class BridgeGrab : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The session is fixed to X11, so the tests take the same road on whatever desktop they
        // are run.
        session.unset("WAYLAND_DISPLAY");
        session.set("XDG_SESSION_TYPE", "x11");
        // This window takes the top place, which the walk skips, so a browser added later can be
        // found.
        desktop.add(window(QStringLiteral("Tressaline"), 0));
        desktop.clipboard = QStringLiteral("what the user copied before");
    }
    WindowHandle addBrowser(const QString& title, std::uint32_t pid, const QString& copied)
    {
        return desktop.add(window(title, pid, copied));
    }
    static FakeWindow window(const QString& title, std::uint32_t pid,
                             std::optional<QString> selection = {})
    {
        FakeWindow w;
        w.title = title;
        w.pid = pid;
        w.selection = std::move(selection);
        return w;
    }
    bool clipboardUntouched() const
    {
        // The text alone would not be enough: a clear or a copy followed by a restore would leave
        // it the same, so the logged actions are checked too.
        return desktop.clipboard == QStringLiteral("what the user copied before") &&
               !desktop.actions.contains(QStringLiteral("clear")) &&
               !desktop.actions.contains(QStringLiteral("ctrl+c"));
    }

    ScopedEnvironment session;
    MemorySettingsStore settings;
    FakeWindowSystem desktop;
};

TEST_F(BridgeGrab, TheFrontBrowsersBridgeGivesTheTextWithoutClipboardOrKeys)
{
    addBrowser(QStringLiteral("Listing - Chromium"), chromiumPid, QStringLiteral("copied"));
    FakePageBridge firefox(firefoxPid, QStringLiteral("firefox"));
    FakePageBridge chromium(chromiumPid);
    // A bridge that failed to register would let the grab fall back to copying and blur the reason
    // for the failure.
    ASSERT_TRUE(firefox.registered() && chromium.registered());
    // This bridge claims the focus with the wrong text. The window found belongs to the other
    // process, and that outweighs the claim.
    firefox.answerSelection(BridgeReply::json(FakePageBridge::selectionJson("wrong", true)));
    chromium.answerSelection(
        BridgeReply::json(FakePageBridge::selectionJson("Acme Widgets\n12 Harbour Road")));

    // The bridge sends a bare line feed and the grab returns CR LF, the same as for copied text.
    EXPECT_EQ(grabBrowserText(1), QStringLiteral("Acme Widgets\r\n12 Harbour Road"));
    EXPECT_TRUE(clipboardUntouched()) << desktop.actions.join(u' ').toStdString();
    EXPECT_EQ(chromium.selectionCalls(), 1);
}

TEST_F(BridgeGrab, AnEmptyPageSelectionIsTheGrabsAnswer)
{
    addBrowser(QStringLiteral("Listing - Chromium"), chromiumPid, QStringLiteral("copied"));
    FakePageBridge chromium(chromiumPid);
    ASSERT_TRUE(chromium.registered());
    // The browser did answer, with nothing selected. Falling back here would return "copied" and
    // touch the user's clipboard for no gain.
    chromium.answerSelection(BridgeReply::json(FakePageBridge::selectionJson(QString())));
    EXPECT_EQ(grabBrowserText(1), QString());
    EXPECT_TRUE(clipboardUntouched());
}

// Whatever keeps the bridge from answering for the front browser, the grab copies as it
// always has.
TEST_F(BridgeGrab, WithoutAnAnswerTheGrabCopiesAsBefore)
{
    addBrowser(QStringLiteral("Listing - Chromium"), chromiumPid, QStringLiteral("copied"));
    struct Case {
        const char* name;
        std::optional<BridgeReply> reply; // none: no bridge on the bus
        std::uint32_t bridgePid = chromiumPid;
    };
    // The error object is valid JSON but has no selection, so it must be told from an empty
    // selection, which would end the grab. The last bridge answers well and claims the focus, but
    // its process is not that of the window in front.
    const Case cases[] = {
        {"no bridge", std::nullopt},
        {"the extension did not answer", BridgeReply::error(QStringLiteral("NoAnswer"))},
        {"the answer broke the bounds", BridgeReply::error(QStringLiteral("Refused"))},
        {"the page may not be read", BridgeReply::error(QStringLiteral("Failed"), "chrome://")},
        {"the bridge keeps silent", BridgeReply::silence()},
        {"no JSON", BridgeReply::json(QStringLiteral("{\"selection\": \"cut"))},
        {"the extension's error", BridgeReply::json(QStringLiteral("{\"error\":\"no tab\"}"))},
        {"another browser's bridge", BridgeReply::json(FakePageBridge::selectionJson("x", true)),
         firefoxPid},
    };
    for (const Case& c : cases) {
        // The bridge lives for one pass of the loop, so a case does not meet the double of the
        // case before it. A second bridge would change which answer is chosen.
        std::optional<FakePageBridge> bridge;
        if (c.reply) {
            bridge.emplace(c.bridgePid);
            ASSERT_TRUE(bridge->registered()) << c.name;
            bridge->answerSelection(*c.reply);
        }
        // Without this the key press of an earlier case would satisfy the check below.
        desktop.actions.clear();
        EXPECT_EQ(grabBrowserText(1), QStringLiteral("copied")) << c.name;
        EXPECT_TRUE(desktop.actions.contains(QStringLiteral("ctrl+c"))) << c.name;
    }
}

// On Wayland no window tells which browser is in front: the one bridge there is answers,
// and the PRIMARY selection is not read.
TEST_F(BridgeGrab, OnWaylandTheOnlyBridgeAnswers)
{
    // Both variables set by SetUp are overridden, so the session is plainly Wayland. No browser
    // window is added, so there is no process id to choose by.
    session.set("WAYLAND_DISPLAY", "wayland-test");
    session.set("XDG_SESSION_TYPE", "wayland");
    FakePageBridge firefox(firefoxPid, QStringLiteral("firefox"));
    ASSERT_TRUE(firefox.registered());
    // The answer does not claim the focus and is taken all the same, because there is no other
    // bridge it could be confused with.
    firefox.answerSelection(BridgeReply::json(FakePageBridge::selectionJson("Springfield")));
    EXPECT_EQ(grabBrowserText(1), QStringLiteral("Springfield"));
    EXPECT_TRUE(clipboardUntouched());

    // With two browsers, the one whose window has the focus.
    FakePageBridge chromium(chromiumPid);
    ASSERT_TRUE(chromium.registered());
    chromium.answerSelection(BridgeReply::json(FakePageBridge::selectionJson("Shelbyville", true)));
    EXPECT_EQ(grabBrowserText(1), QStringLiteral("Shelbyville"));
}

TEST_F(BridgeGrab, FrontBrowserIsAskedForItsPage)
{
    addBrowser(QStringLiteral("Listing - Mozilla Firefox"), firefoxPid, QStringLiteral("copied"));
    FakePageBridge firefox(firefoxPid, QStringLiteral("firefox"));
    ASSERT_TRUE(firefox.registered());
    // The page says that its window is not focused. It is chosen by the process id it shares with
    // the browser window, so this does not matter.
    firefox.answerPage(BridgeReply::json(QStringLiteral(
        R"({"url":"http://127.0.0.1/","title":"t","windowFocused":false,)"
        R"("entities":[{"name":"Acme","organization":"","streetLines":["12 Harbour Road"],)"
        R"("locality":"Portsmouth","region":"","postalCode":"PO1 3AX","country":"UK",)"
        R"("telephones":[{"number":"023 9200 0000","kind":"work"}],"email":"","url":""}]})")));
    // What comes back is the bridge's object as it was sent; pageEntities then does the cleaning
    // and bounding.
    const std::optional<QJsonObject> page = askFrontBrowser(PageQuestion::Page, 1);
    ASSERT_TRUE(page.has_value());
    const QList<PageEntity> entities = pageEntities(*page);
    ASSERT_EQ(entities.size(), 1);
    EXPECT_EQ(entities[0].postalCode, QStringLiteral("PO1 3AX"));
    // The two questions are separate calls: asking for the page must not also ask for the
    // selection.
    EXPECT_EQ(firefox.selectionCalls(), 0);
    EXPECT_TRUE(clipboardUntouched());
}

} // namespace

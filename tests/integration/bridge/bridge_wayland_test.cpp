// The extension in Chromium and Firefox ESR as native clients of a headless sway, with no X
// server beside them: the road a grab takes on Wayland, where no keys reach the browser.
#include "tests/integration/bridge/extension_browser_peer.h"
#include "tests/integration/wayland/sway_peer.h"
#include "tests/support/script_server.h"

#include <gtest/gtest.h>
#include <QDBusConnection>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

class PageBridgeOnWayland : public ::testing::TestWithParam<Browser> {};

TEST_P(PageBridgeOnWayland, AnswersTheSelectionAndThePage)
{
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "no session bus";
    SwayPeer sway;
    ASSERT_TRUE(sway.started()) << sway.error().toStdString();
    ScriptServer pages(QStringLiteral(TRESSALINE_TEST_PYTHON),
                       QStringLiteral(TRESSALINE_TEST_PAGE_SERVER),
                       {QStringLiteral(TRESSALINE_TEST_PAGES)});
    ASSERT_TRUE(pages.started()) << pages.error().toStdString();
    const auto url = [&](const char* page) {
        return QStringLiteral("http://%1/%2").arg(pages.address(), QLatin1String(page));
    };

    ExtensionBrowserPeer browser(GetParam(), {sway.environment(), true}, url("selection.html"));
    ASSERT_TRUE(browser.started()) << browser.error().toStdString();
    const SwayWindow window = sway.waitForWindow(
        [](const SwayWindow& w) { return w.title.startsWith(u"Selected lines"); }, 60000);
    ASSERT_NE(window.id, 0) << "the browser shows no page";
    EXPECT_EQ(window.shell, u"xdg_shell");
    EXPECT_EQ(window.pid, browser.processId());

    const QJsonObject selection =
        browser.answerFor("Selection", url("selection.html"), "Selected lines");
    QStringList lines;
    for (const QString& line : selection.value("selection").toString().split(u'\n'))
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    EXPECT_EQ(lines, QStringList({"Acme Widgets Ltd", "12 Harbour Road", "Unit 4",
                                  "Portsmouth PO1 3AX", "United Kingdom"}))
        << QJsonDocument(selection).toJson().toStdString();
    // A headless sway has no keyboard on its seat, so no window of it ever holds the
    // keyboard focus a browser reports: windowFocused says nothing here, and Tressaline
    // takes the only bridge there is.
    EXPECT_TRUE(selection.value("windowFocused").isBool());

    ASSERT_TRUE(browser.open(url("hcard.html")));
    const QJsonObject page =
        browser.answerFor("Page", url("hcard.html"), "Acme Widgets Ltd - Business Finder");
    const QJsonObject entity = page.value("entities").toArray().first().toObject();
    EXPECT_EQ(entity.value("organization").toString(), QString("Acme Widgets Ltd"))
        << QJsonDocument(page).toJson().toStdString();
    EXPECT_EQ(entity.value("postalCode").toString(), QString("PO1 3AX"));
    EXPECT_EQ(entity.value("telephones").toArray().size(), 2);
}

INSTANTIATE_TEST_SUITE_P(NativeBrowsers, PageBridgeOnWayland,
                         ::testing::Values(Browser::Chromium, Browser::Firefox),
                         [](const auto& param) { return browserName(param.param).toStdString(); });

} // namespace

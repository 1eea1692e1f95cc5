// The whole road of the page bridge with the real browsers, on a private Xvfb with openbox
// and on a headless sway as native Wayland clients, and a private session bus: the build's
// bridge registered in the browser's home, the extension loaded by the browser, a listing
// served on 127.0.0.1. A grab and "Fill from
// page" in the main window fill the slots from the page and leave the user's clipboard as
// it was. And scripts/register-page-bridge puts the manifests where a user's browsers look.
#include "tests/gui/app/main_window_fixture.h"

#include "platform/desktop/x11_window_system.h"
#include "tests/integration/bridge/extension_browser_peer.h"
#include "tests/integration/capture/x11_peers.h"
#include "tests/integration/wayland/sway_peer.h"
#include "tests/support/phone_formats.h"
#include "tests/support/script_server.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QThread>

namespace {

// The script run with HOME in `home`; empty when it ran well, else what it said.
QString registerBridge(const QString& home, const QString& manifests)
{
    QProcess script;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.remove("XDG_CONFIG_HOME");
    script.setProcessEnvironment(environment);
    script.start(QStringLiteral(TRESSALINE_TEST_REGISTER_SCRIPT), {manifests});
    if (!script.waitForFinished(30000) || script.exitStatus() != QProcess::NormalExit ||
        script.exitCode() != 0)
        return QString::fromLocal8Bit(script.readAllStandardError()) + script.errorString() +
               " (exit " + QString::number(script.exitCode()) + ")";
    return QString();
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(RegisterPageBridge, PutsTheBuildsManifestsWhereTheUsersBrowsersLook)
{
    TempFolder home;
    const QString manifests = QStringLiteral(TRESSALINE_BRIDGE_MANIFESTS);
    ASSERT_EQ(registerBridge(home.path(), manifests), QString());
    const QByteArray chromium = contents(manifests + "/chromium/org.tressaline.page_bridge.json");
    const QByteArray firefox = contents(manifests + "/firefox/org.tressaline.page_bridge.json");
    ASSERT_TRUE(chromium.contains("allowed_origins")) << chromium.toStdString();
    ASSERT_TRUE(firefox.contains("allowed_extensions")) << firefox.toStdString();
    EXPECT_EQ(contents(home.file(".config/chromium/NativeMessagingHosts/"
                                 "org.tressaline.page_bridge.json")),
              chromium);
    EXPECT_EQ(
        contents(home.file(".mozilla/native-messaging-hosts/org.tressaline.page_bridge.json")),
        firefox);

    // A folder without the manifests is refused, and nothing is written for it.
    TempFolder other;
    EXPECT_NE(registerBridge(other.path(), other.file("none")), QString());
    EXPECT_FALSE(QFile::exists(other.file(".mozilla")));
}

class PageFillBrowser : public MainWindowTest, public ::testing::WithParamInterface<Browser> {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        qunsetenv("WAYLAND_DISPLAY");
        qunsetenv("XDG_SESSION_TYPE");
        host.state().fields[20] = {QStringLiteral("Web Site"), 15};
        host.state().fields[21] = {QStringLiteral("E-mail"), 15};
        host.state().fields[39] = {QStringLiteral("Fax"), 14};
        writeService(QStringLiteral("Addr"),
                     "F0=26\r\nF1=25\r\nF2=27\r\nF3=30\r\nF4=31\r\nF5=32\r\n"
                     "F6=33\r\nF7=35\r\nF8=21\r\nF9=39\r\n");
        assignButtons({QStringLiteral("Addr")});
        actPath = writePhoneFormats(phoneFolder, "1\t(###) ###-####\r\n");
    }

    // A grab of the page's selection into Zip, "Fill from page", and one Undo of it.
    void grabFillAndUndo()
    {
        frmMain& w = start();
        cmdGrab(w, 5)->click();
        EXPECT_EQ(slotTexts().mid(3, 3), QStringList({"Frankfort", "KY", "40601"}));
        mnuFillFromPage(w)->trigger();
        EXPECT_TRUE(prompts.prompts.isEmpty()) << prompts.prompts.value(0).text.toStdString();
        EXPECT_EQ(slotTexts(), QStringList({"Ann Smith", "Acme Widgets", "1200 Harbour Road",
                                            "Shelbyville", "KY", "40065", "USA", "(502) 555-0142",
                                            "info@acme.example", "(502) 555-0199"}));
        mnuUndo(w)->trigger();
        EXPECT_EQ(slotTexts().mid(3, 3), QStringList({"Frankfort", "KY", "40601"}));
    }

    TempFolder phoneFolder;
};

TEST_P(PageFillBrowser, GrabAndFillFromPageLeaveTheClipboardAlone)
{
    XvfbPeer xvfb;
    ASSERT_TRUE(xvfb.started()) << xvfb.error().toStdString();
    // The browser answers in its own time, which beside a heavy load can pass the seconds a
    // user's desktop is given.
    X11WindowSystem desktop(xvfb.display(), {std::chrono::seconds(20), std::chrono::seconds(20)});
    setWindowSystem(&desktop);
    const auto restore = qScopeGuard([] { setWindowSystem(nullptr); });

    ScriptServer site(QStringLiteral(TRESSALINE_TEST_PYTHON),
                      QStringLiteral(TRESSALINE_TEST_PAGE_SERVER),
                      {QStringLiteral(TRESSALINE_TEST_OWN_PAGES)});
    ASSERT_TRUE(site.started()) << site.error().toStdString();
    const QString url = "http://" + site.address() + "/listing.html";
    QProcessEnvironment session = QProcessEnvironment::systemEnvironment();
    session.insert("DISPLAY", QString::fromLatin1(xvfb.display()));
    ExtensionBrowserPeer browser(GetParam(), {session, false}, url);
    ASSERT_TRUE(browser.started()) << browser.error().toStdString();
    // Ready once the extension answers for the page, its own selection in place.
    const QJsonObject ready = browser.answerFor("Selection", url, "Listing ready");
    ASSERT_EQ(ready.value("selection").toString(), QStringLiteral("Frankfort, KY 40601"))
        << QJsonDocument(ready).toJson().toStdString();

    // The user's clipboard, owned by another program; then our window on top, as when
    // its grab button has just been pressed.
    TestClientPeer others(xvfb.display(), {"--window", "Notes", "--text", "the user's clipboard",
                                           "--window", "Tressaline"});
    ASSERT_TRUE(others.started()) << others.error().toStdString();
    const WindowHandle notes = others.windows().value(0);
    const WindowHandle own = others.windows().value(1);
    desktop.clearClipboard();
    desktop.bringToFront(notes);
    desktop.sendCtrlC();
    ASSERT_TRUE(desktop.waitForClipboardOwnerChange(std::chrono::seconds(20)));
    ASSERT_EQ(desktop.clipboardText(), QStringLiteral("the user's clipboard"));
    const QDeadlineTimer onTop(10000);
    while (desktop.topLevelWindows().value(0) != own && !onTop.hasExpired()) {
        desktop.bringToFront(own);
        QThread::msleep(100);
    }
    ASSERT_EQ(desktop.topLevelWindows().value(0), own);

    grabFillAndUndo();

    EXPECT_EQ(desktop.clipboardText(), QStringLiteral("the user's clipboard"));
}

class PageFillWayland : public PageFillBrowser {};

TEST_P(PageFillWayland, GrabAndFillFromPageOnHeadlessSway)
{
    SwayPeer sway;
    ASSERT_TRUE(sway.started()) << sway.error().toStdString();
    ScriptServer site(QStringLiteral(TRESSALINE_TEST_PYTHON),
                      QStringLiteral(TRESSALINE_TEST_PAGE_SERVER),
                      {QStringLiteral(TRESSALINE_TEST_OWN_PAGES)});
    ASSERT_TRUE(site.started()) << site.error().toStdString();
    const QString url = "http://" + site.address() + "/listing.html";
    ExtensionBrowserPeer browser(GetParam(), {sway.environment(), true}, url);
    ASSERT_TRUE(browser.started()) << browser.error().toStdString();
    const QJsonObject ready = browser.answerFor("Selection", url, "Listing ready");
    ASSERT_EQ(ready.value("selection").toString(), QStringLiteral("Frankfort, KY 40601"))
        << QJsonDocument(ready).toJson().toStdString();
    const SwayWindow page = sway.waitForWindow(
        [](const SwayWindow& w) { return w.title.startsWith(u"Listing ready"); }, 30000);
    EXPECT_EQ(page.shell, u"xdg_shell");

    // This program in the sway session, its X11 window system on the session's XWayland,
    // where no browser window is to be found.
    const QProcessEnvironment session = sway.environment();
    qputenv("WAYLAND_DISPLAY", session.value("WAYLAND_DISPLAY").toUtf8());
    qputenv("XDG_SESSION_TYPE", "wayland");
    X11WindowSystem desktop(sway.x11Display());
    setWindowSystem(&desktop);
    const auto restore = qScopeGuard([] {
        setWindowSystem(nullptr);
        qunsetenv("WAYLAND_DISPLAY");
        qunsetenv("XDG_SESSION_TYPE");
    });

    // The page selected its text itself: no desktop selection holds it, only the bridge.
    grabFillAndUndo();
}

INSTANTIATE_TEST_SUITE_P(RealBrowsers, PageFillWayland,
                         ::testing::Values(Browser::Chromium, Browser::Firefox),
                         [](const auto& param) { return browserName(param.param).toStdString(); });

INSTANTIATE_TEST_SUITE_P(RealBrowsers, PageFillBrowser,
                         ::testing::Values(Browser::Chromium, Browser::Firefox),
                         [](const auto& param) { return browserName(param.param).toStdString(); });

} // namespace

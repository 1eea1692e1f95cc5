// The browser capture against real browsers (Chromium, Firefox ESR) under a private Xvfb
// with openbox: a local page selects its own text on load, and the grab must return that
// text in the shape the grab rules take.
#include "capture/desktop/frmSmartParser.h"
#include "capture/grab_rules.h"
#include "capture/modGrabText.h"
#include "platform/desktop/x11_window_system.h"
#include "tests/integration/capture/browser_peers.h"
#include "tests/integration/capture/x11_peers.h"
#include "tests/support/fake_contact_manager.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/opened_contact_manager.h"
#include "tests/support/temp_folder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QThread>
#include <QUrl>
#include <unistd.h>

namespace {

// Three lines selected on load; once they are copied, the city line is selected instead.
const QByteArray page = R"(<!doctype html>
<html><head><meta charset="utf-8"><title>Address lookup</title></head>
<body>
<p>Result of the lookup:</p>
<div id="address"><div>Acme Widgets Ltd</div><div>12 Harbour Road</div><div>Portsmouth</div></div>
<p id="city">Springfield, IL 62701</p>
<script>
  const select = (id) => document.getSelection().selectAllChildren(document.getElementById(id));
  select('address');
  // Tells the test which selection is in place.
  document.title = 'Selected lines';
  document.addEventListener('copy', () => setTimeout(() => {
    select('city');
    document.title = 'Selected city';
  }, 0));
</script>
</body></html>
)";

// A browser in its own process group, so that its helper processes end with it.
class BrowserPeer {
public:
    BrowserPeer(Browser browser, const QByteArray& display, const TempFolder& folder,
                const QString& pagePath)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", QString::fromLatin1(display));
        m_process.setProcessEnvironment(browserEnvironment(environment, folder.file("home")));
        m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
        const QStringList arguments =
            browserArguments(browser, folder.file("profile"), QRect(100, 50, 900, 600));
        m_process.start(browserProgram(browser),
                        arguments + QStringList{QUrl::fromLocalFile(pagePath).toString()});
        m_started = m_process.waitForStarted(10000);
        if (!m_started)
            m_error = "cannot start " + browserProgram(browser) + ": " + m_process.errorString();
    }
    ~BrowserPeer()
    {
        if (!m_started)
            return;
        const pid_t group = pid_t(m_process.processId());
        ::kill(-group, SIGTERM);
        if (!m_process.waitForFinished(5000))
            ::kill(-group, SIGKILL);
        m_process.waitForFinished(3000);
        ::kill(-group, SIGKILL); // helpers that outlived the browser
    }
    BrowserPeer(const BrowserPeer&) = delete;
    BrowserPeer& operator=(const BrowserPeer&) = delete;

    bool started() const { return m_started; }
    QString error() const { return m_error; }
    QString output() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

private:
    QProcess m_process;
    bool m_started = false;
    QString m_error;
};

// Waits for a visible window whose title starts with `title`.
bool waitForWindow(WindowSystem& desktop, const QString& title, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        for (WindowHandle w : desktop.topLevelWindows())
            if (desktop.isVisible(w) && desktop.windowTitle(w).startsWith(title))
                return true;
        QThread::msleep(200);
    }
    return false;
}

class CaptureBrowser : public ::testing::TestWithParam<Browser> {};

TEST_P(CaptureBrowser, LinesOpenTheCollectorAndACityLineSplits)
{
    XvfbPeer xvfb;
    ASSERT_TRUE(xvfb.started()) << xvfb.error().toStdString();
    MemorySettingsStore settings;
    // The browser answers in its own time, which beside a heavy load can pass the seconds a
    // user's desktop is given.
    X11WindowSystem desktop(xvfb.display(), {std::chrono::seconds(20), std::chrono::seconds(20)});
    setWindowSystem(&desktop);

    TempFolder folder;
    const QString pagePath = folder.write("lookup.html", page);
    BrowserPeer browser(GetParam(), xvfb.display(), folder, pagePath);
    ASSERT_TRUE(browser.started()) << browser.error().toStdString();
    const bool shown = waitForWindow(desktop, "Selected lines", 60000);
    ASSERT_TRUE(shown) << "no browser window: " << browser.output().toStdString();

    // Our own main window on top, as when its grab button has just been pressed.
    TestClientPeer tressaline(xvfb.display(), {"--window", "Tressaline"});
    ASSERT_TRUE(tressaline.started()) << tressaline.error().toStdString();
    // The browser may still raise itself as it finishes its page: the click that a user
    // gives the grab button brings our window forward again.
    const WindowHandle own = tressaline.windows().value(0);
    const QDeadlineTimer onTop(10000);
    while (desktop.topLevelWindows().value(0) != own && !onTop.hasExpired()) {
        desktop.bringToFront(own);
        QThread::msleep(100);
    }
    ASSERT_EQ(desktop.topLevelWindows().value(0), own);

    const QString lines = GetBrowserText().value_or(QString());
    EXPECT_TRUE(lines.startsWith("Acme Widgets Ltd\r\n12 Harbour Road\r\nPortsmouth"))
        << lines.toStdString();
    ASSERT_TRUE(isMultiLine(lines)) << lines.toStdString();
    QWidget mainWindow;
    mainWindow.setGeometry(600, 200, 354, 500);
    bool bSmartParserOn = false;
    const QPointer<frmSmartParser> collector = openSmartParser(&mainWindow, lines, bSmartParserOn);
    ASSERT_TRUE(collector && bSmartParserOn);
    EXPECT_EQ(collector->txtCurrent->text(), QString("Acme Widgets Ltd"));
    EXPECT_TRUE(collector->txtGrabbed->toPlainText().startsWith("12 Harbour Road\nPortsmouth"))
        << collector->txtGrabbed->toPlainText().toStdString();
    closeCollector(collector, bSmartParserOn);

    ASSERT_TRUE(waitForWindow(desktop, "Selected city", 10000));
    desktop.bringToFront(tressaline.windows().value(0));
    const QString city = GetBrowserText().value_or(QString());
    // The contact manager a grab asks whether its field is a phone; a split line never asks.
    FakeContactManager host;
    host.addStandardFields();
    OpenedContactManager opened(host);
    GrabSlots grabbed;
    writeBrowserGrab(grabbed, city, ZipSlot, QStringLiteral("32"), opened.objects());
    EXPECT_EQ(grabbed.text[CitySlot], QString("Springfield"));
    EXPECT_EQ(grabbed.text[StateSlot], QString("IL"));
    EXPECT_EQ(grabbed.text[ZipSlot], QString("62701"));
}

INSTANTIATE_TEST_SUITE_P(RealBrowsers, CaptureBrowser,
                         ::testing::Values(Browser::Chromium, Browser::Firefox),
                         [](const auto& param) { return browserName(param.param).toStdString(); });

} // namespace

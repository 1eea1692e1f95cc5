// The browser capture against a real Chromium under a private Xvfb: a local page selects
// its own text on load, and the grab must return that text.
#include "modGrabText.h"
#include "settings_store.h"
#include "temp_folder.h"
#include "x11_peers.h"
#include "x11_window_system.h"

#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QThread>
#include <QUrl>
#include <unistd.h>

namespace {

const QByteArray page = R"(<!doctype html>
<html><head><meta charset="utf-8"><title>Address lookup</title></head>
<body>
<p>Result of the lookup:</p>
<p id="answer">Springfield, IL 62701</p>
<script>
  document.getSelection().selectAllChildren(document.getElementById('answer'));
  // Tells the test that the selection is in place.
  document.title = 'Selected address';
</script>
</body></html>
)";

// Chromium in its own process group, so that its helper processes end with it.
class ChromiumPeer {
public:
    ChromiumPeer(const QByteArray& display, const TempFolder& folder, const QString& pagePath)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", QString::fromLatin1(display));
        environment.remove("WAYLAND_DISPLAY");
        // Nothing of the user's home is read or written.
        environment.insert("HOME", folder.file("home"));
        environment.insert("XDG_CONFIG_HOME", folder.file("home/.config"));
        environment.insert("XDG_CACHE_HOME", folder.file("home/.cache"));
        m_process.setProcessEnvironment(environment);
        m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
        QStringList arguments;
        if (::geteuid() == 0)
            arguments << "--no-sandbox"; // Chromium refuses to run as root with it
        arguments << "--user-data-dir=" + folder.file("profile") << "--no-first-run"
                  << "--disable-gpu"
                  << "--disable-background-networking"
                  << "--disable-component-update"
                  << "--disable-sync"
                  << "--disable-quic"
                  << "--ozone-platform=x11"
                  << "--password-store=basic" << QUrl::fromLocalFile(pagePath).toString();
        m_process.start(QStringLiteral(TRESSALINE_TEST_CHROMIUM), arguments);
        m_started = m_process.waitForStarted(10000);
        if (!m_started)
            m_error = "cannot start chromium: " + m_process.errorString();
    }
    ~ChromiumPeer()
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
    ChromiumPeer(const ChromiumPeer&) = delete;
    ChromiumPeer& operator=(const ChromiumPeer&) = delete;

    bool started() const { return m_started; }
    QString error() const { return m_error; }
    QString output() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }
    bool running() const { return m_process.state() == QProcess::Running; }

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

TEST(CaptureBrowser, GrabReturnsTheTextSelectedInChromium)
{
    XvfbPeer xvfb;
    ASSERT_TRUE(xvfb.started()) << xvfb.error().toStdString();
    MemorySettingsStore settings;
    X11WindowSystem desktop(xvfb.display());
    setWindowSystem(&desktop);
    struct Restore {
        ~Restore() { setWindowSystem(nullptr); }
    } restore;

    TempFolder folder;
    const QString pagePath = folder.write("lookup.html", page);
    ChromiumPeer chromium(xvfb.display(), folder, pagePath);
    ASSERT_TRUE(chromium.started()) << chromium.error().toStdString();
    const bool shown = waitForWindow(desktop, "Selected address", 60000);
    ASSERT_TRUE(shown) << "no Chromium window: " << chromium.output().toStdString();

    // Our own main window on top, as when its grab button has just been pressed.
    TestClientPeer tressaline(xvfb.display(), {"--window", "Tressaline"});
    ASSERT_TRUE(tressaline.started()) << tressaline.error().toStdString();
    ASSERT_EQ(desktop.topLevelWindows().value(0), tressaline.windows().value(0));

    EXPECT_EQ(GetBrowserText(), QString("Springfield, IL 62701"));
}

} // namespace

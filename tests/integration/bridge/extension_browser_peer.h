#pragma once
// A real Chromium or Firefox ESR with the page bridge extension, on a private X display or
// Wayland compositor and the test's session bus, its home a folder of the test where the host is
// registered as a user registers it. The browser answers Tressaline through the host it starts
// itself.

#include "tests/integration/capture/browser_peers.h"
#include "tests/support/temp_folder.h"

#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// The desktop a browser shows its windows on.
struct BrowserDesktop {
    // The environment of its session's programs (DISPLAY, or WAYLAND_DISPLAY and its own).
    QProcessEnvironment session;
    // A native Wayland client, else an X11 one.
    bool wayland = false;
};

class ExtensionBrowserPeer {
public:
    ExtensionBrowserPeer(Browser browser, BrowserDesktop desktop, const QString& url);
    ~ExtensionBrowserPeer();
    ExtensionBrowserPeer(const ExtensionBrowserPeer&) = delete;
    ExtensionBrowserPeer& operator=(const ExtensionBrowserPeer&) = delete;

    // The browser runs and its host owns its bus name; else why not.
    bool started() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    qint64 processId() const { return m_process.processId(); }
    // The host's name on the bus.
    QString serviceName() const;

    // Opens `url` in a new tab of the running browser, as a link opened from another
    // program is.
    bool open(const QString& url);

    // Asks the host (`method` "Selection" or "Page") until the answer is for the page at
    // `url` titled `title` (the page's script tells by its title that it is ready); the
    // answer, or the last that came instead (with "error" for a D-Bus error).
    QJsonObject answerFor(const char* method, const QString& url, const QString& title);
    // One call of `method`: the answer, or {"error": D-Bus error name}.
    QJsonObject ask(const char* method) const;

private:
    QStringList arguments() const;
    QProcessEnvironment environment() const;

    Browser m_browser;
    BrowserDesktop m_desktop;
    TempFolder m_home;
    QProcess m_process;
    QString m_error;
};

#pragma once
// The X11 peers of the tests that show windows: a private Xvfb on a free display number
// with a window manager (openbox, or KWin without compositing) as a user's desktop has
// one, and the test's own X client that plays browser windows. A peer that does not come
// up reports why, for the test to fail on.

#include "platform/window_system.h"
#include "tests/support/temp_folder.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

struct _XDisplay;

// Reads one line from a running process within `timeoutMs`; empty when none came.
QByteArray readLine(QProcess& process, int timeoutMs);

class XvfbPeer {
public:
    enum class WindowManager { Openbox, KWin, KWinWayland, None };
    // `None` only for a test about the road without a window manager. KWin runs without
    // compositing and session bus, its configuration in a folder of its own. KWinWayland
    // is KWin's Wayland compositor on a virtual output instead of Xvfb, its X11 display
    // XWayland's, whose windows it manages and frames as on a Plasma Wayland desktop.
    explicit XvfbPeer(WindowManager windowManager = WindowManager::Openbox,
                      const QByteArray& screen = "1280x800");
    ~XvfbPeer();
    XvfbPeer(const XvfbPeer&) = delete;
    XvfbPeer& operator=(const XvfbPeer&) = delete;

    bool started() const { return !m_display.isEmpty(); }
    QString error() const { return m_error; }
    // ":N", for DISPLAY.
    QByteArray display() const { return m_display; }

private:
    void startWindowManager(WindowManager windowManager);
    void startKWinWayland(const QByteArray& screen);
    bool waitUntilManaging(const QByteArray& display, const QString& name, int timeoutMs);
    // What the window manager wrote to its error output (or its log file).
    QString windowManagerLog();

    QProcess m_process;
    QProcess m_windowManager;
    TempFolder m_windowManagerHome;
    QByteArray m_display;
    QString m_error;
};

// The capture test client on `display`; see capture_test_client.cpp for its arguments.
class TestClientPeer {
public:
    TestClientPeer(const QByteArray& display, const QStringList& arguments);
    ~TestClientPeer();
    TestClientPeer(const TestClientPeer&) = delete;
    TestClientPeer& operator=(const TestClientPeer&) = delete;

    bool started() const { return m_started; }
    QString error() const { return m_error; }
    // Its windows in the order they were given (the last is the front-most).
    QList<WindowHandle> windows() const { return m_windows; }
    // The next line it printed after READY; empty when none came within `timeoutMs`.
    QByteArray nextLine(int timeoutMs) { return readLine(m_process, timeoutMs); }
    // Asks it for the clipboard's text while our event loop runs; returns its answer line.
    QByteArray readClipboardWithEventLoop(int timeoutMs);
    // What its owners were asked and handed over so far.
    struct Stats {
        int utf8Requests = -1;
        int stringRequests = -1;
        qint64 bytesHandedOver = -1;
    };
    Stats stats();

private:
    QProcess m_process;
    bool m_started = false;
    QList<WindowHandle> m_windows;
    QString m_error;
};

// What the window manager of `display` says about a window: the active window (0 when
// none), and whether `window` is minimized (WM_STATE IconicState).
WindowHandle activeWindow(const QByteArray& display);
bool isMinimized(const QByteArray& display, WindowHandle window);
// The first item of the format-32 property `name` of `window`, read on the caller's open
// connection; `fallback` when the window has none.
long firstPropertyItem(_XDisplay* display, WindowHandle window, const char* name, long fallback);

// Ends a peer: closes its input when `byInput` (the way the test client ends), else or
// then terminates it, and kills it if it does not go.
void stopPeer(QProcess& process, bool byInput);

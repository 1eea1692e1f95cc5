#pragma once
// The Wayland peers of the tests: a private headless sway with XWayland, run as an
// unprivileged user when the test runs as root (sway refuses root), the windows it
// manages as its tree reports them, and the test's virtual pointer on its seat.

#include "tests/support/temp_folder.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

// A window as sway manages it.
struct SwayWindow {
    qint64 id = 0; // sway's container id, for [con_id=...] criteria
    qint64 pid = 0;
    QString title;
    QString shell; // "xdg_shell" for a native Wayland window, "xwayland" for an X11 one
    QRect content; // the window's own area on the layout, without sway's title bar
    bool focused = false;
};

class SwayPeer {
public:
    // The output's size; its layout coordinates are its pixels.
    static constexpr int width = 1280, height = 800;

    SwayPeer();
    ~SwayPeer();
    SwayPeer(const SwayPeer&) = delete;
    SwayPeer& operator=(const SwayPeer&) = delete;

    bool started() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    // The environment of a client of this session (the system's, with the session's
    // Wayland and X11 displays and a private runtime folder of the client's own).
    QProcessEnvironment environment() const;
    QByteArray x11Display() const { return m_x11Display; }

    // Runs a sway command (swaymsg); its reply, or an empty text when it failed.
    QByteArray command(const QString& command);
    QList<SwayWindow> windows();
    // The first window `accepted` within `timeoutMs`; an id of 0 when none came.
    SwayWindow waitForWindow(const std::function<bool(const SwayWindow&)>& accepted, int timeoutMs);
    // The window `accepted` once `settled` holds for it and sway reports it the same twice
    // over: a move or resize that a client acknowledges in its own time has been taken up.
    SwayWindow waitForSettled(const std::function<bool(const SwayWindow&)>& accepted,
                              const std::function<bool(const SwayWindow&)>& settled, int timeoutMs);
    // The text of the seat's PRIMARY selection (wl-paste), or an empty text when none.
    QString primarySelection();
    // Whether the PRIMARY selection came to hold `part` within `timeoutMs`: a browser hands
    // its selection over after the button is up, in its own time.
    bool waitForPrimaryHolding(const QString& part, int timeoutMs);
    // Moves a floating window so that its title bar's top left lies at `point`.
    void moveWindow(const SwayWindow& window, QPoint point);
    QString log();

private:
    bool start();
    QByteArray swaymsg(const QStringList& arguments);

    TempFolder m_folder; // the compositor's home, config and runtime folder
    TempFolder m_clientRuntime;
    QProcess m_sway;
    QString m_runtime;
    QString m_waylandSocket;
    QString m_ipcSocket;
    QByteArray m_x11Display;
    QString m_error;
};

// The test's pointer: the virtual_pointer helper on the session's seat.
class VirtualPointer {
public:
    explicit VirtualPointer(const SwayPeer& sway);
    ~VirtualPointer();
    VirtualPointer(const VirtualPointer&) = delete;
    VirtualPointer& operator=(const VirtualPointer&) = delete;

    bool started() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    void move(QPoint point);
    void click(QPoint point, int count = 1);
    // Presses at `from`, moves there in steps and releases at `to`: a selection by hand.
    void drag(QPoint from, QPoint to);

private:
    void send(const QByteArray& command);

    QProcess m_process;
    QString m_error;
};

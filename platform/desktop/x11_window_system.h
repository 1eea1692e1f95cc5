#pragma once
// The window system on X11 through Xlib. It keeps a private connection with a hidden
// window of its own, so that waiting for the clipboard never depends on the Qt event loop.

#include "platform/window_system.h"

#include <chrono>
#include <memory>
#include <QByteArray>

class X11Connection;

// How long the desktop's other programs may take to react: the window manager to give a
// window the focus, a browser to take the clipboard after Ctrl+C (at least the bound its
// caller gives). A desktop that runs beside a heavy load may be given more.
struct X11Patience {
    std::chrono::milliseconds activation{1000};
    std::chrono::milliseconds copy{0};
};

class X11WindowSystem final : public WindowSystem {
public:
    // An empty `displayName` means the DISPLAY of the environment; connects on first use.
    explicit X11WindowSystem(QByteArray displayName = {}, X11Patience patience = {});
    ~X11WindowSystem() override;
    X11WindowSystem(const X11WindowSystem&) = delete;
    X11WindowSystem& operator=(const X11WindowSystem&) = delete;

    QList<WindowHandle> topLevelWindows() override;
    QString windowTitle(WindowHandle window) override;
    bool isVisible(WindowHandle window) override;
    WindowHandle parent(WindowHandle window) override;
    WindowHandle owner(WindowHandle window) override;
    bool isToolWindow(WindowHandle window) override;
    std::uint32_t processId(WindowHandle window) override;
    void bringToFront(WindowHandle window) override;
    void sendCtrlC() override;
    bool waitForInputHandled(WindowHandle window, std::chrono::milliseconds bound) override;
    void clearClipboard() override;
    bool waitForClipboardOwnerChange(std::chrono::milliseconds bound) override;
    QString clipboardText() override;
    bool reachable() override;

private:
    // Raises AppError when the display cannot be opened.
    X11Connection& connection();

    QByteArray m_displayName;
    X11Patience m_patience;
    std::unique_ptr<X11Connection> m_connection;
    int m_givenUpTransfers = 0; // clipboard reads given up: each moves to a fresh property
};

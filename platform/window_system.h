#pragma once
// The desktop's window system as the browser capture needs it: the top-level windows
// front to back with their titles, owners and types, activation, a synthetic Ctrl+C and
// a wait for its handling, and the text clipboard. One production implementation (X11,
// platform/desktop/x11_window_system.h) and one test double.

#include <chrono>
#include <cstdint>
#include <QList>
#include <QString>

// The most text one clipboard read takes, in bytes; a longer text is not read.
inline constexpr qsizetype clipboardTextLimit = 1 << 20;

// A window of the desktop; 0 is no window.
using WindowHandle = std::uint64_t;

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // The top-level windows, the front-most first.
    virtual QList<WindowHandle> topLevelWindows() = 0;
    virtual QString windowTitle(WindowHandle window) = 0;
    virtual bool isVisible(WindowHandle window) = 0;
    // The window that contains this one; 0 for a top-level window.
    virtual WindowHandle parent(WindowHandle window) = 0;
    // The window this one belongs to (a dialog's main window); 0 when none.
    virtual WindowHandle owner(WindowHandle window) = 0;
    // True for a utility or toolbar window (a palette, not an application's main window).
    virtual bool isToolWindow(WindowHandle window) = 0;
    // The process id the window's program gives it; 0 when it gives none.
    virtual std::uint32_t processId(WindowHandle window) = 0;
    // Raises the window and gives it the keyboard focus.
    virtual void bringToFront(WindowHandle window) = 0;
    // Sends Ctrl+C to the window that has the keyboard focus.
    virtual void sendCtrlC() = 0;
    // Waits until `window` has handled the input sent to it so far; false when it cannot
    // tell (it answers no ping) or did not within `bound`.
    virtual bool waitForInputHandled(WindowHandle window, std::chrono::milliseconds bound) = 0;

    // Empties the clipboard; what it held before is gone.
    virtual void clearClipboard() = 0;
    // Waits until a program has taken the clipboard since the last clearClipboard();
    // false when none did within `bound`.
    virtual bool waitForClipboardOwnerChange(std::chrono::milliseconds bound) = 0;
    // The clipboard's text; empty when it holds none, or when its owner does not hand it
    // over whole within a few seconds and clipboardTextLimit bytes.
    virtual QString clipboardText() = 0;

    // Whether the window system can be reached at all (a Wayland session may have no X
    // server for us); the other calls raise an error when it cannot.
    virtual bool reachable() { return true; }
};

// The window system in use: the one a test installed, else the desktop's (X11, once
// installDesktopAdapters() ran), else none that can be reached.
WindowSystem& windowSystem();
// Installs `replacement` (not owned); nullptr restores the X11 window system.
void setWindowSystem(WindowSystem* replacement);
// The desktop part's own window system (not owned), which setWindowSystem(nullptr) restores.
void setDesktopWindowSystem(WindowSystem* desktop);

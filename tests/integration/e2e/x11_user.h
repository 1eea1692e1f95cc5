#pragma once
// The test's user at the private display: moves the pointer, clicks and types through
// XTest, and sees where the windows are, as a person at the screen would.

#include "platform/window_system.h"

#include <functional>
#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

struct _XDisplay;

class X11User {
public:
    explicit X11User(const QByteArray& display);
    ~X11User();
    X11User(const X11User&) = delete;
    X11User& operator=(const X11User&) = delete;

    bool connected() const { return m_display != nullptr; }

    // The viewable top-level windows, the front-most first: the applications' own windows,
    // inside the window manager's frames.
    QList<WindowHandle> shownWindows();
    QString title(WindowHandle window);
    // The first shown window `accepted` within `timeoutMs`; 0 when none came.
    WindowHandle waitForWindow(const std::function<bool(WindowHandle)>& accepted, int timeoutMs);
    // The window's area in screen coordinates.
    QRect geometry(WindowHandle window);
    // Whether the keyboard focus reaches `window` (or one of its children) within
    // `timeoutMs`: keys typed before land in the window that had it.
    bool waitForFocus(WindowHandle window, int timeoutMs);

    // Moves the pointer to `point` and clicks the left button `count` times.
    void click(QPoint point, int count = 1);
    // Presses `keysym` with the modifier keys held (X keysyms, e.g. XK_Control_L).
    void key(unsigned long keysym, const QList<unsigned long>& modifiers = {});
    // The title of the window that owns the PRIMARY selection (whose program has text
    // selected); empty when none does.
    QString selectionOwnerTitle();

private:
    void pause();

    _XDisplay* m_display = nullptr;
};

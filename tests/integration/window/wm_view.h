#pragma once
// The desktop as the window manager shows it, for the tests: a program's managed windows,
// their stacking, a window's client area in root coordinates, the frame the manager
// reports for it (_NET_FRAME_EXTENTS) and the manager's own frame window around it; and
// what a user does to a window with the mouse: drag it by its title bar, close it.

#include "platform/desktop/window_frame.h"

#include <QByteArray>
#include <QList>
#include <QRect>

struct _XDisplay;

struct WindowPlacement {
    QRect client;       // the client area, root coordinates
    FrameExtents frame; // as the window manager reports it
    QRect decorated;    // the window manager's frame window, its border included
    // The outer rectangle that the reported frame makes of the client area.
    QRect outer() const { return outerRect(client, frame); }
    bool operator==(const WindowPlacement&) const = default;
};

class WmView {
public:
    explicit WmView(const QByteArray& display);
    ~WmView();
    WmView(const WmView&) = delete;
    WmView& operator=(const WmView&) = delete;

    bool connected() const { return m_display != nullptr; }
    // The available area of the screen (_NET_WORKAREA, else the whole root).
    QRect workArea();

    // The managed window (in _NET_CLIENT_LIST) of the program `instance` (its WM_CLASS
    // instance name), once the window manager has framed it; 0 when none came in time.
    unsigned long waitForClient(const QByteArray& instance, int timeoutMs);
    // A managed window of `instance` that is not among `known`, once framed; 0 when none
    // came in time.
    unsigned long waitForNewClient(const QByteArray& instance, const QList<unsigned long>& known,
                                   int timeoutMs);
    // Whether `window` has left the managed windows within `timeoutMs`.
    bool waitUntilUnmanaged(unsigned long window, int timeoutMs);
    // The managed windows from the bottom of the stack to its top
    // (_NET_CLIENT_LIST_STACKING).
    QList<unsigned long> stacking();
    // Whether the window manager frames `window` within `timeoutMs`.
    bool waitUntilFramed(unsigned long window, int timeoutMs);
    WindowPlacement placement(unsigned long client);
    // The placement once it has stayed the same for a while (the window manager and the
    // program are done moving it).
    WindowPlacement settledPlacement(unsigned long client, int timeoutMs = 5000);

    // Presses the title bar left of its middle, moves the pointer by `offset` in small
    // steps and lets go, as a hand drags a window.
    void dragTitleBar(unsigned long client, QPoint offset);
    // Asks the window manager to move the window's frame by `offset`, as a pager does
    // (_NET_MOVERESIZE_WINDOW): where the manager draws the title bar out of XTest's reach.
    void askToMove(unsigned long client, QPoint offset);
    // Asks the window manager to close the window, as its close button does.
    void close(unsigned long client);

private:
    unsigned long atom(const char* name);
    bool framed(unsigned long window);
    void pause();

    _XDisplay* m_display = nullptr;
};

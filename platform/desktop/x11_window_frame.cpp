#include "platform/desktop/x11_window_frame.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QList>
#include <QtGui/qguiapplication_platform.h>
#include <QThread>
#include <QWidget>

// xcb after Qt, as the other X11 headers.
#include <xcb/xcb.h>

namespace {

// How long a window manager gets to answer a request for the frame it will draw, and to
// take a window that was just shown.
constexpr int RequestAnswerMs = 500;
constexpr int TakeWindowMs = 1000;
// Set on a window once its frame has been waited for after it was shown.
constexpr char FrameAwaited[] = "tressalineFrameAwaited";

struct Free {
    void operator()(void* reply) const { std::free(reply); }
};

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    std::unique_ptr<xcb_intern_atom_reply_t, Free> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit items of a property of `type`; empty when absent or when the window is gone
// (the error comes back as the reply's, never through a handler).
QList<uint32_t> items32(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    QList<uint32_t> items;
    std::unique_ptr<xcb_get_property_reply_t, Free> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 1024), nullptr));
    if (!reply || reply->type != type || reply->format != 32)
        return items;
    const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i)
        items.append(data[i]);
    return items;
}

// A window manager runs: it names its check window on the root, and that window names
// itself (a manager that has gone leaves a stale name).
bool windowManagerRuns(xcb_connection_t* c, xcb_window_t root)
{
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    const QList<uint32_t> rootCheck = items32(c, root, check, XCB_ATOM_WINDOW);
    return !rootCheck.isEmpty() &&
           items32(c, rootCheck.first(), check, XCB_ATOM_WINDOW) == rootCheck;
}

// The manager can tell a frame before it draws it (KWin, for one, cannot).
bool answersFrameRequests(xcb_connection_t* c, xcb_window_t root)
{
    return items32(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM)
        .contains(atom(c, "_NET_REQUEST_FRAME_EXTENTS"));
}

void requestFrameExtents(xcb_connection_t* c, xcb_window_t root, xcb_window_t window)
{
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(c);
}

int toLogical(uint32_t devicePixels, double ratio)
{
    return int(std::lround(devicePixels / ratio));
}

} // namespace

FrameExtents x11FrameExtents(QWidget& window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* const c = x11 ? x11->connection() : nullptr;
    if (!c)
        return {};
    const auto id = xcb_window_t(window.winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    QList<uint32_t> sides = items32(c, id, extents, XCB_ATOM_CARDINAL);
    if (sides.size() != 4 && windowManagerRuns(c, root)) {
        if (!window.isVisible() && answersFrameRequests(c, root)) {
            // The request is for a window the manager has not framed yet.
            requestFrameExtents(c, root, id);
            const QDeadlineTimer deadline(RequestAnswerMs);
            while (sides.size() != 4 && !deadline.hasExpired()) {
                QThread::msleep(5);
                sides = items32(c, id, extents, XCB_ATOM_CARDINAL);
            }
        } else if (window.isVisible() && !window.property(FrameAwaited).toBool()) {
            // A manager that cannot tell a frame in advance reports it just after it has
            // taken the window: until then the frame is not known, not absent. Waited for
            // once, so that a manager that never reports one costs a single wait.
            window.setProperty(FrameAwaited, true);
            xcb_flush(c);
            const QDeadlineTimer deadline(TakeWindowMs);
            while (sides.size() != 4 && !deadline.hasExpired()) {
                QThread::msleep(5);
                sides = items32(c, id, extents, XCB_ATOM_CARDINAL);
            }
        }
    }
    if (sides.size() != 4)
        return {};
    const double ratio = window.devicePixelRatioF();
    return {toLogical(sides[0], ratio), toLogical(sides[1], ratio), toLogical(sides[2], ratio),
            toLogical(sides[3], ratio)};
}

#include "tests/integration/window/wm_view.h"

#include <QDeadlineTimer>
#include <QList>
#include <QThread>

// Xlib after Qt: its macros would break Qt's headers.
#include <X11/extensions/XTest.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// A window that goes while the test looks at it is no error for the test.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

QList<unsigned long> longs(Display* display, Window window, Atom name, Atom type)
{
    QList<unsigned long> items;
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, name, 0, 1024, False, type, &actual, &format, &count,
                           &after, &data) == Success &&
        data && actual == type && format == 32)
        for (unsigned long i = 0; i < count; ++i)
            items.append(reinterpret_cast<unsigned long*>(data)[i]);
    if (data)
        XFree(data);
    return items;
}

} // namespace

WmView::WmView(const QByteArray& display) : m_display(XOpenDisplay(display.constData()))
{
    XSetErrorHandler(ignoreErrors);
}

WmView::~WmView()
{
    if (m_display)
        XCloseDisplay(m_display);
}

unsigned long WmView::atom(const char* name)
{
    return XInternAtom(m_display, name, False);
}

void WmView::pause()
{
    XSync(m_display, False);
    QThread::msleep(20);
}

QRect WmView::workArea()
{
    const Window root = DefaultRootWindow(m_display);
    const QList<unsigned long> area = longs(m_display, root, atom("_NET_WORKAREA"), XA_CARDINAL);
    if (area.size() >= 4)
        return QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_display, root, &attributes);
    return QRect(0, 0, attributes.width, attributes.height);
}

// Managed, with its frame reported: a frame asked for before the window is shown is
// reported while the window is not managed yet.
bool WmView::framed(unsigned long window)
{
    return longs(m_display, DefaultRootWindow(m_display), atom("_NET_CLIENT_LIST"), XA_WINDOW)
               .contains(window) &&
           longs(m_display, window, atom("_NET_FRAME_EXTENTS"), XA_CARDINAL).size() == 4;
}

unsigned long WmView::waitForClient(const QByteArray& instance, int timeoutMs)
{
    return waitForNewClient(instance, {}, timeoutMs);
}

unsigned long WmView::waitForNewClient(const QByteArray& instance,
                                       const QList<unsigned long>& known, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    do {
        const QList<unsigned long> clients =
            longs(m_display, DefaultRootWindow(m_display), atom("_NET_CLIENT_LIST"), XA_WINDOW);
        for (unsigned long client : clients) {
            if (known.contains(client))
                continue;
            XClassHint hint{};
            if (!XGetClassHint(m_display, client, &hint))
                continue;
            const bool match = hint.res_name && instance == hint.res_name;
            XFree(hint.res_name);
            XFree(hint.res_class);
            if (match &&
                longs(m_display, client, atom("_NET_FRAME_EXTENTS"), XA_CARDINAL).size() == 4)
                return client;
        }
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return 0;
}

bool WmView::waitUntilUnmanaged(unsigned long window, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (longs(m_display, DefaultRootWindow(m_display), atom("_NET_CLIENT_LIST"), XA_WINDOW)
               .contains(window)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

QList<unsigned long> WmView::stacking()
{
    return longs(m_display, DefaultRootWindow(m_display), atom("_NET_CLIENT_LIST_STACKING"),
                 XA_WINDOW);
}

bool WmView::waitUntilFramed(unsigned long window, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!framed(window)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

WindowPlacement WmView::placement(unsigned long client)
{
    WindowPlacement placed;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_display, client, &attributes))
        return placed;
    const Window root = DefaultRootWindow(m_display);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(m_display, client, root, 0, 0, &x, &y, &child);
    placed.client = QRect(x, y, attributes.width, attributes.height);
    const QList<unsigned long> sides =
        longs(m_display, client, atom("_NET_FRAME_EXTENTS"), XA_CARDINAL);
    if (sides.size() == 4)
        placed.frame = {int(sides[0]), int(sides[1]), int(sides[2]), int(sides[3])};
    // The manager's frame: the client's ancestor that is a child of the root.
    Window window = client;
    for (;;) {
        Window rootReturn = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, window, &rootReturn, &parent, &children, &count))
            return placed;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            break;
        window = parent;
    }
    XWindowAttributes frame{};
    if (XGetWindowAttributes(m_display, window, &frame))
        placed.decorated = QRect(frame.x, frame.y, frame.width + 2 * frame.border_width,
                                 frame.height + 2 * frame.border_width);
    return placed;
}

WindowPlacement WmView::settledPlacement(unsigned long client, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    WindowPlacement last = placement(client);
    for (int still = 0; still < 5 && !deadline.hasExpired();) {
        QThread::msleep(100);
        const WindowPlacement now = placement(client);
        still = now == last ? still + 1 : 0;
        last = now;
    }
    return last;
}

void WmView::dragTitleBar(unsigned long client, QPoint offset)
{
    const WindowPlacement placed = placement(client);
    const QRect outer = placed.outer();
    QPoint at(outer.left() + outer.width() / 3, outer.top() + placed.frame.top / 2);
    XTestFakeMotionEvent(m_display, -1, at.x(), at.y(), CurrentTime);
    pause();
    XTestFakeButtonEvent(m_display, Button1, True, CurrentTime);
    pause();
    const int steps = 20;
    for (int i = 1; i <= steps; ++i) {
        const QPoint to = at + offset * i / steps;
        XTestFakeMotionEvent(m_display, -1, to.x(), to.y(), CurrentTime);
        pause();
    }
    XTestFakeButtonEvent(m_display, Button1, False, CurrentTime);
    pause();
}

void WmView::askToMove(unsigned long client, QPoint offset)
{
    const QPoint to = placement(client).outer().topLeft() + offset;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = client;
    event.xclient.message_type = atom("_NET_MOVERESIZE_WINDOW");
    event.xclient.format = 32;
    // North-west gravity (the frame's corner), x and y given, from a pager.
    event.xclient.data.l[0] = NorthWestGravity | 1 << 8 | 1 << 9 | 2 << 12;
    event.xclient.data.l[1] = to.x();
    event.xclient.data.l[2] = to.y();
    XSendEvent(m_display, DefaultRootWindow(m_display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(m_display);
}

void WmView::close(unsigned long client)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = client;
    event.xclient.message_type = atom("_NET_CLOSE_WINDOW");
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2; // from a pager: a user's own request
    XSendEvent(m_display, DefaultRootWindow(m_display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(m_display);
}

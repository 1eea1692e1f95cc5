#include "tests/integration/e2e/x11_user.h"

#include <QDeadlineTimer>
#include <QThread>

// Xlib after Qt: its macros would break Qt's headers.
#include <X11/extensions/XTest.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// A window that goes while we look at it is no error for the test.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

bool hasWmState(Display* display, Window window)
{
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, window, wmState, 0, 0, False, AnyPropertyType, &type, &format,
                       &count, &after, &data);
    if (data)
        XFree(data);
    return type == wmState;
}

// The application's window in a top-level window: itself without a window manager, the
// client inside the manager's frame with one (the first window below it with WM_STATE).
Window clientOf(Display* display, Window topLevel)
{
    if (hasWmState(display, topLevel))
        return topLevel;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window client = 0;
    if (XQueryTree(display, topLevel, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && client == 0; ++i)
            client =
                hasWmState(display, children[i]) ? children[i] : clientOf(display, children[i]);
    }
    if (children)
        XFree(children);
    return client;
}

} // namespace

X11User::X11User(const QByteArray& display) : m_display(XOpenDisplay(display.constData()))
{
    XSetErrorHandler(ignoreErrors);
}

X11User::~X11User()
{
    if (m_display)
        XCloseDisplay(m_display);
}

void X11User::pause()
{
    XSync(m_display, False);
    // Distinct events, as a hand makes them: a program sees every press and release.
    QThread::msleep(30);
}

QList<WindowHandle> X11User::shownWindows()
{
    QList<WindowHandle> frontToBack;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return frontToBack;
    for (unsigned int i = count; i-- > 0;) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(m_display, children[i], &attributes) ||
            attributes.map_state != IsViewable)
            continue;
        // Menus and popups are not framed: they count as they are.
        const Window client = clientOf(m_display, children[i]);
        frontToBack.append(client ? client : children[i]);
    }
    if (children)
        XFree(children);
    return frontToBack;
}

QString X11User::title(WindowHandle window)
{
    XTextProperty text{};
    QString result;
    if (XGetWMName(m_display, Window(window), &text) && text.value) {
        char** list = nullptr;
        int count = 0;
        if (Xutf8TextPropertyToTextList(m_display, &text, &list, &count) >= Success && list) {
            for (int i = 0; i < count; ++i)
                result += QString::fromUtf8(list[i]);
            XFreeStringList(list);
        }
        XFree(text.value);
    }
    return result;
}

WindowHandle X11User::waitForWindow(const std::function<bool(WindowHandle)>& accepted,
                                    int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    do {
        for (WindowHandle window : shownWindows())
            if (accepted(window))
                return window;
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return 0;
}

bool X11User::waitForFocus(WindowHandle window, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    do {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(m_display, &focus, &revert);
        // From the focused window up to the top level.
        while (focus != 0 && focus != PointerRoot && focus != DefaultRootWindow(m_display)) {
            if (focus == Window(window))
                return true;
            Window root = 0, parent = 0;
            Window* children = nullptr;
            unsigned int count = 0;
            if (!XQueryTree(m_display, focus, &root, &parent, &children, &count))
                break;
            if (children)
                XFree(children);
            focus = parent;
        }
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return false;
}

QRect X11User::geometry(WindowHandle window)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_display, Window(window), &attributes))
        return QRect();
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(m_display, Window(window), DefaultRootWindow(m_display), 0, 0, &x, &y,
                          &child);
    return QRect(x, y, attributes.width, attributes.height);
}

void X11User::click(QPoint point, int count)
{
    XTestFakeMotionEvent(m_display, -1, point.x(), point.y(), CurrentTime);
    pause();
    for (int i = 0; i < count; ++i) {
        XTestFakeButtonEvent(m_display, Button1, True, CurrentTime);
        pause();
        XTestFakeButtonEvent(m_display, Button1, False, CurrentTime);
        pause();
    }
}

void X11User::key(unsigned long keysym, const QList<unsigned long>& modifiers)
{
    for (unsigned long modifier : modifiers)
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, modifier), True, CurrentTime);
    XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, keysym), True, CurrentTime);
    pause();
    XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, keysym), False, CurrentTime);
    for (auto it = modifiers.crbegin(); it != modifiers.crend(); ++it)
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, *it), False, CurrentTime);
    pause();
}

QString X11User::selectionOwnerTitle()
{
    const Window owner = XGetSelectionOwner(m_display, XA_PRIMARY);
    return owner ? title(owner) : QString();
}

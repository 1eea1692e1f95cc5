#include "platform/desktop/x11_window_system.h"

#include "platform/app_error.h"
#include "platform/desktop/x11_connection.h"

// Xlib after Qt: its macros (None, Bool, Status, ...) would break Qt's headers.
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using Id = X11Connection::Id;

// A window manager that follows the desktop conventions names its check window on the
// root, and that window names itself; a property left behind by a manager that has gone
// does not count.
bool windowManagerPresent(X11Connection& x)
{
    const Id check = x.atom("_NET_SUPPORTING_WM_CHECK");
    const QList<Id> rootCheck = x.idList(x.root(), check, XA_WINDOW);
    if (rootCheck.isEmpty())
        return false;
    const QList<Id> selfCheck = x.idList(rootCheck.first(), check, XA_WINDOW);
    return !selfCheck.isEmpty() && selfCheck.first() == rootCheck.first();
}

bool windowManagerSupports(X11Connection& x, const char* feature)
{
    return windowManagerPresent(x) &&
           x.idList(x.root(), x.atom("_NET_SUPPORTED"), XA_ATOM).contains(x.atom(feature));
}

QString textOf(X11Connection& x, const XTextProperty& text)
{
    if (text.encoding == XA_STRING)
        return QString::fromLatin1(reinterpret_cast<const char*>(text.value), text.nitems);
    if (text.encoding == x.atom("UTF8_STRING"))
        return QString::fromUtf8(reinterpret_cast<const char*>(text.value), text.nitems);
    // Compound text and the like: let Xlib convert.
    char** list = nullptr;
    int count = 0;
    QString result;
    XTextProperty copy = text;
    if (Xutf8TextPropertyToTextList(x.display(), &copy, &list, &count) >= Success && list) {
        for (int i = 0; i < count; ++i)
            result += QString::fromUtf8(list[i]);
        XFreeStringList(list);
    }
    return result;
}

// True for a window its manager keeps minimized (WM_STATE IconicState).
bool isIconic(X11Connection& x, Id window)
{
    const Id wmState = x.atom("WM_STATE");
    X11Connection::Property state;
    x.withoutErrors([&] { state = x.property(window, wmState, false, 8); });
    return state.type == wmState && state.format == 32 &&
           state.data.size() >= qsizetype(sizeof(long)) &&
           *reinterpret_cast<const long*>(state.data.constData()) == IconicState;
}

// True when the keyboard focus is in `window` or a window inside it.
bool hasFocus(X11Connection& x, Id window)
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(x.display(), &focus, &revert);
    for (int depth = 0; focus != 0 && focus != PointerRoot && focus != x.root() && depth < 64;
         ++depth) {
        if (focus == window)
            return true;
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(x.display(), focus, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        focus = parent;
    }
    return false;
}

} // namespace

X11WindowSystem::X11WindowSystem(QByteArray displayName, X11Patience patience)
    : m_displayName(std::move(displayName)), m_patience(patience)
{
}

X11WindowSystem::~X11WindowSystem() = default;

X11Connection& X11WindowSystem::connection()
{
    if (!m_connection)
        m_connection = std::make_unique<X11Connection>(m_displayName);
    return *m_connection;
}

bool X11WindowSystem::reachable()
{
    try {
        connection();
        return true;
    } catch (const AppError&) {
        return false;
    }
}

QList<WindowHandle> X11WindowSystem::topLevelWindows()
{
    X11Connection& x = connection();
    QList<Id> bottomToTop;
    if (windowManagerPresent(x))
        bottomToTop = x.idList(x.root(), x.atom("_NET_CLIENT_LIST_STACKING"), XA_WINDOW);
    if (bottomToTop.isEmpty()) {
        // Without a window manager the root's children are the top-level windows.
        x.withoutErrors([&] {
            Window root = 0;
            Window parent = 0;
            Window* children = nullptr;
            unsigned int count = 0;
            if (XQueryTree(x.display(), x.root(), &root, &parent, &children, &count)) {
                for (unsigned int i = 0; i < count; ++i)
                    if (children[i] != x.window())
                        bottomToTop.append(children[i]);
            }
            if (children)
                XFree(children);
        });
    }
    QList<WindowHandle> frontToBack;
    for (auto it = bottomToTop.crbegin(); it != bottomToTop.crend(); ++it)
        frontToBack.append(WindowHandle(*it));
    return frontToBack;
}

QString X11WindowSystem::windowTitle(WindowHandle window)
{
    X11Connection& x = connection();
    X11Connection::Property name;
    QString title;
    x.withoutErrors([&] {
        name = x.property(window, x.atom("_NET_WM_NAME"));
        if (name.type == x.atom("UTF8_STRING") && name.format == 8) {
            title = QString::fromUtf8(name.data);
            return;
        }
        XTextProperty text{};
        if (XGetWMName(x.display(), window, &text) && text.value) {
            title = textOf(x, text);
            XFree(text.value);
        }
    });
    return title;
}

bool X11WindowSystem::isVisible(WindowHandle window)
{
    X11Connection& x = connection();
    XWindowAttributes attributes{};
    bool read = false;
    const bool clean = x.withoutErrors(
        [&] { read = XGetWindowAttributes(x.display(), window, &attributes) != 0; });
    if (!clean || !read)
        return false;
    // A minimized window is unmapped by its manager, yet it is still there for the user.
    return attributes.map_state == IsViewable || isIconic(x, window);
}

WindowHandle X11WindowSystem::parent(WindowHandle window)
{
    X11Connection& x = connection();
    Window parent = 0;
    x.withoutErrors([&] {
        Window root = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(x.display(), window, &root, &parent, &children, &count))
            parent = 0;
        if (children)
            XFree(children);
    });
    if (parent == 0 || parent == x.root())
        return 0;
    // A managed window sits in its manager's frame, yet it is a top-level window.
    Atom wmState = x.atom("WM_STATE");
    X11Connection::Property state;
    x.withoutErrors([&] { state = x.property(window, wmState); });
    return state.type == wmState ? 0 : WindowHandle(parent);
}

WindowHandle X11WindowSystem::owner(WindowHandle window)
{
    X11Connection& x = connection();
    Window owner = 0;
    x.withoutErrors([&] {
        if (!XGetTransientForHint(x.display(), window, &owner))
            owner = 0;
    });
    return WindowHandle(owner);
}

bool X11WindowSystem::isToolWindow(WindowHandle window)
{
    X11Connection& x = connection();
    const QList<Id> types = x.idList(window, x.atom("_NET_WM_WINDOW_TYPE"), XA_ATOM);
    return types.contains(x.atom("_NET_WM_WINDOW_TYPE_UTILITY")) ||
           types.contains(x.atom("_NET_WM_WINDOW_TYPE_TOOLBAR"));
}

std::uint32_t X11WindowSystem::processId(WindowHandle window)
{
    X11Connection& x = connection();
    return std::uint32_t(x.idList(window, x.atom("_NET_WM_PID"), XA_CARDINAL).value(0));
}

void X11WindowSystem::bringToFront(WindowHandle window)
{
    X11Connection& x = connection();
    const bool askManager = windowManagerSupports(x, "_NET_ACTIVE_WINDOW");
    // A window that vanished meanwhile just gets no keystroke: errors are not fatal here.
    x.withoutErrors([&] {
        if (askManager) {
            // Told of the focus arriving, the wait below ends with it rather than a tick later.
            XSelectInput(x.display(), window, FocusChangeMask);
            XEvent message{};
            message.xclient.type = ClientMessage;
            message.xclient.window = window;
            message.xclient.message_type = x.atom("_NET_ACTIVE_WINDOW");
            message.xclient.format = 32;
            message.xclient.data.l[0] = 2; // on the user's behalf: no focus-stealing guard
            message.xclient.data.l[1] = CurrentTime;
            XSendEvent(x.display(), x.root(), False,
                       SubstructureRedirectMask | SubstructureNotifyMask, &message);
        } else {
            XRaiseWindow(x.display(), window);
            XSetInputFocus(x.display(), window, RevertToParent, CurrentTime);
        }
    });
    if (!askManager)
        return;
    // A window manager acts on an activation request in its own time (and first restores a
    // minimized window); keys sent before it has would reach the window that had the focus.
    const QDeadlineTimer deadline(m_patience.activation.count());
    bool focused = false;
    while (!focused && !deadline.hasExpired()) {
        if (!x.withoutErrors([&] { focused = hasFocus(x, window); }))
            return; // the window is gone
        if (!focused)
            x.waitForEvent(
                [&](XEvent& event) {
                    return event.type == FocusIn && event.xfocus.window == window;
                },
                QDeadlineTimer(qMin<qint64>(50, deadline.remainingTime())));
    }
    x.withoutErrors([&] { XSelectInput(x.display(), window, NoEventMask); });
}

void X11WindowSystem::sendCtrlC()
{
    X11Connection& x = connection();
    const KeyCode control = XKeysymToKeycode(x.display(), XK_Control_L);
    const KeyCode c = XKeysymToKeycode(x.display(), XK_c);
    if (!control || !c)
        throw AppError(ErrorNumber::InvalidCall,
                       QStringLiteral("The keyboard map has no Control or C key"));
    x.withoutErrors([&] {
        XTestFakeKeyEvent(x.display(), control, True, CurrentTime);
        XTestFakeKeyEvent(x.display(), c, True, CurrentTime);
        XTestFakeKeyEvent(x.display(), c, False, CurrentTime);
        XTestFakeKeyEvent(x.display(), control, False, CurrentTime);
    });
}

bool X11WindowSystem::waitForInputHandled(WindowHandle window, std::chrono::milliseconds bound)
{
    X11Connection& x = connection();
    const Id protocols = x.atom("WM_PROTOCOLS");
    const Id ping = x.atom("_NET_WM_PING");
    if (!x.idList(window, protocols, XA_ATOM).contains(ping))
        return false;
    // A client reads its events in order, so it answers the ping once it has handled the
    // keys sent before it. Its answer goes to the root window; this request's timestamp
    // tells it from the answers to the window manager's pings.
    const Id stamp = x.serverTime();
    if (!x.withoutErrors([&] {
            XSelectInput(x.display(), x.root(), SubstructureNotifyMask);
            XEvent message{};
            message.xclient.type = ClientMessage;
            message.xclient.window = window;
            message.xclient.message_type = protocols;
            message.xclient.format = 32;
            message.xclient.data.l[0] = long(ping);
            message.xclient.data.l[1] = long(stamp);
            message.xclient.data.l[2] = long(window);
            XSendEvent(x.display(), window, False, NoEventMask, &message);
        })) {
        x.withoutErrors([&] { XSelectInput(x.display(), x.root(), NoEventMask); });
        return false; // the window is gone
    }
    const bool answered = x.waitForEvent(
        [&](XEvent& event) {
            const XClientMessageEvent& answer = event.xclient;
            return event.type == ClientMessage && answer.window == x.root() &&
                   answer.message_type == protocols && answer.format == 32 &&
                   Id(answer.data.l[0]) == ping && Id(answer.data.l[1]) == stamp &&
                   Id(answer.data.l[2]) == window;
        },
        QDeadlineTimer(bound.count()));
    x.withoutErrors([&] { XSelectInput(x.display(), x.root(), NoEventMask); });
    return answered;
}

#include "platform/desktop/x11_connection.h"

#include "platform/app_error.h"

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>
#include <QString>

// Xlib after Qt: its macros (None, Bool, Status, ...) would break Qt's headers.
#include <poll.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/XTest.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// Xlib's error handler is process-wide: errors of our display are recorded while a
// step runs; those of any other connection go on to the handler that was there before.
Display* trappedDisplay = nullptr;
bool trappedError = false;
XErrorHandler previousHandler = nullptr;

int recordError(Display* display, XErrorEvent* error)
{
    if (display == trappedDisplay) {
        trappedError = true;
        return 0;
    }
    return previousHandler ? previousHandler(display, error) : 0;
}

} // namespace

X11Connection::X11Connection(const QByteArray& displayName)
{
    m_display = XOpenDisplay(displayName.isEmpty() ? nullptr : displayName.constData());
    if (!m_display)
        throw AppError(ErrorNumber::InvalidCall,
                       QStringLiteral("Cannot connect to the X display %1")
                           .arg(QString::fromLocal8Bit(XDisplayName(
                               displayName.isEmpty() ? nullptr : displayName.constData()))));
    int fixesErrorBase = 0;
    int xtest[4] = {};
    if (!XFixesQueryExtension(m_display, &m_fixesEventBase, &fixesErrorBase) ||
        !XTestQueryExtension(m_display, &xtest[0], &xtest[1], &xtest[2], &xtest[3])) {
        XCloseDisplay(m_display);
        throw AppError(ErrorNumber::InvalidCall,
                       QStringLiteral("The X display lacks the XFixes or XTest extension"));
    }
    m_root = DefaultRootWindow(m_display);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.event_mask = PropertyChangeMask;
    m_window = XCreateWindow(m_display, m_root, -10, -10, 1, 1, 0, CopyFromParent, InputOnly,
                             CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
    XFixesSelectSelectionInput(m_display, m_window, atom("CLIPBOARD"),
                               XFixesSetSelectionOwnerNotifyMask);
    XSync(m_display, False);
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        m_idleAnswers =
            std::make_unique<QSocketNotifier>(ConnectionNumber(m_display), QSocketNotifier::Read);
        QObject::connect(m_idleAnswers.get(), &QSocketNotifier::activated,
                         [this] { withoutErrors([this] { drainEvents(); }); });
        // Events Xlib has already read would not wake the notifier: handle them before
        // the event loop sleeps.
        m_beforeSleep = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                         [this] { withoutErrors([this] { handleQueued(); }); });
    }
}

X11Connection::~X11Connection()
{
    QObject::disconnect(m_beforeSleep);
    m_idleAnswers.reset();
    XDestroyWindow(m_display, m_window);
    XCloseDisplay(m_display);
}

X11Connection::Id X11Connection::atom(const char* name)
{
    return XInternAtom(m_display, name, False);
}

bool X11Connection::withoutErrors(const std::function<void()>& step)
{
    Display* const outerDisplay = trappedDisplay;
    const bool outerError = trappedError;
    XErrorHandler const outerPrevious = XSetErrorHandler(recordError);
    if (outerPrevious != recordError)
        previousHandler = outerPrevious;
    trappedDisplay = m_display;
    trappedError = false;
    try {
        step();
        XSync(m_display, False);
    } catch (...) {
        XSync(m_display, False);
        trappedDisplay = outerDisplay;
        trappedError = outerError;
        XSetErrorHandler(outerPrevious);
        throw;
    }
    const bool clean = !trappedError;
    trappedDisplay = outerDisplay;
    trappedError = outerError;
    XSetErrorHandler(outerPrevious);
    return clean;
}

void X11Connection::handleQueued()
{
    while (XQLength(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        note(event);
    }
}

X11Connection::Property X11Connection::property(Id window, Id name, bool remove,
                                                qsizetype limitBytes)
{
    Property result;
    long offset = 0; // in 32-bit units, as the protocol counts
    for (;;) {
        if (limitBytes >= 0 && result.data.size() > limitBytes) {
            result.overLimit = true;
            break;
        }
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long bytesAfter = 0;
        unsigned char* data = nullptr;
        // Enough to pass the limit by a little, so that a value above it shows as such.
        const long chunk =
            limitBytes < 0
                ? 1 << 20
                : long(qMin<qsizetype>(1 << 20, (limitBytes - result.data.size()) / 4 + 1));
        if (XGetWindowProperty(m_display, window, name, offset, chunk, False, AnyPropertyType,
                               &type, &format, &count, &bytesAfter, &data) != Success ||
            type == None) {
            if (data)
                XFree(data);
            break;
        }
        result.type = type;
        result.format = format;
        const qsizetype itemSize = format == 32 ? qsizetype(sizeof(long)) : format / 8;
        result.data.append(reinterpret_cast<const char*>(data), qsizetype(count) * itemSize);
        XFree(data);
        offset += long(count) * format / 32;
        if (bytesAfter == 0)
            break;
    }
    if (remove)
        XDeleteProperty(m_display, window, name);
    return result;
}

QList<X11Connection::Id> X11Connection::idList(Id window, Id name, Id type)
{
    QList<Id> ids;
    Property value;
    if (!withoutErrors([&] { value = property(window, name); }) || value.type != type ||
        value.format != 32)
        return ids;
    const auto* items = reinterpret_cast<const unsigned long*>(value.data.constData());
    for (qsizetype i = 0; i < value.data.size() / qsizetype(sizeof(long)); ++i)
        ids.append(items[i]);
    return ids;
}

bool X11Connection::waitForEvent(const std::function<bool(_XEvent&)>& accept,
                                 QDeadlineTimer deadline)
{
    for (;;) {
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            note(event);
            if (accept(event))
                return true;
        }
        if (deadline.hasExpired())
            return false;
        pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
        ::poll(&connection, 1, int(qMin<qint64>(deadline.remainingTime(), 1000)));
    }
}

void X11Connection::drainEvents()
{
    XSync(m_display, False);
    waitForEvent([](XEvent&) { return false; }, QDeadlineTimer(0));
}

X11Connection::Id X11Connection::serverTime()
{
    const Atom name = atom("_TRESSALINE_TIMESTAMP");
    XChangeProperty(m_display, m_window, name, XA_STRING, 8, PropModeAppend, nullptr, 0);
    Time time = CurrentTime;
    waitForEvent(
        [&](XEvent& event) {
            if (event.type != PropertyNotify || event.xproperty.window != m_window ||
                event.xproperty.atom != name)
                return false;
            time = event.xproperty.time;
            return true;
        },
        QDeadlineTimer(1000));
    return time;
}

void X11Connection::ownClipboardEmpty()
{
    const Atom clipboard = atom("CLIPBOARD");
    const Time now = serverTime();
    withoutErrors([&] { XSetSelectionOwner(m_display, clipboard, m_window, now); });
    m_ownedSince = XGetSelectionOwner(m_display, clipboard) == m_window ? now : 0;
    // Notices of changes made before this point are old news.
    drainEvents();
    m_clipboardOwnerChanged = false;
}

void X11Connection::note(const _XEvent& event)
{
    if (event.type == SelectionRequest) {
        answerEmpty(event);
    } else if (event.type == SelectionClear && event.xselectionclear.window == m_window) {
        m_ownedSince = 0;
    } else if (event.type == m_fixesEventBase + XFixesSelectionNotify) {
        const auto& change = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
        if (change.subtype == XFixesSetSelectionOwnerNotify && change.owner != None &&
            change.owner != m_window)
            m_clipboardOwnerChanged = true;
    }
}

void X11Connection::answerEmpty(const _XEvent& event)
{
    const XSelectionRequestEvent& request = event.xselectionrequest;
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = m_display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = None;
    const Atom property = request.property != None ? request.property : request.target;
    const Atom utf8 = atom("UTF8_STRING");
    const bool current = m_ownedSince != 0 && request.owner == m_window &&
                         request.selection == atom("CLIPBOARD") &&
                         (request.time == CurrentTime || request.time >= m_ownedSince);
    withoutErrors([&] {
        if (current && request.target == atom("TARGETS")) {
            const Atom targets[] = {atom("TARGETS"), utf8, XA_STRING};
            XChangeProperty(m_display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(targets), 3);
            reply.property = property;
        } else if (current && (request.target == utf8 || request.target == XA_STRING)) {
            XChangeProperty(m_display, request.requestor, property, request.target, 8,
                            PropModeReplace, nullptr, 0);
            reply.property = property;
        }
        XSendEvent(m_display, request.requestor, False, NoEventMask,
                   reinterpret_cast<XEvent*>(&reply));
    });
}

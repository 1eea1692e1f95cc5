// The clipboard half of X11WindowSystem: clearing, waiting for a new owner, reading text.
// Every wait runs on the private connection and is bounded.
#include "x11_connection.h"
#include "x11_window_system.h"

#include <optional>

// Xlib after Qt: its macros (None, Bool, Status, ...) would break Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

using Id = X11Connection::Id;

// How long an owner may take to answer one request or to hand over one piece of a
// large text.
constexpr int answerBoundMs = 1000;

// The rest of a large text handed over in pieces: each piece replaces the property we
// deleted, and an empty piece ends the transfer.
std::optional<QByteArray> readIncrementally(X11Connection& x, Id property, Id target)
{
    QByteArray text;
    for (;;) {
        const bool arrived = x.waitForEvent(
            [&](XEvent& event) {
                return event.type == PropertyNotify && event.xproperty.window == x.window() &&
                       event.xproperty.atom == property &&
                       event.xproperty.state == PropertyNewValue;
            },
            QDeadlineTimer(answerBoundMs));
        if (!arrived)
            return std::nullopt;
        X11Connection::Property piece;
        x.withoutErrors([&] { piece = x.property(x.window(), property, true); });
        if (piece.type != target || piece.format != 8)
            return std::nullopt;
        if (piece.data.isEmpty())
            return text;
        text += piece.data;
    }
}

// The CLIPBOARD converted to `target`, asked at `time`; none when refused or unanswered.
std::optional<QByteArray> convertClipboard(X11Connection& x, Id target, Id time)
{
    const Id clipboard = x.atom("CLIPBOARD");
    const Id property = x.atom("_TRESSALINE_SELECTION");
    // A late answer to an earlier request must not pass for this one: the property
    // starts empty, and only the reply carrying this request's time is taken.
    x.withoutErrors([&] {
        XDeleteProperty(x.display(), x.window(), property);
        XConvertSelection(x.display(), clipboard, target, property, x.window(), time);
    });
    bool refused = true;
    const bool answered = x.waitForEvent(
        [&](XEvent& event) {
            if (event.type != SelectionNotify || event.xselection.requestor != x.window() ||
                event.xselection.selection != clipboard || event.xselection.time != time ||
                event.xselection.target != target)
                return false;
            refused = event.xselection.property == None;
            return true;
        },
        QDeadlineTimer(answerBoundMs));
    if (!answered || refused)
        return std::nullopt;
    X11Connection::Property value;
    x.withoutErrors([&] { value = x.property(x.window(), property, true); });
    if (value.type == x.atom("INCR"))
        return readIncrementally(x, property, target);
    if (value.type != target || value.format != 8)
        return std::nullopt;
    return value.data;
}

} // namespace

void X11WindowSystem::clearClipboard()
{
    connection().ownClipboardEmpty();
}

bool X11WindowSystem::waitForClipboardOwnerChange(std::chrono::milliseconds bound)
{
    X11Connection& x = connection();
    if (x.clipboardOwnerChanged())
        return true;
    return x.waitForEvent([&](XEvent&) { return x.clipboardOwnerChanged(); },
                          QDeadlineTimer(bound.count()));
}

QString X11WindowSystem::clipboardText()
{
    X11Connection& x = connection();
    Window owner = None;
    x.withoutErrors([&] { owner = XGetSelectionOwner(x.display(), x.atom("CLIPBOARD")); });
    // Nobody, or our own empty clipboard.
    if (owner == None || owner == x.window())
        return QString();
    const Id time = x.serverTime();
    if (const std::optional<QByteArray> utf8 = convertClipboard(x, x.atom("UTF8_STRING"), time))
        return QString::fromUtf8(*utf8);
    if (const std::optional<QByteArray> latin1 = convertClipboard(x, XA_STRING, time))
        return QString::fromLatin1(*latin1);
    return QString();
}

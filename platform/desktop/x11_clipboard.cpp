// The clipboard half of X11WindowSystem: clearing, waiting for a new owner, reading text.
// Every wait runs on the private connection and is bounded.
#include "platform/desktop/x11_connection.h"
#include "platform/desktop/x11_window_system.h"

#include <algorithm>
#include <optional>
#include <QStringDecoder>

// Xlib after Qt: its macros (None, Bool, Status, ...) would break Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

using Id = X11Connection::Id;

// How long an owner may take to answer one request or to hand over one piece of a
// large text.
constexpr int answerBoundMs = 1000;
// The whole read of one text, whatever the owner does: it may trickle or flood.
constexpr int readBoundMs = 3000;

// What the owner made of one request.
struct Answer {
    enum Outcome {
        Text,    // `data` holds the whole text
        Refused, // it said no or answered in another type: another target may do
        Failed,  // silence, a transfer broken off or past the bounds: it is not asked again
    } outcome = Failed;
    QByteArray data;
};

// Waits for the next piece of a large text on `property`, no longer than the deadline.
bool waitForPiece(X11Connection& x, Id property, const QDeadlineTimer& deadline)
{
    const QDeadlineTimer pieceBound(qMin<qint64>(answerBoundMs, deadline.remainingTime()));
    return x.waitForEvent(
        [&](XEvent& event) {
            return event.type == PropertyNotify && event.xproperty.window == x.window() &&
                   event.xproperty.atom == property && event.xproperty.state == PropertyNewValue;
        },
        pieceBound);
}

// The rest of a large text handed over in pieces: each piece replaces the property we
// deleted, and an empty piece ends the transfer. A transfer past the size limit or the
// deadline is given up: the last piece stays undeleted, so the owner sends no more.
Answer readIncrementally(X11Connection& x, Id property, Id target, const QDeadlineTimer& deadline)
{
    QByteArray text;
    for (;;) {
        if (!waitForPiece(x, property, deadline))
            return {};
        X11Connection::Property piece;
        x.withoutErrors([&] {
            piece = x.property(x.window(), property, false, clipboardTextLimit - text.size());
        });
        if (piece.overLimit || piece.type != target || piece.format != 8)
            return {};
        x.withoutErrors([&] { XDeleteProperty(x.display(), x.window(), property); });
        if (piece.data.isEmpty())
            return {Answer::Text, text};
        text += piece.data;
    }
}

// The CLIPBOARD converted to `target` into `property`, asked at `time`.
Answer convertClipboard(X11Connection& x, Id target, Id property, Id time,
                        const QDeadlineTimer& deadline)
{
    const Id clipboard = x.atom("CLIPBOARD");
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
        QDeadlineTimer(qMin<qint64>(answerBoundMs, deadline.remainingTime())));
    if (!answered)
        return {};
    if (refused)
        return {Answer::Refused, {}};
    // Read and deleted: for a large text, deleting the property asks for the first piece.
    X11Connection::Property value;
    x.withoutErrors([&] { value = x.property(x.window(), property, true, clipboardTextLimit); });
    if (value.type == x.atom("INCR"))
        return readIncrementally(x, property, target, deadline);
    if (value.overLimit)
        return {};
    if (value.type != target || value.format != 8)
        return {Answer::Refused, {}};
    return {Answer::Text, value.data};
}

// The property our requests are answered into. An owner whose transfer was given up may
// still write into it later; the next requests use another one.
Id transferProperty(X11Connection& x, int givenUp)
{
    const QByteArray name = givenUp == 0 ? QByteArray("_TRESSALINE_SELECTION")
                                         : "_TRESSALINE_SELECTION_" + QByteArray::number(givenUp);
    return x.atom(name.constData());
}

// UTF-8 text; none when the bytes are not valid UTF-8.
std::optional<QString> validUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Latin-1 text without the C1 control characters (0x80 to 0x9F): control characters
// never reach a slot.
QString latin1Text(QByteArray bytes)
{
    bytes.removeIf([](char c) { return uchar(c) >= 0x80 && uchar(c) <= 0x9F; });
    return QString::fromLatin1(bytes);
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
                          QDeadlineTimer(std::max(bound, m_patience.copy).count()));
}

QString X11WindowSystem::clipboardText()
{
    X11Connection& x = connection();
    Window owner = None;
    x.withoutErrors([&] { owner = XGetSelectionOwner(x.display(), x.atom("CLIPBOARD")); });
    // Nobody, or our own empty clipboard.
    if (owner == None || owner == x.window())
        return QString();
    const QDeadlineTimer deadline(readBoundMs);
    const Id time = x.serverTime();
    const Id property = transferProperty(x, m_givenUpTransfers);
    const Answer utf8 = convertClipboard(x, x.atom("UTF8_STRING"), property, time, deadline);
    if (utf8.outcome == Answer::Text) {
        if (const std::optional<QString> text = validUtf8(utf8.data))
            return *text;
    } else if (utf8.outcome == Answer::Failed) {
        ++m_givenUpTransfers;
        return QString();
    }
    // An owner without UTF-8 text, or whose "UTF-8" is not: its Latin-1 text.
    const Answer latin1 = convertClipboard(x, XA_STRING, property, time, deadline);
    if (latin1.outcome == Answer::Failed)
        ++m_givenUpTransfers;
    return latin1.outcome == Answer::Text ? latin1Text(latin1.data) : QString();
}

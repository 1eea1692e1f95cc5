#include "contactbook/service/bus_flow.h"

#include <dbus/dbus.h>
#include <QDBusConnection>

namespace {

// The session bus daemon's own bound on what may wait for one connection (its
// max_outgoing_bytes), far above the largest message D-Bus allows (128 MiB).
constexpr long receivedBytesBound = 1000000000L;

} // namespace

void keepReadingAfterLargeCalls(const QDBusConnection& connection)
{
    // libdbus stops reading a connection while the messages it has handed out and that are
    // not yet freed pass a bound (63 MiB by default), and reads again once they are freed.
    // QtDBus frees a call in the thread of the object it went to, and the "read again"
    // coming from there is lost (the socket notifier belongs to the bus thread and cannot
    // be enabled from another one): after one call that large contactbook never read its
    // connection again. With the daemon's bound instead, no call the bus delivers stops it.
    if (auto* raw = static_cast<DBusConnection*>(connection.internalPointer()))
        dbus_connection_set_max_received_size(raw, receivedBytesBound);
}

#include "contactmgr/desktop/dbus_event_control.h"

#include "contactmgr/contactbook_bus.h"
#include "contactmgr/desktop/dbus_call.h"

#include <QDBusConnection>

namespace {

struct Relay {
    const char* signal;
    const char* slot;
};

const Relay relays[] = {
    {"OnContactChange", SLOT(relayContactChange(QString))},
    {"OnContactPosChange", SLOT(relayContactPosChange(QString))},
    {"OnContactLookupChange", SLOT(relayContactLookupChange())},
    {"OnDatabaseClose", SLOT(relayDatabaseClose())},
    {"OnActUserWantsToClose", SLOT(relayUserWantsToClose())},
};

QVariantList events(const QString& method, const QVariantList& arguments = {})
{
    return callContactBook(ContactBookBus::eventsPath, ContactBookBus::eventsInterface, method,
                           arguments);
}

} // namespace

DBusEventControl::~DBusEventControl()
{
    if (m_attached)
        subscribe(false);
}

bool DBusEventControl::subscribe(bool on)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    bool all = true;
    for (const Relay& relay : relays) {
        const QString signal = QLatin1String(relay.signal);
        all &= on ? bus.connect(ContactBookBus::service, ContactBookBus::eventsPath,
                                QLatin1String(ContactBookBus::eventsInterface), signal, this,
                                relay.slot)
                  : bus.disconnect(ContactBookBus::service, ContactBookBus::eventsPath,
                                   QLatin1String(ContactBookBus::eventsInterface), signal, this,
                                   relay.slot);
    }
    return all;
}

qint32 DBusEventControl::AttachEvents(qint32 flags)
{
    qint32 result = 0;
    try {
        result = replyInt(events(QStringLiteral("AttachEvents"), {flags}),
                          QStringLiteral("AttachEvents"));
    } catch (const std::exception&) {
        return 0; // no contactbook answered
    }
    if (result >= 1 && !m_attached) {
        if (!subscribe(true)) {
            subscribe(false);
            return 0;
        }
        m_attached = true;
    }
    return result;
}

bool DBusEventControl::IsDatabaseOpen()
{
    try {
        return replyBool(events(QStringLiteral("IsDatabaseOpen")),
                         QStringLiteral("IsDatabaseOpen"));
    } catch (const std::exception&) {
        return false;
    }
}

void DBusEventControl::DetachEvents()
{
    if (m_attached)
        subscribe(false);
    m_attached = false;
    try {
        events(QStringLiteral("DetachEvents"));
    } catch (const std::exception&) {
        // Detaching follows contactbook's own close; it may have gone already.
    }
}

void DBusEventControl::relayContactChange(const QString& text)
{
    Q_EMIT OnContactChange(text);
}
void DBusEventControl::relayContactPosChange(const QString& text)
{
    Q_EMIT OnContactPosChange(text);
}
void DBusEventControl::relayContactLookupChange()
{
    Q_EMIT OnContactLookupChange();
}
void DBusEventControl::relayDatabaseClose()
{
    Q_EMIT OnDatabaseClose();
}
void DBusEventControl::relayUserWantsToClose()
{
    Q_EMIT OnActUserWantsToClose();
}

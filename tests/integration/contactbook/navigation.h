#pragma once
// Drives contactbook's window from the test as a user would (Navigation1), to make it
// raise the events that follow the user.

#include "contactmgr/contactbook_bus.h"

#include <QDBusConnection>
#include <QDBusMessage>

inline QDBusMessage navigate(const QString& method, const QVariantList& arguments)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(ContactBookBus::service, ContactBookBus::navigationPath,
                                       QLatin1String(ContactBookBus::navigationInterface), method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
}

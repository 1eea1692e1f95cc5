#include "contactmgr/desktop/dbus_application.h"

#include "contactmgr/contactbook_bus.h"
#include "contactmgr/desktop/dbus_call.h"

namespace {

QVariantList application(const QString& method, const QVariantList& arguments = {})
{
    return callContactBook(ContactBookBus::applicationPath, ContactBookBus::applicationInterface,
                           method, arguments);
}

} // namespace

void DBusApplication::OpenFile(const QString& path)
{
    application(QStringLiteral("OpenFile"), {path});
}

QString DBusApplication::GetOpenDBName()
{
    return replyText(application(QStringLiteral("GetOpenDBName")), QStringLiteral("GetOpenDBName"));
}

void DBusApplication::Command(qint16 command)
{
    application(QStringLiteral("Command"), {QVariant::fromValue(command)});
}

QString DBusApplication::GetUserID()
{
    return replyText(application(QStringLiteral("GetUserID")), QStringLiteral("GetUserID"));
}

void DBusApplication::LockWindowUpdate(bool locked)
{
    application(QStringLiteral("LockWindowUpdate"), {locked});
}

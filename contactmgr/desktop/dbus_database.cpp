#include "contactmgr/desktop/dbus_database.h"

#include "contactmgr/contactbook_bus.h"
#include "contactmgr/desktop/dbus_call.h"

namespace {

QVariantList fields(const QString& method, const QVariantList& arguments = {})
{
    return callContactBook(ContactBookBus::fieldsPath, ContactBookBus::fieldsInterface, method,
                           arguments);
}

} // namespace

qint32 DBusFields::Count()
{
    return replyInt(fields(QStringLiteral("Count")), QStringLiteral("Fields.Count"));
}

qint32 DBusFields::ID(qint32 position)
{
    return replyInt(fields(QStringLiteral("ID"), {position}), QStringLiteral("Fields.ID"));
}

QString DBusFields::Label(qint32 position)
{
    return replyText(fields(QStringLiteral("Label"), {position}), QStringLiteral("Fields.Label"));
}

qint32 DBusFields::Type(qint32 positionOrId)
{
    const auto known = m_types.constFind(positionOrId);
    if (known != m_types.constEnd())
        return *known;
    // A failed call raises before anything is kept, so it is asked again next time.
    const qint32 type = replyInt(fields(QStringLiteral("Type"), {fieldIdArgument(positionOrId)}),
                                 QStringLiteral("Fields.Type"));
    m_types.insert(positionOrId, type);
    return type;
}

void DBusDbContact::GoTo(const QString& contactId)
{
    callContactBook(ContactBookBus::contactPath, ContactBookBus::contactInterface,
                    QStringLiteral("GoTo"), {contactId});
}

QString DBusDbContact::Data(qint32 fieldId)
{
    return replyText(callContactBook(ContactBookBus::contactPath, ContactBookBus::contactInterface,
                                     QStringLiteral("Data"), {fieldIdArgument(fieldId)}),
                     QStringLiteral("Contact.Data"));
}

void DBusDatabase::OpenEx(const QString& path)
{
    callContactBook(ContactBookBus::databasePath, ContactBookBus::databaseInterface,
                    QStringLiteral("OpenEx"), {path});
}

#include "contactbook/service/database_objects.h"

#include "contactbook/service/dbus_reply.h"

#include "contactbook/store/field_catalogue.h"
#include <QDBusConnection>
#include <QDBusMessage>

DatabaseObject::DatabaseObject(ContactBook& book, QObject* parent) : QObject(parent), m_book(book)
{
}

void DatabaseObject::OpenEx(const QString& path)
{
    answer(*this, [&] {
        if (!path.isEmpty() && path != m_book.path())
            m_book.open(path);
    });
}

ContactObject::ContactObject(ContactBook& book, QObject* parent) : QObject(parent), m_book(book)
{
    // Pointers belong to one database.
    connect(&m_book, &ContactBook::databaseClosed, this, [this] { m_pointers.clear(); });
}

QString ContactObject::caller() const
{
    return calledFromDBus() ? message().service() : QString();
}

void ContactObject::GoTo(const QString& id)
{
    answer(*this, [&] {
        bool ok = false;
        const qint64 number = id.trimmed().toLongLong(&ok);
        if (!ok || number <= 0 || !m_book.store().contains(number))
            throw BookError(BookErrorKind::NoContact,
                            QStringLiteral("There is no contact with id \"%1\".").arg(id.left(40)));
        m_pointers.insert(caller(), number);
    });
}

QString ContactObject::Data(const QDBusVariant& fieldId)
{
    return answer(*this, [&] {
        const int id = fieldIdArgument(fieldId);
        if (!findField(id))
            throw BookError(BookErrorKind::UnknownField,
                            QStringLiteral("There is no contact field with id %1.").arg(id));
        const qint64 contact = m_pointers.value(caller());
        if (contact == 0 || !m_book.store().contains(contact))
            throw BookError(BookErrorKind::NoContact,
                            QStringLiteral("No contact is under the record pointer; call GoTo "
                                           "with a contact id first."));
        // The database object answers a phone as "+31 30 482 8138".
        if (findField(id)->type == FieldType::Phone)
            return phoneDataText(m_book.store().phone(contact, id));
        return m_book.store().value(contact, id);
    });
}

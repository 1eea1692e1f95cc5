#include "contactbook/service/navigation_object.h"

#include "contactbook/service/dbus_reply.h"

#include <QDBusConnection>
#include <QDBusMessage>

NavigationObject::NavigationObject(ContactBook& book, QObject* parent)
    : QObject(parent), m_book(book)
{
}

void NavigationObject::GoToContact(const QString& id)
{
    answer(*this, [&] {
        bool ok = false;
        const qint64 number = id.trimmed().toLongLong(&ok);
        if (!ok)
            throw BookError(BookErrorKind::NoContact,
                            QStringLiteral("There is no contact with id \"%1\".").arg(id.left(40)));
        m_book.goToId(number);
    });
}

void NavigationObject::GoToRow(int row)
{
    answer(*this, [&] {
        m_book.idAtRow(row); // a row that is not there is refused before anything is sent
        // The answer leaves before the event and the window's work after the move, so a
        // client moving through the contacts never waits for them.
        if (calledFromDBus()) {
            setDelayedReply(true);
            connection().send(message().createReply());
        }
        m_book.goToRow(row);
    });
}

int NavigationObject::RowCount()
{
    return answer(*this, [&] {
        m_book.store();
        return m_book.rowCount();
    });
}

void NavigationObject::SetLookup(const QString& text)
{
    answer(*this, [&] {
        if (text.size() > 200)
            throw BookError(BookErrorKind::TextTooLong,
                            QStringLiteral("A lookup text has at most 200 characters."));
        m_book.setLookup(text);
    });
}

void NavigationObject::SetActiveView(qint16 view)
{
    answer(*this, [&] { m_book.setActiveView(view); });
}

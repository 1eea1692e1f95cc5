#include "contactbook/service/events_object.h"

EventsObject::EventsObject(ContactBook& book, QObject* parent) : QObject(parent), m_book(book)
{
    connect(&book, &ContactBook::contactChanged, this,
            [this](const QString& id) { Q_EMIT OnContactChange(id); });
    connect(&book, &ContactBook::currentMoved, this, &EventsObject::OnContactPosChange);
    connect(&book, &ContactBook::lookupChanged, this, &EventsObject::OnContactLookupChange);
    connect(&book, &ContactBook::databaseClosed, this, &EventsObject::OnDatabaseClose);
    connect(&book, &ContactBook::userWantsToClose, this, &EventsObject::OnActUserWantsToClose);
}

int EventsObject::AttachEvents(int flags)
{
    Q_UNUSED(flags); // every client receives every event
    return m_book.isOpen() ? 1 : 0;
}

bool EventsObject::IsDatabaseOpen()
{
    return m_book.isOpen();
}

// Signals go to every listener; a client detaches by no longer listening.
void EventsObject::DetachEvents() {}

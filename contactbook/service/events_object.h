#pragma once
// The event control (Events1): attaching, and the five events as D-Bus signals.

#include "contactbook/model/contact_book.h"

#include <QDBusContext>
#include <QObject>

class EventsObject final : public QObject, public QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tressaline.ContactBook.Events1")
public:
    explicit EventsObject(ContactBook& book, QObject* parent = nullptr);

public Q_SLOTS:
    // 1 when a database is open (the events will follow it), 0 otherwise.
    int AttachEvents(int flags);
    bool IsDatabaseOpen();
    void DetachEvents();

Q_SIGNALS:
    void OnContactChange(const QString& contactId);
    void OnContactPosChange(const QString& contactId);
    void OnContactLookupChange();
    void OnDatabaseClose();
    void OnActUserWantsToClose();

private:
    ContactBook& m_book;
};

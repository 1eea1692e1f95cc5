#pragma once
// Navigation1: moves the window's current contact, sets the lookup and switches views
// from a script, as the user would in the window (and with the same events).

#include "contactbook/model/contact_book.h"

#include <QDBusContext>
#include <QObject>

class NavigationObject final : public QObject, public QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tressaline.ContactBook.Navigation1")
public:
    explicit NavigationObject(ContactBook& book, QObject* parent = nullptr);

public Q_SLOTS:
    // Makes the contact `id` current (OnContactPosChange).
    void GoToContact(const QString& id);
    // Makes the contact in `row` of the lookup current (OnContactPosChange).
    void GoToRow(int row);
    int RowCount();
    // Sets the lookup to the contacts whose name, company or city hold `text`
    // (OnContactLookupChange); "" looks up every contact.
    void SetLookup(const QString& text);
    // Shows view 1 to 6.
    void SetActiveView(qint16 view);

private:
    ContactBook& m_book;
};

#pragma once
// The open contactbook database as the windows and the automation service share it:
// the lookup (the contacts being worked through), the current contact, the active view,
// and signals for every change the events report. One per program.

#include "contactbook/store/contact_store.h"

#include <memory>
#include <QObject>

class ContactBook final : public QObject {
    Q_OBJECT
public:
    explicit ContactBook(QObject* parent = nullptr);
    ~ContactBook() override;

    bool isOpen() const { return bool(m_store); }
    // The open database's path, empty when none is open.
    QString path() const;
    // Opens `path` in place of the open database; when it cannot be opened the open
    // database stays open and BookError is raised.
    void open(const QString& path);
    // Creates a new database at `path` and opens it in place of the open one.
    void create(const QString& path);
    // Closes the open database (databaseClosed); nothing when none is open.
    void close();
    // The open database; raises BookError (NoDatabase) when none is open.
    ContactStore& store() const;

    QString lookupText() const { return m_lookupText; }
    // Sets the lookup to the contacts matching `text` (all when empty); the current
    // contact stays when it matches, else the first row becomes current.
    void setLookup(const QString& text);
    int rowCount() const { return int(m_lookup.size()); }
    // 1-based row of the current contact in the lookup; 0 when the lookup is empty.
    int currentRow() const { return m_row; }
    qint64 currentId() const;
    qint64 idAtRow(int row) const;

    void goToRow(int row);
    void goToId(qint64 id);
    void goFirst() { goToRow(1); }
    void goPrevious() { goToRow(qMax(1, m_row - 1)); }
    void goNext() { goToRow(qMin(rowCount(), m_row + 1)); }
    void goLast() { goToRow(rowCount()); }

    int activeView() const { return m_activeView; }
    void setActiveView(int view);

    // Fields of the current contact, or of the contact in `row`.
    QString field(int fieldId) const;
    QString fieldInRow(int fieldId, int row) const;
    // Writes a field of the current contact (contactChanged), from a window or a client.
    void setField(int fieldId, const QString& text);
    // Writes both parts of a phone field of the current contact (contactChanged).
    void setPhone(int fieldId, const PhoneNumber& phone);
    // Adds an empty contact at the end of the lookup and makes it current.
    qint64 addNewContact();
    // Why the current contact cannot be removed (it is the user's own record); empty when
    // it can.
    QString removalRefusal() const;
    // Removes the current contact from the database; the next contact of the lookup, else
    // the one before, becomes current (lookupChanged, then currentMoved when one is left).
    // Its sync bookkeeping stays, so a linked address book loses it at the next sync.
    // Raises BookError (ReadOnly) for the user's own record.
    void removeCurrentContact();

    // The id of the user's own record, empty when the database names none.
    QString userId() const;
    // The name written into "Record Creator" and "Last Edited By".
    QString editorName() const;

    // Application command 104: everything is written already; the views re-read.
    void refresh() { Q_EMIT refreshed(); }
    // The user or a client asked the program to close; the caller then quits.
    void announceClose() { Q_EMIT userWantsToClose(); }

Q_SIGNALS:
    void databaseOpened();
    void databaseClosed();
    void currentMoved(const QString& id); // another contact became current
    void contactChanged(const QString& id, int fieldId);
    void lookupChanged();
    void userWantsToClose();
    void activeViewChanged(int view);
    void refreshed();

private:
    void adopt(std::unique_ptr<ContactStore> store);
    void saveState();
    void requireContact() const;

    std::unique_ptr<ContactStore> m_store;
    QList<qint64> m_lookup;
    QString m_lookupText;
    int m_row = 0;
    int m_activeView = 1;
};

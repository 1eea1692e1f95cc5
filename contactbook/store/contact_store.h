#pragma once
// A contactbook database: one SQLite file (WAL, schema version) holding the contacts
// with their field values and a few database settings (the user's own record, the
// current contact, the active view). Every change is one transaction.

#include "sqlite_statement.h"

#include <memory>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

using FieldValues = QHash<int, QString>;

class ContactStore {
public:
    static constexpr int schemaVersion = 1;

    // Opens an existing contactbook database without changing anything before it is
    // known to be one. Raises BookError (FileError, NotContactBook, ReadOnly, Locked,
    // NewerSchema).
    static std::unique_ptr<ContactStore> open(const QString& path);
    // Creates a new database at `path`, which must not exist yet.
    static std::unique_ptr<ContactStore> create(const QString& path);
    ~ContactStore();

    QString path() const { return m_path; }

    // The ids of the contacts whose contact name, company or city holds `lookup`
    // (every contact when empty), in the order they were added.
    QList<qint64> contactIds(const QString& lookup = QString()) const;
    bool contains(qint64 id) const;
    qint64 contactCount() const;

    // A field's value; empty when never written.
    QString value(qint64 id, int fieldId) const;
    FieldValues values(qint64 id) const;
    // The values of `fieldIds`, in that order, read in one statement.
    QStringList values(qint64 id, const QList<int>& fieldIds) const;

    // Writes one field and the edit stamp (76, 79) in one transaction. Raises BookError
    // for a field or text that checkFieldValue refuses, or a contact that is not there.
    void setValue(qint64 id, int fieldId, const QString& text, const QString& editor);
    // Adds a contact with the creation stamp (75, 78) and `initial` values, in one
    // transaction; returns its id.
    qint64 addContact(const QString& creator, const FieldValues& initial = {});
    // Adds many contacts in one transaction (the demo generator); returns their ids.
    QList<qint64> addContacts(const QString& creator, const QList<FieldValues>& contacts);

    // Database settings ("user_id", "current_id", "active_view"); empty when absent.
    QString setting(const QString& key) const;
    void setSetting(const QString& key, const QString& value);

private:
    ContactStore(const QString& path, bool create);
    void insertContact(const QString& creator, const FieldValues& initial, qint64& id);
    void writeValue(qint64 id, int fieldId, const QString& text);

    QString m_path;
    std::unique_ptr<SqliteConnection> m_db;
    std::unique_ptr<SqliteStatement> m_readValue;
    std::unique_ptr<SqliteStatement> m_readContact;
    std::unique_ptr<SqliteStatement> m_writeValue;
    std::unique_ptr<SqliteStatement> m_deleteValue;
};

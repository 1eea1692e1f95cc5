#pragma once
// A contactbook database: one SQLite file (WAL, schema version) holding the contacts
// with their field values and a few database settings (the user's own record, the
// current contact, the active view). Every change is one transaction. A phone field
// keeps its country code apart from its number; as text it reads "[+31] 30 482 8138".

#include "contactbook/store/phone_number.h"
#include "contactbook/store/sqlite_statement.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

using FieldValues = QHash<int, QString>;

// A property of an imported card that no field holds, kept with its contact as one
// unfolded vCard content line; `fieldId` ties it to the field that fills its value (0
// when none).
struct KeptLine {
    int fieldId = 0;
    QString line;

    bool operator==(const KeptLine&) const = default;
};

// A contact with what a card needs beyond its fields.
struct ContactRecord {
    QString uid;
    FieldValues fields; // phones as setValue takes them
    QList<KeptLine> kept;

    bool operator==(const ContactRecord&) const = default;
};

// Called now and then with (done, total) during a long write; answers false to cancel,
// which rolls the whole write back.
using StoreProgress = std::function<bool(qint64 done, qint64 total)>;

class ContactStore {
public:
    static constexpr int schemaVersion = 5;

    // Opens an existing contactbook database without changing anything before it is
    // known to be one; an older one is brought to this version first. Raises BookError (FileError,
    // NotContactBook, ReadOnly, Locked, NewerSchema).
    static std::unique_ptr<ContactStore> open(const QString& path);
    // Creates a new database at `path`, which must not exist yet, for the owner alone
    // (0600), with the folders it needs (0700).
    static std::unique_ptr<ContactStore> create(const QString& path);
    ~ContactStore();

    QString path() const { return m_path; }

    // The ids of the contacts whose contact name, company or city holds `lookup`
    // (every contact when empty), in the order they were added.
    QList<qint64> contactIds(const QString& lookup = QString()) const;
    bool contains(qint64 id) const;
    qint64 contactCount() const;

    // A field's value as a view answers it (a phone "[+31] 30 482 8138"); empty when
    // never written.
    QString value(qint64 id, int fieldId) const;
    FieldValues values(qint64 id) const;
    // A phone field's code and number.
    PhoneNumber phone(qint64 id, int fieldId) const;
    // The contact's phone fields that hold a code or a number.
    QHash<int, PhoneNumber> phones(qint64 id) const;
    // The values of `fieldIds`, in that order, read in one statement.
    QStringList values(qint64 id, const QList<int>& fieldIds) const;

    // Writes one field and the edit stamp (76, 79) in one transaction. Raises BookError
    // for a field or text that checkFieldValue refuses, or a contact that is not there.
    // A phone's text sets its code too when it begins with one ("[+44] 20 7946 0018");
    // otherwise it keeps the field's code, or takes the contact's or else the user's
    // own record's.
    void setValue(qint64 id, int fieldId, const QString& text, const QString& editor);
    // Writes both parts of a phone field (checkPhoneValue), as setValue.
    void setPhone(qint64 id, int fieldId, const PhoneNumber& phone, const QString& editor);
    // Adds a contact with the creation stamp (75, 78) and `initial` values (phones as
    // setValue takes them), in one transaction; returns its id.
    qint64 addContact(const QString& creator, const FieldValues& initial = {});
    // Adds many contacts in one transaction; returns their ids.
    QList<qint64> addContacts(const QString& creator, const QList<FieldValues>& contacts);
    // Adds `count` contacts in one transaction, taking the values of each from `next` just
    // before it is written, so that only one is held at a time (the demo generator);
    // returns the id of the first, which the others follow in order.
    qint64 addContacts(const QString& creator, qint64 count,
                       const std::function<FieldValues()>& next);

    // Adds contacts with their UIDs and kept properties in one transaction (an import);
    // returns their ids. A record whose UID a contact holds already replaces that contact
    // (an address book imported again is refreshed, not doubled). Raises BookError
    // (Cancelled when `progress` cancels: nothing is added).
    QList<qint64> addRecords(const QString& creator, const QList<ContactRecord>& records,
                             const StoreProgress& progress = {});
    // The same for records taken one at a time from `next` until it answers none, so that
    // only one is held at a time (an import read card by card); `added` hears each one's id.
    // What `next` raises rolls the whole write back.
    void addRecords(const QString& creator,
                    const std::function<std::optional<ContactRecord>()>& next,
                    const std::function<void(qint64 id)>& added = {});
    // The contact's fields, UID and kept properties; a contact without a UID gets a new one,
    // kept from then on.
    ContactRecord record(qint64 id);
    // The contact's UID; empty when it has none yet.
    QString uid(qint64 id) const;
    // Gives contact `id` the UID `uid` (the sync's, chosen before it writes).
    void writeUid(qint64 id, const QString& uid);
    // The contact holding `uid`, or 0.
    qint64 contactByUid(const QString& uid) const;
    QList<KeptLine> keptLines(qint64 id) const;
    // Replaces every field a user may write, the UID and the kept properties of contact
    // `id` in one transaction, with the edit stamp.
    void replaceRecord(qint64 id, const ContactRecord& record, const QString& editor);
    void removeContact(qint64 id);

    // The connection, for tables of other parts (sync state) and a transaction spanning
    // several changes (inTransaction).
    SqliteConnection& connection() { return *m_db; }

    // Database settings ("user_id", "current_id", "active_view"); empty when absent.
    QString setting(const QString& key) const;
    void setSetting(const QString& key, const QString& value);

private:
    ContactStore(const QString& path, bool create);
    struct Stamp {
        QString date;
        QString by;
    };
    Stamp creationStamp(const QString& creator) const;
    // With `uid` where given; 0, adding nothing, when a contact holds that UID already.
    qint64 insertContact(const Stamp& stamp, const FieldValues& initial, const QString& uid = {});
    struct ValueRow {
        int fieldId;
        QString text;
        QString code;
    };
    // Writes the rows of a new contact in one statement and empties `rows`.
    void insertValues(qint64 id, QList<ValueRow>& rows);
    // Raises BookError (NoContact) when there is no contact `id`.
    void requireContact(qint64 id) const;
    void writeValue(qint64 id, int fieldId, const QString& text, const QString& code = {});
    // The edit stamp (76, 79), inside the caller's transaction.
    void writeEditStamp(qint64 id, const QString& editor);
    void writeChecked(qint64 id, int fieldId, const QString& text);
    // The code a phone written without one takes: the contact's own (its phone first),
    // else the user's own record's; empty when neither has one.
    QString defaultCountryCode(qint64 id) const;
    QString firstCountryCode(qint64 id) const;
    // `fresh`: a contact just added with its UID, which has no kept properties to clear.
    void writeRecordExtras(qint64 id, const ContactRecord& record, bool fresh = false);
    void replaceInTransaction(qint64 id, const ContactRecord& record, const QString& editor);
    void replaceExisting(qint64 id, const ContactRecord& record, const QString& editor);

    QString m_path;
    std::unique_ptr<SqliteConnection> m_db;
    std::unique_ptr<SqliteStatement> m_readValue;
    std::unique_ptr<SqliteStatement> m_readContact;
    // What a sync asks of every linked contact, prepared once.
    std::unique_ptr<SqliteStatement> m_containsContact;
    std::unique_ptr<SqliteStatement> m_readKept;
    std::unique_ptr<SqliteStatement> m_writeValue;
    std::unique_ptr<SqliteStatement> m_deleteValue;
    std::unique_ptr<SqliteStatement> m_insertContact;
    // What an import runs for every card, prepared once.
    std::unique_ptr<SqliteStatement> m_insertCardContact;
    std::unique_ptr<SqliteStatement> m_contactByUid;
    std::unique_ptr<SqliteStatement> m_writeUid;
    std::unique_ptr<SqliteStatement> m_clearFields;
    std::unique_ptr<SqliteStatement> m_clearKept;
    std::unique_ptr<SqliteStatement> m_insertKept;
    // By number of rows.
    std::map<qsizetype, std::unique_ptr<SqliteStatement>> m_insertValues;
};

#include "contactbook/store/contact_store.h"

#include "contactbook/store/book_error.h"
#include "contactbook/store/field_catalogue.h"
#include "contactbook/store/field_validation.h"
#include "contactbook/store/private_files.h"
#include "contactbook/store/store_schema.h"

#include <algorithm>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <QVarLengthArray>

namespace {

QString today()
{
    return QDate::currentDate().toString(Qt::ISODate);
}

void checkWritable(const QString& path)
{
    const QFileInfo file(path);
    // The owner's write bit counts too: a file marked read-only stays so, even for root.
    if (!file.isWritable() || !(file.permissions() & QFile::WriteOwner))
        throw BookError(BookErrorKind::ReadOnly,
                        QStringLiteral("The database %1 is read-only; contactbook needs to write "
                                       "to it. Nothing was changed.")
                            .arg(QDir::toNativeSeparators(path)));
    // The write-ahead log lives beside the file.
    if (!QFileInfo(file.absolutePath()).isWritable())
        throw BookError(BookErrorKind::ReadOnly,
                        QStringLiteral("The folder of %1 is read-only; contactbook needs to write "
                                       "its journal there. Nothing was changed.")
                            .arg(QDir::toNativeSeparators(path)));
}

// Names the file in a message raised while opening it.
[[noreturn]] void rethrowFor(const QString& path, const BookError& error)
{
    throw BookError(error.kind(),
                    QDir::toNativeSeparators(path) + QStringLiteral(": ") + error.message());
}

QString newUid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool isPhoneField(int fieldId)
{
    const FieldDefinition* field = findField(fieldId);
    return field && field->type == FieldType::Phone;
}

} // namespace

ContactStore::ContactStore(const QString& path, bool create) : m_path(path)
{
    // A new database is an empty file made private beforehand: SQLite takes an empty file
    // for an empty database, and its journal files take the file's mode.
    m_db = std::make_unique<SqliteConnection>(path);
    if (create) {
        m_db->execute("PRAGMA journal_mode = WAL");
        createSchema(*m_db, schemaVersion);
    } else {
        // Read-only checks first: a file of another program is left as it was.
        const int found = checkSchema(*m_db, schemaVersion);
        m_db->execute("PRAGMA journal_mode = WAL");
        migrateSchema(*m_db, found, schemaVersion);
    }
    m_db->execute("PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL");
    m_readValue =
        std::make_unique<SqliteStatement>(*m_db, "SELECT value, country_code FROM contact_value "
                                                 "WHERE contact_id = ?1 AND field_id = ?2");
    m_readContact = std::make_unique<SqliteStatement>(
        *m_db, "SELECT field_id, value, country_code FROM contact_value WHERE contact_id = ?1");
    m_containsContact =
        std::make_unique<SqliteStatement>(*m_db, "SELECT 1 FROM contact WHERE id = ?1");
    m_readKept =
        std::make_unique<SqliteStatement>(*m_db, "SELECT field_id, line FROM contact_property "
                                                 "WHERE contact_id = ?1 ORDER BY position");
    m_writeValue = std::make_unique<SqliteStatement>(
        *m_db, "INSERT INTO contact_value (contact_id, field_id, value, country_code) "
               "VALUES (?1, ?2, ?3, ?4) ON CONFLICT (contact_id, field_id) "
               "DO UPDATE SET value = excluded.value, country_code = excluded.country_code");
    m_deleteValue = std::make_unique<SqliteStatement>(
        *m_db, "DELETE FROM contact_value WHERE contact_id = ?1 AND field_id = ?2");
    // Not RETURNING: that makes SQLite keep a statement journal for every contact.
    m_insertContact =
        std::make_unique<SqliteStatement>(*m_db, "INSERT INTO contact DEFAULT VALUES");
    m_insertCardContact = std::make_unique<SqliteStatement>(
        *m_db, "INSERT INTO contact (uid) VALUES (?1) ON CONFLICT (uid) DO NOTHING");
    m_contactByUid =
        std::make_unique<SqliteStatement>(*m_db, "SELECT id FROM contact WHERE uid = ?1");
    m_writeUid =
        std::make_unique<SqliteStatement>(*m_db, "UPDATE contact SET uid = ?2 WHERE id = ?1");
    // Every field a user may write; the stamps contactbook keeps stay.
    m_clearFields = std::make_unique<SqliteStatement>(
        *m_db,
        "DELETE FROM contact_value WHERE contact_id = ?1 AND field_id NOT IN (75, 76, 78, 79)");
    m_clearKept = std::make_unique<SqliteStatement>(
        *m_db, "DELETE FROM contact_property WHERE contact_id = ?1");
    m_insertKept = std::make_unique<SqliteStatement>(
        *m_db, "INSERT INTO contact_property (contact_id, position, field_id, line) "
               "VALUES (?1, ?2, ?3, ?4)");
}

ContactStore::~ContactStore()
{
    m_readValue.reset();
    m_readContact.reset();
    m_containsContact.reset();
    m_readKept.reset();
    m_writeValue.reset();
    m_deleteValue.reset();
    m_insertContact.reset();
    m_insertCardContact.reset();
    m_contactByUid.reset();
    m_writeUid.reset();
    m_clearFields.reset();
    m_clearKept.reset();
    m_insertKept.reset();
    m_insertValues.clear();
}

std::unique_ptr<ContactStore> ContactStore::open(const QString& path)
{
    if (!QFileInfo(path).isFile())
        throw BookError(
            BookErrorKind::FileError,
            QStringLiteral("The database %1 does not exist.").arg(QDir::toNativeSeparators(path)));
    checkWritable(path);
    try {
        return std::unique_ptr<ContactStore>(new ContactStore(path, false));
    } catch (const BookError& error) {
        rethrowFor(path, error);
    }
}

std::unique_ptr<ContactStore> ContactStore::create(const QString& path)
{
    try {
        makePrivateFolders(QFileInfo(path).absolutePath());
    } catch (const BookError& error) {
        rethrowFor(path, error);
    }
    if (!createPrivateFile(path))
        throw BookError(BookErrorKind::FileError,
                        QStringLiteral("%1 already exists; a new database needs a new name.")
                            .arg(QDir::toNativeSeparators(path)));
    try {
        return std::unique_ptr<ContactStore>(new ContactStore(path, true));
    } catch (const BookError& error) {
        // The file is the one just made here: no half-made database is left behind.
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(path + QLatin1String(suffix));
        rethrowFor(path, error);
    }
}

QList<qint64> ContactStore::contactIds(const QString& lookup) const
{
    SqliteStatement query(*m_db, "SELECT id FROM contact c WHERE ?1 = '' OR EXISTS ("
                                 "  SELECT 1 FROM contact_value v WHERE v.contact_id = c.id"
                                 "  AND v.field_id IN (25, 26, 30)"
                                 "  AND instr(lower(v.value), lower(?1)) > 0) "
                                 "ORDER BY id");
    query.bind(1, lookup.trimmed());
    QList<qint64> ids;
    while (query.step())
        ids.append(query.integer(0));
    return ids;
}

bool ContactStore::contains(qint64 id) const
{
    const bool found = m_containsContact->bind(1, id).step();
    m_containsContact->reset();
    return found;
}

void ContactStore::requireContact(qint64 id) const
{
    if (!contains(id))
        throw BookError(BookErrorKind::NoContact,
                        QStringLiteral("There is no contact with id %1.").arg(id));
}

qint64 ContactStore::contactCount() const
{
    SqliteStatement query(*m_db, "SELECT count(*) FROM contact");
    query.step();
    return query.integer(0);
}

QString ContactStore::value(qint64 id, int fieldId) const
{
    const PhoneNumber stored = phone(id, fieldId);
    return isPhoneField(fieldId) ? phoneViewText(stored) : stored.number;
}

PhoneNumber ContactStore::phone(qint64 id, int fieldId) const
{
    m_readValue->bind(1, id).bind(2, qint64(fieldId));
    PhoneNumber result;
    if (m_readValue->step())
        result = {m_readValue->text(1), m_readValue->text(0)};
    m_readValue->reset();
    return result;
}

FieldValues ContactStore::values(qint64 id) const
{
    m_readContact->bind(1, id);
    FieldValues result;
    while (m_readContact->step()) {
        const int fieldId = int(m_readContact->integer(0));
        const PhoneNumber stored{m_readContact->text(2), m_readContact->text(1)};
        const QString text = isPhoneField(fieldId) ? phoneViewText(stored) : stored.number;
        // A phone's code outlives its emptied number; the field still reads as empty.
        if (!text.isEmpty())
            result.insert(fieldId, text);
    }
    m_readContact->reset();
    return result;
}

QHash<int, PhoneNumber> ContactStore::phones(qint64 id) const
{
    m_readContact->bind(1, id);
    QHash<int, PhoneNumber> result;
    while (m_readContact->step()) {
        const int fieldId = int(m_readContact->integer(0));
        if (isPhoneField(fieldId))
            result.insert(fieldId, {m_readContact->text(2), m_readContact->text(1)});
    }
    m_readContact->reset();
    return result;
}

QStringList ContactStore::values(qint64 id, const QList<int>& fieldIds) const
{
    const FieldValues all = values(id);
    QStringList result;
    result.reserve(fieldIds.size());
    for (int fieldId : fieldIds)
        result.append(all.value(fieldId));
    return result;
}

void ContactStore::writeValue(qint64 id, int fieldId, const QString& text, const QString& code)
{
    // An emptied field is removed, so that "never written" and "empty" read alike; a
    // phone keeps its code for the next number.
    if (text.isEmpty() && code.isEmpty()) {
        m_deleteValue->bind(1, id).bind(2, qint64(fieldId)).run();
        return;
    }
    m_writeValue->bind(1, id).bind(2, qint64(fieldId)).bind(3, text).bind(4, code).run();
}

void ContactStore::writeEditStamp(qint64 id, const QString& editor)
{
    writeValue(id, FieldId::EditDate, today());
    writeValue(id, FieldId::LastEditedBy, editor.left(findField(FieldId::LastEditedBy)->maxLength));
}

QString ContactStore::firstCountryCode(qint64 id) const
{
    SqliteStatement query(*m_db, "SELECT country_code FROM contact_value "
                                 "WHERE contact_id = ?1 AND country_code <> '' "
                                 "ORDER BY field_id <> ?2, field_id LIMIT 1");
    query.bind(1, id).bind(2, qint64(FieldId::Phone));
    return query.step() ? query.text(0) : QString();
}

QString ContactStore::defaultCountryCode(qint64 id) const
{
    const QString own = firstCountryCode(id);
    if (!own.isEmpty())
        return own;
    const qint64 user = setting(QStringLiteral("user_id")).toLongLong();
    return user > 0 && user != id ? firstCountryCode(user) : QString();
}

// Checks and writes one field inside the caller's transaction, which a refusal rolls back.
void ContactStore::writeChecked(qint64 id, int fieldId, const QString& text)
{
    if (!isPhoneField(fieldId)) {
        checkFieldValue(fieldId, text);
        writeValue(id, fieldId, text);
        return;
    }
    const PhoneNumber phone =
        writtenPhone(text, this->phone(id, fieldId), [&] { return defaultCountryCode(id); });
    checkPhoneValue(fieldId, phone);
    writeValue(id, fieldId, phone.number, phone.countryCode);
}

void ContactStore::setValue(qint64 id, int fieldId, const QString& text, const QString& editor)
{
    inTransaction(*m_db, [&] {
        requireContact(id);
        writeChecked(id, fieldId, text);
        writeEditStamp(id, editor);
    });
}

void ContactStore::setPhone(qint64 id, int fieldId, const PhoneNumber& phone, const QString& editor)
{
    if (!isPhoneField(fieldId)) {
        checkFieldValue(fieldId, QString()); // an unknown or a kept field says so first
        throw BookError(BookErrorKind::WrongType, QStringLiteral("Field %1 (%2) is no phone field.")
                                                      .arg(fieldId)
                                                      .arg(findField(fieldId)->label));
    }
    checkPhoneValue(fieldId, phone);
    inTransaction(*m_db, [&] {
        requireContact(id);
        writeValue(id, fieldId, phone.number, phone.countryCode);
        writeEditStamp(id, editor);
    });
}

ContactStore::Stamp ContactStore::creationStamp(const QString& creator) const
{
    return {today(), creator.left(findField(FieldId::RecordCreator)->maxLength)};
}

// A new contact's values go in with one statement: one statement per value cost more
// in SQLite's setting up and ending of each than in the writing itself.
void ContactStore::insertValues(qint64 id, QList<ValueRow>& rows)
{
    // A new contact has no row to delete: an empty field is simply not written.
    rows.removeIf([](const ValueRow& row) { return row.text.isEmpty() && row.code.isEmpty(); });
    if (rows.isEmpty())
        return;
    std::unique_ptr<SqliteStatement>& insert = m_insertValues[rows.size()];
    if (!insert) {
        QByteArray sql = "INSERT INTO contact_value (contact_id, field_id, value, country_code) "
                         "VALUES (?, ?, ?, ?)";
        for (qsizetype i = 1; i < rows.size(); ++i)
            sql += ", (?, ?, ?, ?)";
        insert = std::make_unique<SqliteStatement>(*m_db, sql.constData());
    }
    // The texts stay here until the statement has run, so SQLite need not copy them.
    QVarLengthArray<QByteArray, 64> texts;
    texts.reserve(rows.size() * 2);
    int parameter = 0;
    for (const ValueRow& row : rows) {
        texts.append(row.text.toUtf8());
        texts.append(row.code.toUtf8());
        insert->bind(parameter + 1, id);
        insert->bind(parameter + 2, qint64(row.fieldId));
        insert->bindUnCopied(parameter + 3, texts[texts.size() - 2]);
        insert->bindUnCopied(parameter + 4, texts.back());
        parameter += 4;
    }
    insert->run();
    rows.clear();
}

qint64 ContactStore::insertContact(const Stamp& stamp, const FieldValues& initial,
                                   const QString& uid)
{
    if (uid.isEmpty()) {
        m_insertContact->run();
    } else {
        m_insertCardContact->bind(1, uid).run();
        if (m_db->changes() == 0)
            return 0;
    }
    const qint64 id = m_db->lastInsertId();
    // In id order, so that a phone without a code takes the same one every time.
    QList<int> fieldIds = initial.keys();
    std::sort(fieldIds.begin(), fieldIds.end());
    QList<ValueRow> rows;
    rows.reserve(fieldIds.size() + 4);
    for (int fieldId : fieldIds) {
        const QString& text = initial.find(fieldId).value();
        if (!isPhoneField(fieldId)) {
            checkFieldValue(fieldId, text);
            rows.append({fieldId, text, {}});
            continue;
        }
        // The contact's own phones written so far count for the code a phone takes.
        const PhoneNumber phone = writtenPhone(text, {}, [&] {
            insertValues(id, rows);
            return defaultCountryCode(id);
        });
        checkPhoneValue(fieldId, phone);
        rows.append({fieldId, phone.number, phone.countryCode});
    }
    rows.append({FieldId::CreateDate, stamp.date, {}});
    rows.append({FieldId::EditDate, stamp.date, {}});
    rows.append({FieldId::RecordCreator, stamp.by, {}});
    rows.append({FieldId::LastEditedBy, stamp.by, {}});
    insertValues(id, rows);
    return id;
}

qint64 ContactStore::addContact(const QString& creator, const FieldValues& initial)
{
    qint64 id = 0;
    inTransaction(*m_db, [&] { id = insertContact(creationStamp(creator), initial); });
    return id;
}

QList<qint64> ContactStore::addContacts(const QString& creator, const QList<FieldValues>& contacts)
{
    const qint64 first = addContacts(creator, contacts.size(),
                                     [&, next = contacts.cbegin()]() mutable { return *next++; });
    QList<qint64> ids;
    ids.reserve(contacts.size());
    for (qsizetype i = 0; i < contacts.size(); ++i)
        ids.append(first + i);
    return ids;
}

qint64 ContactStore::addContacts(const QString& creator, qint64 count,
                                 const std::function<FieldValues()>& next)
{
    qint64 first = 0;
    inTransaction(*m_db, [&] {
        // The day is read once: asking the clock for it reads the time zone again.
        const Stamp stamp = creationStamp(creator);
        // Ids follow one another: no other writer can add a contact inside the transaction.
        for (qint64 i = 0; i < count; ++i) {
            const qint64 id = insertContact(stamp, next());
            if (i == 0)
                first = id;
        }
    });
    return first;
}

QString ContactStore::setting(const QString& key) const
{
    SqliteStatement query(*m_db, "SELECT value FROM setting WHERE key = ?1");
    return query.bind(1, key).step() ? query.text(0) : QString();
}

void ContactStore::setSetting(const QString& key, const QString& value)
{
    SqliteStatement write(*m_db, "INSERT INTO setting (key, value) VALUES (?1, ?2) "
                                 "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    write.bind(1, key).bind(2, value).run();
}

QString ContactStore::uid(qint64 id) const
{
    SqliteStatement query(*m_db, "SELECT uid FROM contact WHERE id = ?1");
    return query.bind(1, id).step() ? query.text(0) : QString();
}

qint64 ContactStore::contactByUid(const QString& uid) const
{
    if (uid.isEmpty())
        return 0;
    const qint64 id = m_contactByUid->bind(1, uid).step() ? m_contactByUid->integer(0) : 0;
    m_contactByUid->reset();
    return id;
}

QList<KeptLine> ContactStore::keptLines(qint64 id) const
{
    m_readKept->bind(1, id);
    QList<KeptLine> lines;
    while (m_readKept->step())
        lines.append({int(m_readKept->integer(0)), m_readKept->text(1)});
    m_readKept->reset();
    return lines;
}

void ContactStore::writeUid(qint64 id, const QString& uid)
{
    m_writeUid->bind(1, id).bind(2, uid).run();
}

ContactRecord ContactStore::record(qint64 id)
{
    requireContact(id);
    ContactRecord result{uid(id), values(id), keptLines(id)};
    if (result.uid.isEmpty()) {
        result.uid = newUid();
        writeUid(id, result.uid);
    }
    return result;
}

// Inside the caller's transaction.
void ContactStore::writeRecordExtras(qint64 id, const ContactRecord& record, bool fresh)
{
    if (!fresh) {
        writeUid(id, record.uid.isEmpty() ? newUid() : record.uid);
        m_clearKept->bind(1, id).run();
    }
    for (qsizetype i = 0; i < record.kept.size(); ++i) {
        m_insertKept->bind(1, id)
            .bind(2, qint64(i))
            .bind(3, qint64(record.kept[i].fieldId))
            .bind(4, record.kept[i].line)
            .run();
    }
}

void ContactStore::replaceInTransaction(qint64 id, const ContactRecord& record,
                                        const QString& editor)
{
    requireContact(id);
    replaceExisting(id, record, editor);
}

void ContactStore::replaceExisting(qint64 id, const ContactRecord& record, const QString& editor)
{
    m_clearFields->bind(1, id).run();
    QList<int> fieldIds = record.fields.keys();
    std::sort(fieldIds.begin(), fieldIds.end());
    for (int fieldId : fieldIds)
        writeChecked(id, fieldId, record.fields.value(fieldId));
    writeRecordExtras(id, record);
    writeEditStamp(id, editor);
}

void ContactStore::replaceRecord(qint64 id, const ContactRecord& record, const QString& editor)
{
    inTransaction(*m_db, [&] { replaceInTransaction(id, record, editor); });
}

QList<qint64> ContactStore::addRecords(const QString& creator, const QList<ContactRecord>& records,
                                       const StoreProgress& progress)
{
    QList<qint64> ids;
    ids.reserve(records.size());
    qsizetype i = 0;
    addRecords(
        creator,
        [&]() -> std::optional<ContactRecord> {
            if (i == records.size())
                return std::nullopt;
            if (progress && i % 100 == 0 && !progress(i, records.size()))
                throw BookError(BookErrorKind::Cancelled,
                                QStringLiteral("The import was cancelled; nothing was imported."));
            return records[i++];
        },
        [&](qint64 id) { ids.append(id); });
    return ids;
}

void ContactStore::addRecords(const QString& creator,
                              const std::function<std::optional<ContactRecord>()>& next,
                              const std::function<void(qint64 id)>& added)
{
    inTransaction(*m_db, [&] {
        const Stamp stamp = creationStamp(creator);
        while (const std::optional<ContactRecord> record = next()) {
            // Most cards are new: their insert finds a UID that a contact holds, with no
            // search of the UID index before it.
            const QString uid = record->uid.isEmpty() ? newUid() : record->uid;
            qint64 id = insertContact(stamp, record->fields, uid);
            if (id != 0) {
                writeRecordExtras(id, *record, true);
            } else {
                id = contactByUid(uid);
                replaceExisting(id, *record, creator);
            }
            if (added)
                added(id);
        }
    });
}

void ContactStore::removeContact(qint64 id)
{
    SqliteStatement remove(*m_db, "DELETE FROM contact WHERE id = ?1");
    remove.bind(1, id).run();
}

#include "contact_store.h"

#include "book_error.h"
#include "field_catalogue.h"
#include "field_validation.h"
#include "store_schema.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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

} // namespace

ContactStore::ContactStore(const QString& path, bool create) : m_path(path)
{
    m_db = std::make_unique<SqliteConnection>(path, create);
    if (create) {
        m_db->execute("PRAGMA journal_mode = WAL");
        createSchema(*m_db, schemaVersion);
    } else {
        // Read-only checks first: a file of another program is left as it was.
        checkSchema(*m_db, schemaVersion);
        m_db->execute("PRAGMA journal_mode = WAL");
    }
    m_db->execute("PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL");
    m_readValue = std::make_unique<SqliteStatement>(
        *m_db, "SELECT value FROM contact_value WHERE contact_id = ?1 AND field_id = ?2");
    m_readContact = std::make_unique<SqliteStatement>(
        *m_db, "SELECT field_id, value FROM contact_value WHERE contact_id = ?1");
    m_writeValue = std::make_unique<SqliteStatement>(
        *m_db, "INSERT INTO contact_value (contact_id, field_id, value) VALUES (?1, ?2, ?3) "
               "ON CONFLICT (contact_id, field_id) DO UPDATE SET value = excluded.value");
    m_deleteValue = std::make_unique<SqliteStatement>(
        *m_db, "DELETE FROM contact_value WHERE contact_id = ?1 AND field_id = ?2");
}

ContactStore::~ContactStore()
{
    m_readValue.reset();
    m_readContact.reset();
    m_writeValue.reset();
    m_deleteValue.reset();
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
    if (QFileInfo::exists(path))
        throw BookError(BookErrorKind::FileError,
                        QStringLiteral("%1 already exists; a new database needs a new name.")
                            .arg(QDir::toNativeSeparators(path)));
    try {
        return std::unique_ptr<ContactStore>(new ContactStore(path, true));
    } catch (const BookError& error) {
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
    SqliteStatement query(*m_db, "SELECT 1 FROM contact WHERE id = ?1");
    return query.bind(1, id).step();
}

qint64 ContactStore::contactCount() const
{
    SqliteStatement query(*m_db, "SELECT count(*) FROM contact");
    query.step();
    return query.integer(0);
}

QString ContactStore::value(qint64 id, int fieldId) const
{
    m_readValue->bind(1, id).bind(2, qint64(fieldId));
    const QString result = m_readValue->step() ? m_readValue->text(0) : QString();
    m_readValue->reset();
    return result;
}

FieldValues ContactStore::values(qint64 id) const
{
    m_readContact->bind(1, id);
    FieldValues result;
    while (m_readContact->step())
        result.insert(int(m_readContact->integer(0)), m_readContact->text(1));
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

void ContactStore::writeValue(qint64 id, int fieldId, const QString& text)
{
    // An emptied field is removed, so that "never written" and "empty" read alike.
    if (text.isEmpty()) {
        m_deleteValue->bind(1, id).bind(2, qint64(fieldId)).run();
        return;
    }
    m_writeValue->bind(1, id).bind(2, qint64(fieldId)).bind(3, text).run();
}

void ContactStore::setValue(qint64 id, int fieldId, const QString& text, const QString& editor)
{
    checkFieldValue(fieldId, text);
    inTransaction(*m_db, [&] {
        if (!contains(id))
            throw BookError(BookErrorKind::NoContact,
                            QStringLiteral("There is no contact with id %1.").arg(id));
        writeValue(id, fieldId, text);
        writeValue(id, FieldId::EditDate, today());
        writeValue(id, FieldId::LastEditedBy,
                   editor.left(findField(FieldId::LastEditedBy)->maxLength));
    });
}

void ContactStore::insertContact(const QString& creator, const FieldValues& initial, qint64& id)
{
    for (auto it = initial.cbegin(); it != initial.cend(); ++it)
        checkFieldValue(it.key(), it.value());
    SqliteStatement insert(*m_db, "INSERT INTO contact DEFAULT VALUES RETURNING id");
    insert.step();
    id = insert.integer(0);
    insert.reset();
    for (auto it = initial.cbegin(); it != initial.cend(); ++it)
        writeValue(id, it.key(), it.value());
    const QString date = today();
    const QString by = creator.left(findField(FieldId::RecordCreator)->maxLength);
    writeValue(id, FieldId::CreateDate, date);
    writeValue(id, FieldId::EditDate, date);
    writeValue(id, FieldId::RecordCreator, by);
    writeValue(id, FieldId::LastEditedBy, by);
}

qint64 ContactStore::addContact(const QString& creator, const FieldValues& initial)
{
    qint64 id = 0;
    inTransaction(*m_db, [&] { insertContact(creator, initial, id); });
    return id;
}

QList<qint64> ContactStore::addContacts(const QString& creator, const QList<FieldValues>& contacts)
{
    QList<qint64> ids;
    ids.reserve(contacts.size());
    inTransaction(*m_db, [&] {
        for (const FieldValues& contact : contacts) {
            qint64 id = 0;
            insertContact(creator, contact, id);
            ids.append(id);
        }
    });
    return ids;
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

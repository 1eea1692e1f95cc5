// The contact store: opening only what is ours, refusing bad writes, transactions.
#include "contactbook/store/book_error.h"
#include "contactbook/store/contact_store.h"
#include "contactbook/store/field_catalogue.h"
#include "tests/support/temp_folder.h"
#include "tests/unit/contactbook/store_test_support.h"

#include <gtest/gtest.h>
#include <QFile>
#include <sqlite3.h>

namespace {

// Exercises ContactStore on real database files, each test in a folder of its own. Refused calls
// go through kindOf, which gives the BookErrorKind to compare, and the tests then read values,
// counts or file bytes again, because the kind alone would not show a half-done write. Raw SQLite
// access stands in for another program: it looks at what the store wrote, prepares foreign or
// newer files and holds a lock.
class StoreTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Uses folder, so it has to be declared after it; no file exists here until a test creates
    // one.
    QString path = folder.file(QStringLiteral("contacts.dbf"));
};

TEST_F(StoreTest, KeepsContactsAndSettingsAcrossReopening)
{
    qint64 id = 0;
    {
        // The block ends this store's life, so the checks below read what reached the file.
        auto store = ContactStore::create(path);
        id = store->addContact(QStringLiteral("Pat"), {{FieldId::Company, QStringLiteral("Acme")}});
        // A second name, so that the two stamps can be told apart: Pat stays the creator while Lee
        // becomes the last editor.
        store->setValue(id, FieldId::Phone, QStringLiteral("+1 555-123-4567"),
                        QStringLiteral("Lee"));
        store->setSetting(QStringLiteral("user_id"), QString::number(id));
    }
    auto store = ContactStore::open(path);
    EXPECT_EQ(store->value(id, FieldId::Company), QStringLiteral("Acme"));
    EXPECT_EQ(store->value(id, FieldId::Phone), QStringLiteral("+1 555-123-4567"));
    EXPECT_EQ(store->value(id, FieldId::RecordCreator), QStringLiteral("Pat"));
    EXPECT_EQ(store->value(id, FieldId::LastEditedBy), QStringLiteral("Lee"));
    EXPECT_FALSE(store->value(id, FieldId::EditDate).isEmpty());
    EXPECT_EQ(store->setting(QStringLiteral("user_id")), QString::number(id));
}

TEST_F(StoreTest, UsesWriteAheadLogAndRecordsItsSchemaVersion)
{
    // The returned store is dropped at once. Write-ahead logging is recorded in the database file
    // itself, so a separate connection still sees it.
    ContactStore::create(path);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    // Finalizing frees the text compared above, so it has to come after the comparison; an open
    // statement would also keep sqlite3_close from closing.
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "SELECT version FROM schema_version", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), ContactStore::schemaVersion);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(StoreTest, RefusesFilesThatAreNotItsOwnAndLeavesThemAsTheyWere)
{
    // Two kinds of foreign file: plain text that is no database at all, and a sound SQLite
    // database with somebody else's table.
    const QString text = folder.write(QStringLiteral("notes.dbf"), "name,phone\r\nPat,555\r\n");
    const QString other = folder.file(QStringLiteral("other.dbf"));
    rawSql(other, "CREATE TABLE t (x); INSERT INTO t VALUES (1);");
    const QByteArray otherBefore = folder.read(QStringLiteral("other.dbf"));

    EXPECT_EQ(kindOf([&] { ContactStore::open(text); }), BookErrorKind::NotContactBook);
    EXPECT_EQ(kindOf([&] { ContactStore::open(other); }), BookErrorKind::NotContactBook);
    EXPECT_EQ(kindOf([&] { ContactStore::open(folder.file(QStringLiteral("missing.dbf"))); }),
              BookErrorKind::FileError);
    EXPECT_EQ(folder.read(QStringLiteral("notes.dbf")), QByteArray("name,phone\r\nPat,555\r\n"));
    EXPECT_EQ(folder.read(QStringLiteral("other.dbf")), otherBefore);
    // A log file here would show that the store had started working on the foreign database before
    // turning it down.
    EXPECT_FALSE(QFile::exists(other + QStringLiteral("-wal")));
}

TEST_F(StoreTest, RefusesReadOnlyNewerAndExistingFiles)
{
    // The store is closed again right away but its file stays, which is what the second create
    // runs into.
    ContactStore::create(path);
    EXPECT_EQ(kindOf([&] { ContactStore::create(path); }), BookErrorKind::FileError);

    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
    EXPECT_EQ(kindOf([&] { ContactStore::open(path); }), BookErrorKind::ReadOnly);
    // Write permission has to return before the version can be changed below; otherwise the last
    // check would meet a read-only file again.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    rawSql(path, "UPDATE schema_version SET version = 99");
    EXPECT_EQ(kindOf([&] { ContactStore::open(path); }), BookErrorKind::NewerSchema);
}

TEST_F(StoreTest, RefusedWritesChangeNothing)
{
    auto store = ContactStore::create(path);
    const qint64 id =
        store->addContact(QStringLiteral("Pat"),
                          {{FieldId::Contact, QStringLiteral("Kim")}, {24, QStringLiteral("12")}});
    // Holds the stamps as well, so a refused write that had already put Lee down as last editor
    // would show.
    const FieldValues before = store->values(id);
    const struct {
        int field;
        QString text;
        BookErrorKind kind;
    } cases[] = {
        {3, QStringLiteral("x"), BookErrorKind::UnknownField},
        {-1, QStringLiteral("x"), BookErrorKind::UnknownField},
        {FieldId::RecordCreator, QStringLiteral("me"), BookErrorKind::ReadOnlyField},
        {FieldId::Contact, QString(81, u'a'), BookErrorKind::TextTooLong},
        {24, QStringLiteral("many"), BookErrorKind::WrongType},
        {13, QStringLiteral("31/12/1999"), BookErrorKind::WrongType},
        {13, QStringLiteral("2023-02-30"), BookErrorKind::WrongType},
    };
    // Contact takes 80 characters, so 81 is the first length refused. Field 13 wants a real date
    // in ISO form: 31/12/1999 has the wrong form, and 2023-02-30 has the right one but names no
    // such day.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(kindOf([&] { store->setValue(id, c.field, c.text, QStringLiteral("Lee")); }),
                  c.kind);
    }
    // The store holds a single contact, so this id cannot exist.
    EXPECT_EQ(kindOf([&] { store->setValue(id + 100, FieldId::Contact, QStringLiteral("x"), {}); }),
              BookErrorKind::NoContact);
    EXPECT_EQ(store->values(id), before);
    // Exactly at the limit is fine, and an emptied field reads as never written.
    store->setValue(id, FieldId::Contact, QString(80, u'b'), QStringLiteral("Lee"));
    store->setValue(id, 24, QString(), QStringLiteral("Lee"));
    EXPECT_EQ(store->value(id, FieldId::Contact).size(), 80);
    EXPECT_TRUE(store->value(id, 24).isEmpty());
}

TEST_F(StoreTest, LookupMatchesNameCompanyOrCityAndTakesTextLiterally)
{
    auto store = ContactStore::create(path);
    const qint64 a = store->addContact({}, {{FieldId::Contact, QStringLiteral("Ana Ruiz")}});
    const qint64 b = store->addContact({}, {{FieldId::Company, QStringLiteral("Ruiz & Co")}});
    const qint64 c = store->addContact({}, {{FieldId::City, QStringLiteral("RUIZVILLE")},
                                            {FieldId::Address1, QStringLiteral("1 Main St")}});
    const qint64 d = store->addContact({}, {{FieldId::Contact, QStringLiteral("100% O'Neil")}});
    EXPECT_EQ(store->contactIds(), (QList<qint64>{a, b, c, d}));
    EXPECT_EQ(store->contactIds(QStringLiteral("ruiz")), (QList<qint64>{a, b, c}));
    // Only an address holds this word, and addresses are not searched.
    EXPECT_EQ(store->contactIds(QStringLiteral("main")), QList<qint64>{});
    // As a LIKE wildcard the sign would match all four contacts; taken literally it finds only the
    // one with 100% in its name.
    EXPECT_EQ(store->contactIds(QStringLiteral("%")), QList<qint64>{d});
    EXPECT_EQ(store->contactIds(QStringLiteral("' OR 1=1 --")), QList<qint64>{});
    EXPECT_EQ(store->contactIds(QStringLiteral("o'neil")), QList<qint64>{d});
}

TEST_F(StoreTest, AWriteWhileAnotherProgramHoldsTheDatabaseIsRefusedAndLosesNothing)
{
    auto store = ContactStore::create(path);
    const qint64 id = store->addContact({}, {{FieldId::City, QStringLiteral("Lyon")}});
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
    // Takes the write lock and keeps it until the rollback, so the store's own write cannot begin.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(kindOf([&] { store->setValue(id, FieldId::City, QStringLiteral("Paris"), {}); }),
              BookErrorKind::Locked);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(store->value(id, FieldId::City), QStringLiteral("Lyon"));
    // The same store object has to work again once the lock is gone, without being reopened.
    store->setValue(id, FieldId::City, QStringLiteral("Paris"), {});
    EXPECT_EQ(store->value(id, FieldId::City), QStringLiteral("Paris"));
}

TEST_F(StoreTest, AddingManyContactsIsOneTransaction)
{
    auto store = ContactStore::create(path);
    // One contact stored beforehand makes the outcome clear: the count stays 1 if the batch is
    // undone as a whole, and would be 6 if the five good ones had stayed.
    store->addContact({}, {});
    QList<FieldValues> batch(5, {{FieldId::Contact, QStringLiteral("ok")}});
    batch.append({{FieldId::Contact, QString(500, u'x')}}); // the sixth is refused
    EXPECT_EQ(kindOf([&] { store->addContacts({}, batch); }), BookErrorKind::TextTooLong);
    EXPECT_EQ(store->contactCount(), 1);
}

} // namespace

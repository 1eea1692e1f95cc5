// What the store keeps of a card beyond its fields: the UID and the properties no field
// holds, written as one transaction, refreshed by UID, and added to older databases.
#include "tests/support/temp_folder.h"
#include "tests/unit/contactbook/store_test_support.h"
#include "tests/unit/contactbook/vcard_test_support.h"

namespace {

const ContactRecord ann{QStringLiteral("uid-ann"),
                        {{FieldId::Contact, QStringLiteral("Ann Lee")},
                         {FieldId::Mobile, QStringLiteral("[+31] 6 1234 5678")}},
                        {{0, QStringLiteral("CATEGORIES:Friends")},
                         {FieldId::Mobile, QStringLiteral("item1.TEL;TYPE=cell:")},
                         {0, QStringLiteral("item1.X-ABLABEL:mobile")}}};

TEST(CardStore, KeepsUidAndPropertiesInOrderAndRefreshesByUid)
{
    TempFolder folder;
    auto store = ContactStore::create(folder.file(QStringLiteral("book.dbf")));
    const QList<qint64> ids = store->addRecords(QStringLiteral("tester"), {ann});
    ASSERT_EQ(ids.size(), 1);
    EXPECT_EQ(storedRecords(*store), QList<ContactRecord>{ann});
    EXPECT_EQ(store->contactByUid(QStringLiteral("uid-ann")), ids.first());
    EXPECT_EQ(store->value(ids.first(), FieldId::CreateDate).size(), 10);

    // The same UID again replaces the fields and properties, keeping the creation stamp.
    ContactRecord changed = ann;
    changed.fields.remove(FieldId::Mobile);
    changed.fields.insert(FieldId::City, QStringLiteral("Utrecht"));
    changed.kept.removeAt(1);
    const QString created = store->value(ids.first(), FieldId::CreateDate);
    EXPECT_EQ(store->addRecords(QStringLiteral("tester"), {changed}), ids);
    EXPECT_EQ(store->contactCount(), 1);
    EXPECT_EQ(storedRecords(*store), QList<ContactRecord>{changed});
    EXPECT_EQ(store->value(ids.first(), FieldId::CreateDate), created);

    // A contact made here gets a UID when a card is first made of it, kept from then on.
    const qint64 own = store->addContact(QStringLiteral("tester"));
    EXPECT_TRUE(store->uid(own).isEmpty());
    const QString given = store->record(own).uid;
    EXPECT_FALSE(given.isEmpty());
    EXPECT_EQ(store->record(own).uid, given);

    store->removeContact(ids.first());
    EXPECT_EQ(store->contactByUid(QStringLiteral("uid-ann")), 0);
    EXPECT_TRUE(store->keptLines(ids.first()).isEmpty());
}

TEST(CardStore, ARefusedFieldRollsTheWholeWriteBack)
{
    TempFolder folder;
    auto store = ContactStore::create(folder.file(QStringLiteral("book.dbf")));
    ContactRecord tooLong{QStringLiteral("uid-2"), {{FieldId::Zip, QString(21, u'9')}}, {}};
    EXPECT_EQ(kindOf([&] {
                  store->addRecords(QStringLiteral("tester"), {ann, tooLong});
              }),
              BookErrorKind::TextTooLong);
    EXPECT_EQ(store->contactCount(), 0);
}

TEST(CardStore, AVersionTwoDatabaseGainsTheCardTables)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("v2.dbf"));
    rawSql(path, "PRAGMA journal_mode = WAL;"
                 "CREATE TABLE schema_version (version INTEGER NOT NULL);"
                 "CREATE TABLE contact (id INTEGER PRIMARY KEY AUTOINCREMENT);"
                 "CREATE TABLE contact_value ("
                 "  contact_id INTEGER NOT NULL REFERENCES contact(id) ON DELETE CASCADE,"
                 "  field_id INTEGER NOT NULL, value TEXT NOT NULL,"
                 "  country_code TEXT NOT NULL DEFAULT '',"
                 "  PRIMARY KEY (contact_id, field_id)) WITHOUT ROWID;"
                 "CREATE TABLE setting (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                 "INSERT INTO schema_version VALUES (2);"
                 "INSERT INTO contact VALUES (1);"
                 "INSERT INTO contact_value VALUES (1, 26, 'Morgan Ellis', ''),"
                 "  (1, 35, '30 482 8138', '31');");
    {
        auto store = ContactStore::open(path);
        EXPECT_EQ(store->value(1, FieldId::Phone), QStringLiteral("[+31] 30 482 8138"));
        const ContactRecord record = store->record(1);
        EXPECT_FALSE(record.uid.isEmpty());
        store->replaceRecord(1, {record.uid, record.fields, {{0, QStringLiteral("X-A:b")}}},
                             QStringLiteral("tester"));
        EXPECT_EQ(store->keptLines(1), (QList<KeptLine>{{0, QStringLiteral("X-A:b")}}));
    }
    EXPECT_EQ(rawSql(path, "SELECT group_concat(version) FROM schema_version"),
              QString::number(ContactStore::schemaVersion));
}

} // namespace

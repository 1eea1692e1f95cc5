// The store keeps a phone's country code apart from its number: writes with and without
// a code, the code a new phone takes, and databases of the earlier one-text form.
#include "contactbook/store/book_error.h"
#include "contactbook/store/contact_store.h"
#include "contactbook/store/field_catalogue.h"
#include "tests/support/temp_folder.h"
#include "tests/unit/contactbook/store_test_support.h"

#include <gtest/gtest.h>

namespace {

constexpr int Fax = 39;
constexpr int User1 = 50;

class PhoneStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = ContactStore::create(path);
        user = store->addContact({}, {{FieldId::Phone, QStringLiteral("[+31] 20 555 0100")}});
        store->setSetting(QStringLiteral("user_id"), QString::number(user));
        canadian = store->addContact({}, {{FieldId::Phone, QStringLiteral("[+1] 613-028-9049")}});
    }
    QString view(qint64 id, int field) const { return store->value(id, field); }

    TempFolder folder;
    QString path = folder.file(QStringLiteral("contacts.dbf"));
    std::unique_ptr<ContactStore> store;
    qint64 user = 0;
    qint64 canadian = 0;
};

TEST_F(PhoneStore, ANumberWrittenAloneKeepsTheCodeAndABracketedOneSetsBoth)
{
    EXPECT_EQ(view(canadian, FieldId::Phone), QStringLiteral("[+1] 613-028-9049"));
    EXPECT_EQ(store->phone(canadian, FieldId::Phone), (PhoneNumber{"1", "613-028-9049"}));

    store->setValue(canadian, FieldId::Phone, QStringLiteral("(613) 028-9049"), {});
    EXPECT_EQ(view(canadian, FieldId::Phone), QStringLiteral("[+1] (613) 028-9049"));
    store->setValue(canadian, FieldId::Phone, QStringLiteral("[+44] 20 7946 0018"), {});
    EXPECT_EQ(store->phone(canadian, FieldId::Phone), (PhoneNumber{"44", "20 7946 0018"}));

    // Emptied, the phone reads empty but keeps its code for the next number.
    store->setValue(canadian, FieldId::Phone, QString(), {});
    EXPECT_EQ(view(canadian, FieldId::Phone), QString());
    EXPECT_FALSE(store->values(canadian).contains(FieldId::Phone));
    store->setValue(canadian, FieldId::Phone, QStringLiteral("20 7946 0019"), {});
    EXPECT_EQ(view(canadian, FieldId::Phone), QStringLiteral("[+44] 20 7946 0019"));
    EXPECT_EQ(store->values(canadian).value(FieldId::Phone), QStringLiteral("[+44] 20 7946 0019"));

    store->setPhone(canadian, FieldId::Phone, {QString(), QStringLiteral("555 0100")}, {});
    EXPECT_EQ(view(canadian, FieldId::Phone), QStringLiteral("555 0100"));
    store->setPhone(canadian, FieldId::Phone, {}, {});
    EXPECT_FALSE(store->phones(canadian).contains(FieldId::Phone)) << "nothing left to keep";
}

TEST_F(PhoneStore, APhoneWithoutACodeTakesTheContactsElseTheUsersOwnElseNone)
{
    // The contact's own phone code first, also for its other phone fields.
    store->setValue(canadian, Fax, QStringLiteral("613-028-9050"), {});
    EXPECT_EQ(view(canadian, Fax), QStringLiteral("[+1] 613-028-9050"));
    // A new contact has none: the user's own record's.
    const qint64 created = store->addContact({});
    store->setValue(created, FieldId::Mobile, QStringLiteral("6 1234 5678"), {});
    EXPECT_EQ(view(created, FieldId::Mobile), QStringLiteral("[+31] 6 1234 5678"));
    const qint64 given = store->addContact({}, {{FieldId::HomePhone, QStringLiteral("555 0101")}});
    EXPECT_EQ(view(given, FieldId::HomePhone), QStringLiteral("[+31] 555 0101"));
    // Without a user's record there is no code to take.
    store->setSetting(QStringLiteral("user_id"), QString());
    const qint64 alone = store->addContact({});
    store->setValue(alone, FieldId::Phone, QStringLiteral("555 0102"), {});
    EXPECT_EQ(store->phone(alone, FieldId::Phone), (PhoneNumber{"", "555 0102"}));
}

TEST_F(PhoneStore, RefusedPhoneWritesChangeNothing)
{
    const FieldValues before = store->values(canadian);
    const struct {
        int field;
        PhoneNumber phone;
        BookErrorKind kind;
    } cases[] = {
        {FieldId::Phone, {"1234", "555"}, BookErrorKind::WrongType},
        {FieldId::Phone, {"+1", "555"}, BookErrorKind::WrongType},
        {FieldId::Phone, {"1", QString(41, u'5')}, BookErrorKind::TextTooLong},
        {FieldId::City, {"1", "555"}, BookErrorKind::WrongType},
        {FieldId::RecordCreator, {"1", "555"}, BookErrorKind::ReadOnlyField},
        {3, {"1", "555"}, BookErrorKind::UnknownField},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(kindOf([&] { store->setPhone(canadian, c.field, c.phone, {}); }), c.kind);
    }
    EXPECT_EQ(kindOf([&] { store->setValue(canadian, FieldId::Phone, QString(41, u'5'), {}); }),
              BookErrorKind::TextTooLong);
    EXPECT_EQ(store->values(canadian), before);
    // The longest number fits with its code in front.
    store->setValue(canadian, FieldId::Phone, QStringLiteral("[+353] ") + QString(40, u'5'), {});
    EXPECT_EQ(store->phone(canadian, FieldId::Phone).number.size(), 40);
}

// A database as the first schema kept it: phones as one text.
void makeVersionOne(const QString& path)
{
    rawSql(path, "PRAGMA journal_mode = WAL;"
                 "CREATE TABLE schema_version (version INTEGER NOT NULL);"
                 "CREATE TABLE contact (id INTEGER PRIMARY KEY AUTOINCREMENT);"
                 "CREATE TABLE contact_value ("
                 "  contact_id INTEGER NOT NULL REFERENCES contact(id) ON DELETE CASCADE,"
                 "  field_id INTEGER NOT NULL, value TEXT NOT NULL,"
                 "  PRIMARY KEY (contact_id, field_id)) WITHOUT ROWID;"
                 "CREATE TABLE setting (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                 "INSERT INTO schema_version VALUES (1);"
                 "INSERT INTO contact VALUES (1), (2);"
                 "INSERT INTO setting VALUES ('user_id', '1');"
                 "INSERT INTO contact_value VALUES (1, 35, '+31 30 482 8138'),"
                 "  (1, 26, 'Morgan Ellis'), (1, 50, '+1 not a phone'),"
                 "  (2, 35, '3130-482-8138'), (2, 38, '+1 613-028-9049'),"
                 "  (2, 37, '[+44] 20 7946 0018');");
}

TEST(PhoneStoreMigration, AnEarlierDatabaseOpensWithItsPhonesTakenApart)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("old.dbf"));
    makeVersionOne(path);
    {
        auto store = ContactStore::open(path);
        EXPECT_EQ(store->value(1, FieldId::Phone), QStringLiteral("[+31] 30 482 8138"));
        EXPECT_EQ(store->value(1, FieldId::Contact), QStringLiteral("Morgan Ellis"));
        EXPECT_EQ(store->value(1, User1), QStringLiteral("+1 not a phone"));
        EXPECT_EQ(store->phone(2, FieldId::Mobile), (PhoneNumber{"1", "613-028-9049"}));
        EXPECT_EQ(store->phone(2, FieldId::HomePhone), (PhoneNumber{"44", "20 7946 0018"}));
        // A phone that had lost its code reads as a number; a write takes the contact's
        // code from its other phones.
        EXPECT_EQ(store->phone(2, FieldId::Phone), (PhoneNumber{"", "3130-482-8138"}));
        store->setValue(2, FieldId::Phone, QStringLiteral("30 482 8138"), {});
        EXPECT_EQ(store->value(2, FieldId::Phone), QStringLiteral("[+44] 30 482 8138"));
    }
    EXPECT_EQ(rawSql(path, "SELECT group_concat(version) FROM schema_version"),
              QString::number(ContactStore::schemaVersion));
    // Opened again, nothing is taken apart twice.
    auto again = ContactStore::open(path);
    EXPECT_EQ(again->value(1, FieldId::Phone), QStringLiteral("[+31] 30 482 8138"));
}

TEST(PhoneStoreMigration, AFailedStepLeavesTheEarlierDatabaseAsItWas)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("old.dbf"));
    makeVersionOne(path);
    // Another program's trigger refuses the step's writes half-way through.
    rawSql(path, "CREATE TRIGGER refuse BEFORE UPDATE ON contact_value WHEN OLD.field_id = 38 "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_EQ(kindOf([&] { ContactStore::open(path); }), BookErrorKind::Storage);
    EXPECT_EQ(rawSql(path, "SELECT max(version) FROM schema_version"), QStringLiteral("1"));
    EXPECT_EQ(rawSql(path, "SELECT count(*) FROM pragma_table_info('contact_value') "
                           "WHERE name = 'country_code'"),
              QStringLiteral("0"));
    EXPECT_EQ(
        rawSql(path, "SELECT value FROM contact_value WHERE contact_id = 1 AND field_id = 35"),
        QStringLiteral("+31 30 482 8138"));

    rawSql(path, "DROP TRIGGER refuse");
    EXPECT_EQ(ContactStore::open(path)->value(2, FieldId::Mobile),
              QStringLiteral("[+1] 613-028-9049"));
}

} // namespace

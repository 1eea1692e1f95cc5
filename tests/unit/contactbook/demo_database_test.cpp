// The demo database as written: every generated contact with its fields, phones split
// into code and number, the stamps, and the user's own record, across many batches.
#include "contactbook/demo/demo_generator.h"
#include "contactbook/store/contact_store.h"
#include "contactbook/store/field_catalogue.h"
#include "tests/support/temp_folder.h"
#include "tests/unit/contactbook/store_test_support.h"

#include <gtest/gtest.h>
#include <QDate>

namespace {

// The fields contactbook writes itself; the generator gives none of them.
FieldValues withoutStamps(FieldValues values)
{
    for (int stamp :
         {FieldId::CreateDate, FieldId::EditDate, FieldId::RecordCreator, FieldId::LastEditedBy})
        values.remove(stamp);
    return values;
}

TEST(DemoDatabase, HoldsEveryGeneratedContactWithItsPhonesAndStamps)
{
    // Not a round number, so that a last, partly filled batch is written too.
    constexpr int count = 2345;
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("demo.dbf"));
    makeDemoDatabase(path, count);
    auto store = ContactStore::open(path);
    const QList<qint64> ids = store->contactIds();
    ASSERT_EQ(ids.size(), count);
    EXPECT_EQ(store->contactCount(), count);
    const QList<FieldValues> generated = demoContacts(count);

    const QString today = QDate::currentDate().toString(Qt::ISODate);
    int phones = 0;
    for (int i = 0; i < count; ++i) {
        const FieldValues stored = store->values(ids[i]);
        ASSERT_EQ(stored.value(FieldId::CreateDate), today) << i;
        ASSERT_EQ(stored.value(FieldId::EditDate), today) << i;
        ASSERT_EQ(stored.value(FieldId::RecordCreator), QStringLiteral("Morgan Ellis")) << i;
        ASSERT_EQ(stored.value(FieldId::LastEditedBy), QStringLiteral("Morgan Ellis")) << i;
        if (i > 0) {
            ASSERT_EQ(withoutStamps(stored), generated[i]) << "contact " << i;
        }
        for (int field : {FieldId::Phone, FieldId::Mobile, FieldId::HomePhone}) {
            if (!generated[i].contains(field))
                continue;
            // Kept apart: the code without "+", the number without the code.
            const PhoneNumber phone = store->phone(ids[i], field);
            ASSERT_TRUE(isCountryCode(phone.countryCode) && !phone.countryCode.isEmpty()) << i;
            ASSERT_FALSE(phone.number.startsWith(u'[')) << qPrintable(phone.number);
            ++phones;
        }
    }
    EXPECT_GT(phones, 2 * count);
    EXPECT_EQ(rawSql(path, "SELECT count(*) FROM contact_value WHERE field_id = 35 AND "
                           "country_code = ''"),
              QStringLiteral("0"));

    // The first contact is the user's own record, the rest of it as generated.
    FieldValues own = withoutStamps(store->values(ids.first()));
    EXPECT_EQ(own.take(FieldId::Contact), QStringLiteral("Morgan Ellis"));
    EXPECT_EQ(own.take(61), QStringLiteral("Morgan"));
    EXPECT_EQ(own.take(62), QStringLiteral("Ellis"));
    EXPECT_EQ(own.take(5), QStringLiteral("Morgan"));
    EXPECT_EQ(own.take(22), QStringLiteral("This is your own record."));
    EXPECT_TRUE(own.take(21).startsWith(QStringLiteral("morgan.ellis@")));
    FieldValues first = generated.first();
    for (int field : {int(FieldId::Contact), 61, 62, 5, 22, 21})
        first.remove(field);
    EXPECT_EQ(own, first);
    for (const char* key : {"user_id", "current_id"})
        EXPECT_EQ(store->setting(QLatin1String(key)).toLongLong(), ids.first()) << key;
    EXPECT_EQ(store->setting(QStringLiteral("active_view")), QStringLiteral("1"));
}

TEST(DemoDatabase, OneContactIsTheUsersOwnRecord)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("one.dbf"));
    makeDemoDatabase(path, 1);
    auto store = ContactStore::open(path);
    ASSERT_EQ(store->contactCount(), 1);
    const qint64 id = store->contactIds().first();
    EXPECT_EQ(store->value(id, FieldId::Contact), QStringLiteral("Morgan Ellis"));
    EXPECT_EQ(store->setting(QStringLiteral("user_id")).toLongLong(), id);
}

} // namespace

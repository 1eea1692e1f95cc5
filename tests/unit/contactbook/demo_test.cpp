// The demo database: the same every time, varied, realistic and with the user's record.
#include "contactbook/demo/demo_generator.h"
#include "contactbook/store/contact_store.h"
#include "contactbook/store/field_catalogue.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QSet>

namespace {

TEST(DemoGenerator, IsDeterministicAndVaried)
{
    const QList<FieldValues> first = demoContacts(300);
    EXPECT_EQ(demoContacts(300), first);
    EXPECT_NE(demoContacts(300, 7), first);

    QSet<QString> countries, names, companies, dialCodes;
    const QRegularExpression phone(QStringLiteral("^\\[\\+(\\d{1,3})\\] [0-9][0-9 \\-]+$"));
    for (const FieldValues& contact : first) {
        countries.insert(contact.value(FieldId::Country));
        names.insert(contact.value(FieldId::Contact));
        companies.insert(contact.value(FieldId::Company));
        const auto match = phone.match(contact.value(FieldId::Phone));
        ASSERT_TRUE(match.hasMatch()) << qPrintable(contact.value(FieldId::Phone));
        dialCodes.insert(match.captured(1));
        for (auto it = contact.cbegin(); it != contact.cend(); ++it)
            ASSERT_NE(findField(it.key()), nullptr) << it.key();
        EXPECT_FALSE(contact.value(FieldId::Address1).isEmpty());
        EXPECT_FALSE(contact.value(FieldId::City).isEmpty());
        EXPECT_FALSE(contact.value(FieldId::Zip).isEmpty());
    }
    EXPECT_GE(countries.size(), 6);
    EXPECT_GE(dialCodes.size(), 6);
    EXPECT_GT(names.size(), 150);
    EXPECT_GT(companies.size(), 150);
}

TEST(DemoGenerator, WritesADatabaseThatOpensOnTheUsersOwnRecord)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("demo.dbf"));
    makeDemoDatabase(path, 200);
    auto store = ContactStore::open(path);
    EXPECT_EQ(store->contactCount(), 200);
    const qint64 user = store->setting(QStringLiteral("user_id")).toLongLong();
    ASSERT_TRUE(store->contains(user));
    EXPECT_EQ(store->value(user, FieldId::Contact), QStringLiteral("Morgan Ellis"));
    EXPECT_EQ(store->setting(QStringLiteral("current_id")).toLongLong(), user);
    EXPECT_THROW(makeDemoDatabase(path, 10), std::exception) << "never overwrites a file";
}

} // namespace

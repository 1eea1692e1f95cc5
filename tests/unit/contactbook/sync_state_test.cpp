// What a database keeps of its CardDAV link: the steps to schema versions 4 and 5, a change of
// several parts in one transaction, and which server addresses get a password.
#include "contactbook/carddav/carddav_link.h"
#include "contactbook/carddav/sync_state.h"
#include "contactbook/store/contact_store.h"
#include "contactbook/store/field_catalogue.h"
#include "tests/support/temp_folder.h"
#include "tests/unit/contactbook/store_test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(SyncState, AVersionThreeDatabaseGainsTheSyncTablesAndKeepsItsContacts)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("v3.dbf"));
    qint64 id = 0;
    {
        auto store = ContactStore::create(path);
        id = store->addContact(QStringLiteral("tester"), {{FieldId::Contact, "Morgan Ellis"}});
    }
    rawSql(path, "DROP TABLE carddav_link; DROP TABLE carddav_card;"
                 "UPDATE schema_version SET version = 3;");
    auto store = ContactStore::open(path);
    EXPECT_EQ(rawSql(path, "SELECT max(version) FROM schema_version"), QStringLiteral("5"));
    EXPECT_EQ(store->value(id, FieldId::Contact), QStringLiteral("Morgan Ellis"));
    EXPECT_FALSE(readCardDavLink(*store).has_value());
    writeCardDavLink(*store, {QUrl("https://dav.example.org/"), "morgan", false, 15, {}, {}});
    writeSyncedCard(*store,
                    {id,
                     "uid-1",
                     "/morgan/book/uid-1.vcf",
                     "\"e1\"",
                     {{{FieldId::Contact, "Morgan Ellis"}}, {{0, "X-A:b"}}, VCardVersion::V40, {}},
                     false,
                     "digest-1"});
    store.reset();

    auto again = ContactStore::open(path);
    const CardDavLink link = *readCardDavLink(*again);
    EXPECT_EQ(link.server, QUrl("https://dav.example.org/"));
    EXPECT_EQ(link.intervalMinutes, 15);
    const QList<SyncedCard> cards = readSyncedCards(*again);
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards[0].etag, "\"e1\"");
    EXPECT_EQ(cards[0].synced.fields.value(FieldId::Contact), "Morgan Ellis");
    EXPECT_EQ(cards[0].synced.kept, (QList<KeptLine>{{0, "X-A:b"}}));
    // The card goes back to the server in the version it came in.
    EXPECT_EQ(cards[0].synced.version, VCardVersion::V40);
    EXPECT_EQ(cards[0].localDigest, "digest-1");
}

TEST(SyncState, ChangesInsideOneTransactionCommitOrRollBackTogether)
{
    TempFolder folder;
    auto store = ContactStore::create(folder.file(QStringLiteral("book.dbf")));
    const qint64 kept = store->addContact(QStringLiteral("tester"), {{FieldId::Contact, "Ann"}});
    // A refused write inside rolls back alone; the rest commits.
    inTransaction(store->connection(), [&] {
        store->addContact(QStringLiteral("tester"), {{FieldId::Contact, "Bea"}});
        EXPECT_EQ(kindOf([&] { store->setValue(kept, 24, "many", "tester"); }),
                  BookErrorKind::WrongType);
    });
    EXPECT_EQ(store->contactCount(), 2);
    // A failure of the whole takes every part back.
    EXPECT_THROW(inTransaction(store->connection(),
                               [&] {
                                   store->removeContact(kept);
                                   store->addContact(QStringLiteral("tester"));
                                   throw BookError(BookErrorKind::Storage, "gone");
                               }),
                 BookError);
    EXPECT_EQ(store->contactCount(), 2);
    EXPECT_TRUE(store->contains(kept));
}

TEST(SyncState, APasswordGoesOnlyToHttpsOrPlainHttpOnLoopbackOrWhenTicked)
{
    struct Case {
        const char* address;
        bool ticked;
        bool refused;
    };
    const Case cases[] = {
        {"dav.example.org", false, false}, // https is put in front
        {"https://dav.example.org/dav/", false, false},
        {"http://127.0.0.1:5232/", false, false},
        {"http://dav.example.org/", false, true},
        {"http://dav.example.org/", true, false},
        {"http://localhost.example.org/", false, true},
        {"http://192.168.1.10/", false, true},
        {"ftp://dav.example.org/", true, true},
        {"https://anna:secret@dav.example.org/", false, true},
        {"https://", false, true},
    };
    for (const Case& c : cases) {
        const QString problem = cardDavServerProblem(cardDavServerUrl(c.address), c.ticked);
        EXPECT_EQ(!problem.isEmpty(), c.refused) << c.address << ": " << qPrintable(problem);
    }
    EXPECT_EQ(cardDavServerUrl("dav.example.org").scheme(), "https");
    EXPECT_FALSE(cardDavServerProblem(QUrl("https://anna:secret@dav.example.org/"), false)
                     .contains("secret"));
}

} // namespace

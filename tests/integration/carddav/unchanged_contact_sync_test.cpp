// A sync with nothing to do tells each contact unchanged by the digest kept with its card,
// without writing it as a card and reading it back; a change of its rows made behind the
// store's back is still found, and a database from before digests syncs as it did.
#include "tests/integration/carddav/carddav_fixture.h"

#include "contactbook/carddav/sync_state.h"
#include "contactbook/store/field_catalogue.h"

#include <QFile>

namespace {

// contactbook's codec, counting the cards it writes and reads.
struct CountingCodec {
    int written = 0;
    int read = 0;

    CardCodec codec()
    {
        const CardCodec inner = defaultCardCodec();
        return {[this, inner](const QByteArray& card) {
                    ++read;
                    return inner.read(card);
                },
                [this, inner](const QString& uid, const SyncContent& content) {
                    ++written;
                    return inner.write(uid, content);
                }};
    }
};

int moved(const SyncReport& report)
{
    return report.fromServer + report.toServer + report.deletedHere + report.deletedOnServer;
}

class UnchangedContactSync : public CardDavFixture {
protected:
    SyncReport countedSync(CountingCodec& counter)
    {
        return CardDavSync(*store, transport, QStringLiteral("Tester"), counter.codec()).run();
    }

    // Three contacts linked to their cards: two made here, one another client's 4.0 card
    // with properties no field holds.
    void linkThree()
    {
        store->addContact("Tester", {{FieldId::Contact, "Anna Jansen"},
                                     {FieldId::Phone, "[+31] 30 482 8138"},
                                     {FieldId::City, "Utrecht"}});
        store->addContact("Tester", {{FieldId::Contact, "Brian Moss"}, {FieldId::City, "Leeds"}});
        QFile file(QStringLiteral(CONTACTBOOK_VCARD_FIXTURES "/two_of_a_kind_40.vcf"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        putOnServer("zoe.vcf", file.readAll());
        const SyncReport first = sync();
        ASSERT_TRUE(first.ok) << qPrintable(first.error);
        ASSERT_EQ(moved(first), 3) << qPrintable(first.summary());
    }

    QString rawValue(const char* sql)
    {
        SqliteStatement query(store->connection(), sql);
        return query.step() ? query.text(0) : QString();
    }
};

TEST_F(UnchangedContactSync, ANoOpSyncWritesNoCardYetAChangeBehindTheStoresBackIsFound)
{
    linkThree();
    CountingCodec idle;
    const SyncReport nothing = countedSync(idle);
    ASSERT_TRUE(nothing.ok) << qPrintable(nothing.error);
    EXPECT_EQ(moved(nothing), 0) << qPrintable(nothing.summary());
    EXPECT_EQ(idle.written, 0);
    EXPECT_EQ(idle.read, 0);

    // Rows changed without an edit stamp or any other trace: a field of one contact and a
    // property no field holds of another.
    const qint64 brian = contactNamed("Brian Moss");
    const qint64 zoe = contactNamed("Zoe Quist");
    store->connection().execute(
        QStringLiteral("UPDATE contact_value SET value = 'York' WHERE contact_id = %1 AND "
                       "field_id = %2;"
                       "UPDATE contact_property SET line = replace(line, 'kept as it came', "
                       "'changed here') WHERE contact_id = %3")
            .arg(brian)
            .arg(FieldId::City)
            .arg(zoe)
            .toUtf8()
            .constData());
    CountingCodec edited;
    const SyncReport report = countedSync(edited);
    ASSERT_TRUE(report.ok) << qPrintable(report.error);
    EXPECT_EQ(report.toServer, 2) << qPrintable(report.summary());
    EXPECT_EQ(moved(report), 2) << qPrintable(report.summary());
    EXPECT_TRUE(serverCards().value(serverCardWith("Brian Moss")).contains("York"));
    EXPECT_TRUE(serverCards().value("zoe.vcf").contains("X-PHONE-APP-TAG;X-SOURCE=phone:changed "
                                                        "here"));
    // Only the two changed contacts were written as cards.
    EXPECT_GT(edited.written, 0);
    EXPECT_LE(edited.written, 4);

    CountingCodec after;
    const SyncReport again = countedSync(after);
    ASSERT_TRUE(again.ok) << qPrintable(again.error);
    EXPECT_EQ(moved(again), 0) << qPrintable(again.summary());
    EXPECT_EQ(after.written, 0);
}

TEST_F(UnchangedContactSync, ADatabaseFromBeforeDigestsComparesEachContactOnceThenSparesIt)
{
    linkThree();
    const QString path = store->path();
    store.reset();
    {
        // The database as the version before digests left it.
        SqliteConnection old(path);
        old.execute("ALTER TABLE carddav_card DROP COLUMN local_digest;"
                    "UPDATE schema_version SET version = 4");
    }
    store = ContactStore::open(path);
    EXPECT_EQ(rawValue("SELECT max(version) FROM schema_version"), "5");
    EXPECT_EQ(rawValue("SELECT count(*) FROM carddav_card WHERE local_digest = ''"), "3");

    // A change on each side since the last sync.
    store->setValue(contactNamed("Anna Jansen"), FieldId::City, "Delft", "Tester");
    const QString brianCard = serverCardWith("Brian Moss");
    const QString brianUid = store->uid(contactNamed("Brian Moss"));
    putOnServer(brianCard, foreignCard(brianUid, "Brian Moss", "+44 113 496 0000"));

    CountingCodec full;
    const SyncReport report = countedSync(full);
    ASSERT_TRUE(report.ok) << qPrintable(report.error);
    EXPECT_EQ(report.toServer, 1) << qPrintable(report.summary());
    EXPECT_EQ(report.fromServer, 1) << qPrintable(report.summary());
    EXPECT_EQ(moved(report), 2) << qPrintable(report.summary());
    EXPECT_TRUE(serverCards().value(serverCardWith("Anna Jansen")).contains("Delft"));
    EXPECT_EQ(store->phone(contactNamed("Brian Moss"), FieldId::Mobile).number, "113 496 0000");
    // Zoe, unchanged, was compared the way it was before digests, and now has one too.
    EXPECT_GE(full.written, 3);
    EXPECT_EQ(rawValue("SELECT count(*) FROM carddav_card WHERE local_digest = ''"), "0");

    CountingCodec spared;
    const SyncReport again = countedSync(spared);
    ASSERT_TRUE(again.ok) << qPrintable(again.error);
    EXPECT_EQ(moved(again), 0) << qPrintable(again.summary());
    EXPECT_EQ(spared.written, 0);
}

} // namespace

// vdirsyncer as another client of the same Radicale address book: its 4.0 cards reach
// contactbook with the first of each kind in the field, and come back to it after an
// edit here as they went, but for the edit and its REV.
#include "tests/integration/carddav/carddav_fixture.h"
#include "tests/integration/carddav/vdirsyncer_peer.h"

#include "contactbook/store/field_catalogue.h"

#include <QFile>

namespace {

// The edit touches only the city, so the mails, phones, birthday and custom property checked at
// the end can only be right if the sync gives back what it received in the card.
TEST_F(CardDavFixture, AVdirsyncerCardComesBackToItAsItWentButForTheEdit)
{
    VdirsyncerPeer other(server.url(bookPath), RadicalePeer::user(), RadicalePeer::password());
    QFile fixture(QStringLiteral(CONTACTBOOK_VCARD_FIXTURES "/two_of_a_kind_40.vcf"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    other.writeCard("zoe.vcf", fixture.readAll());
    ASSERT_TRUE(other.sync()) << qPrintable(other.error());
    ASSERT_EQ(serverCards().size(), 1);

    ASSERT_TRUE(sync().ok);
    const qint64 zoe = contactNamed("Zoe Quist");
    ASSERT_NE(zoe, 0);
    EXPECT_EQ(store->value(zoe, 21), "zoe.quist@work.example");
    // The store's number leaves out the +31 that the card carries, yet the card must later go back
    // with its own punctuation: hyphens in this number, spaces in the next.
    EXPECT_EQ(store->phone(zoe, FieldId::Mobile).number, "6-9999-0000");
    EXPECT_EQ(store->phone(zoe, FieldId::Phone).number, "30 999 0000");

    store->setValue(zoe, FieldId::City, "Leiden", "Tester");
    const SyncReport report = sync();
    ASSERT_TRUE(report.ok) << qPrintable(report.error);
    EXPECT_EQ(report.toServer, 1);
    ASSERT_TRUE(other.sync()) << qPrintable(other.error());
    const QMap<QString, QByteArray> cards = other.cards();
    ASSERT_EQ(cards.size(), 1);
    const QByteArray card = cards.first();
    ASSERT_TRUE(card.contains("Leiden")) << card.constData();

    // Both texts must be there. A missing second text gives index -1, which no found position is
    // below, so the result is false.
    const auto before = [&](const char* first, const char* second) {
        return card.indexOf(first) >= 0 && card.indexOf(first) < card.indexOf(second);
    };
    EXPECT_TRUE(before("zoe.quist@work.example", "anna.q@home.example")) << card.constData();
    EXPECT_TRUE(before(":+31-6-9999-0000", ":+31-6-1111-0000")) << card.constData();
    EXPECT_TRUE(before(":+31 30 999 0000", ":+31 30 111 0000")) << card.constData();
    // An edit date of 2024-05-01 gives REV:20240501. The check looks for that text anywhere in the
    // card, so a time may follow the date.
    const QByteArray rev = "REV:" + store->value(zoe, FieldId::EditDate).remove(u'-').toUtf8();
    for (const QByteArray& line :
         {QByteArray("VERSION:4.0"), QByteArray("PREF=1"), QByteArray("BDAY:1996-04-15"),
          QByteArray("KIND:individual"), QByteArray("GENDER:F"), QByteArray("tel:+31-20-555-0000"),
          QByteArray("X-PHONE-APP-TAG;X-SOURCE=phone:kept as it came"), rev})
        EXPECT_TRUE(card.contains(line)) << line.constData() << "\n" << card.constData();
    // PREF=1 is how vCard 4.0 marks a preferred entry; TYPE=pref is the 3.0 form.
    EXPECT_FALSE(card.contains("TYPE=pref")) << card.constData();
}

} // namespace

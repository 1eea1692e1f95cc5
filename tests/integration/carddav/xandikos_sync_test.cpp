// The sync's main walk against a second server, Xandikos: first sync, nothing to do,
// changes and deletions both ways, and a sync token it no longer knows (which it answers
// with HTTP 500).
#include "contactbook/carddav/carddav_link.h"
#include "contactbook/carddav/carddav_sync.h"
#include "contactbook/carddav/dav_multistatus.h"
#include "contactbook/store/field_catalogue.h"
#include "tests/integration/carddav/xandikos_peer.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace {

// The name fills both FN and N, since %2 stands there twice. The three-value arg() replaces all
// places in one pass, so a percent sign in a name is not taken for another place.
QByteArray otherClientsCard(const QString& uid, const QString& name, const QString& phone)
{
    return QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:%1\r\nFN:%2\r\nN:%2;;;;\r\n"
                          "TEL;TYPE=cell:%3\r\nEND:VCARD\r\n")
        .arg(uid, name, phone)
        .toUtf8();
}

class XandikosSync : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes googletest skip the test body, so no test runs without a
        // server.
        ASSERT_TRUE(server.start()) << qPrintable(server.error());
        ASSERT_TRUE(folder.isValid());
        store = ContactStore::create(folder.path() + "/book.dbf");
        // The link names only the server's root. The first sync has to find the address book and
        // record it in the link, which the test reads back.
        writeCardDavLink(*store, {server.url(), QStringLiteral("tester"), false, 0, {}, {}});
    }

    // Each call builds a new CardDavSync, so nothing held in the object itself carries over from
    // one sync to the next.
    SyncReport sync() { return CardDavSync(*store, transport, QStringLiteral("Tester")).run(); }
    static int changes(const SyncReport& report)
    {
        return report.fromServer + report.toServer + report.deletedHere + report.deletedOnServer;
    }

    // A PUT to a name already there replaces that card, which is how the test changes Carla's
    // number on the server.
    void putThere(const QString& name, const QByteArray& card)
    {
        const DavReply reply = otherDevice.send("PUT", server.url(XandikosPeer::bookPath() + name),
                                                card, {{"Content-Type", "text/vcard"}});
        // Dividing by 100 accepts any 2xx status, such as 201 for a new card and 204 for a
        // replaced one.
        ASSERT_EQ(reply.status / 100, 2) << reply.status << reply.body.constData();
    }
    void deleteThere(const QString& name)
    {
        const DavReply reply =
            otherDevice.send("DELETE", server.url(XandikosPeer::bookPath() + name));
        ASSERT_EQ(reply.status / 100, 2) << reply.status;
    }
    // The server's cards by file name, as another client reads them.
    QMap<QString, QByteArray> cardsThere()
    {
        // Depth 1 asks for the address book and its direct members, and 207 is the WebDAV status
        // for an answer about several resources.
        const DavReply listing = otherDevice.send(
            "PROPFIND", server.url(XandikosPeer::bookPath()),
            "<d:propfind xmlns:d=\"DAV:\"><d:prop><d:getetag/></d:prop></d:propfind>",
            {{"Depth", "1"}});
        EXPECT_EQ(listing.status, 207);
        QMap<QString, QByteArray> cards;
        for (const DavResource& resource : parseMultistatus(listing.body).resources) {
            if (!resource.href.endsWith(QLatin1String(".vcf")))
                continue; // the address book itself
            const DavReply card = otherDevice.send("GET", server.url(resource.href));
            EXPECT_EQ(card.status, 200);
            // The last part of the path is the key: /user/contacts/addressbook/carla.vcf becomes
            // carla.vcf.
            cards.insert(resource.href.section(u'/', -1), card.body);
        }
        return cards;
    }
    // Searches the raw card text and returns the first file name in key order. An empty result
    // means that no card contains the text, which is how the test sees a deletion.
    QString nameThere(const QByteArray& needle)
    {
        const QMap<QString, QByteArray> cards = cardsThere();
        for (auto it = cards.begin(); it != cards.end(); ++it)
            if (it.value().contains(needle))
                return it.key();
        return {};
    }
    // Returns the first match, or 0 when no contact has the name.
    qint64 contactNamed(const QString& name)
    {
        for (qint64 id : store->contactIds())
            if (store->value(id, FieldId::Contact) == name)
                return id;
        return 0;
    }

    // Members are destroyed in reverse order, so the store goes before the folder that holds its
    // file, and the server goes last.
    XandikosPeer server;
    QTemporaryDir folder;
    std::unique_ptr<ContactStore> store;
    DavTransport transport{QStringLiteral("tester"), QStringLiteral("secret"), 10000};
    DavTransport otherDevice{QStringLiteral("tester"), QStringLiteral("secret"), 10000};
};

TEST_F(XandikosSync, TheMainWalkBothWays)
{
    const qint64 anna = store->addContact(
        "Tester", {{FieldId::Contact, "Anna Jansen"}, {FieldId::City, "Utrecht"}});
    store->addContact("Tester", {{FieldId::Contact, "Brian Moss"}, {FieldId::City, "Leeds"}});
    putThere("carla.vcf", otherClientsCard("carla-1", "Carla Rossi", "+39 06 6988 1234"));

    // The first sync finds the address book and takes each side to the other.
    SyncReport report = sync();
    ASSERT_TRUE(report.ok) << qPrintable(report.error);
    // Anna and Brian go up and Carla comes down, which makes three cards on the server.
    EXPECT_EQ(report.toServer, 2);
    EXPECT_EQ(report.fromServer, 1);
    EXPECT_EQ(cardsThere().size(), 3);
    const qint64 carla = contactNamed("Carla Rossi");
    ASSERT_NE(carla, 0);
    EXPECT_EQ(store->phone(carla, FieldId::Mobile).number, "06 6988 1234");
    EXPECT_EQ(readCardDavLink(*store)->addressBook,
              server.url(XandikosPeer::bookPath()).toString());

    // Nothing changed since the first sync. A sync that took its own uploads or downloads for new
    // changes would count them here.
    report = sync();
    ASSERT_TRUE(report.ok) << qPrintable(report.error);
    EXPECT_EQ(changes(report), 0) << qPrintable(report.summary());

    // Changes and deletions both ways.
    store->setValue(anna, FieldId::City, "Leiden", "Tester");
    const qint64 dora = store->addContact("Tester", {{FieldId::Contact, "Dora Klein"}});
    putThere("carla.vcf", otherClientsCard("carla-1", "Carla Rossi", "+39 06 1111 2222"));
    // Brian's card was uploaded by the sync, so its file name has to be looked up by content.
    deleteThere(nameThere("Brian Moss"));
    report = sync();
    ASSERT_TRUE(report.ok) << qPrintable(report.error);
    // The two are Anna's edit and the new Dora. Carla's new number is the one from the server, and
    // Brian's deletion there is the one carried out here.
    EXPECT_EQ(report.toServer, 2) << qPrintable(report.summary());
    EXPECT_EQ(report.fromServer, 1);
    EXPECT_EQ(report.deletedHere, 1);
    EXPECT_EQ(contactNamed("Brian Moss"), 0);
    EXPECT_EQ(store->phone(carla, FieldId::Mobile).number, "06 1111 2222");
    EXPECT_TRUE(cardsThere().value(nameThere("Anna Jansen")).contains("Leiden"));

    store->removeContact(dora);
    report = sync();
    ASSERT_TRUE(report.ok) << qPrintable(report.error);
    EXPECT_EQ(report.deletedOnServer, 1);
    EXPECT_TRUE(nameThere("Dora Klein").isEmpty());
    // Anna and Carla are left.
    EXPECT_EQ(cardsThere().size(), 2);

    // A token Xandikos no longer knows (a server restored from a backup) is answered with
    // HTTP 500: the sync lists the address book instead and takes the new token.
    putThere("emil.vcf", otherClientsCard("emil-1", "Emil Berg", "+46 8 123 456"));
    // The link is read, changed in its token alone and written back, so the address book found
    // earlier stays in it.
    CardDavLink link = *readCardDavLink(*store);
    link.syncToken = QStringLiteral("http://xandikos.example/ns/sync/0123456789abcdef");
    writeCardDavLink(*store, link);
    report = sync();
    ASSERT_TRUE(report.ok) << qPrintable(report.error);
    // Listing the whole address book must still count Emil alone: Anna and Carla are on the server
    // too, but unchanged.
    EXPECT_EQ(report.fromServer, 1) << qPrintable(report.summary());
    EXPECT_NE(contactNamed("Emil Berg"), 0);
    EXPECT_NE(readCardDavLink(*store)->syncToken, link.syncToken);
    // Anna, Carla and Emil; Brian and Dora were deleted above.
    EXPECT_EQ(store->contactCount(), 3);
}

} // namespace

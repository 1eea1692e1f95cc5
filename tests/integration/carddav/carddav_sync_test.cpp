// Sync of a contactbook database with a real Radicale address book, both ways.
#include "tests/integration/carddav/carddav_fixture.h"

#include "contactbook/carddav/sync_state.h"
#include "contactbook/store/field_catalogue.h"
#include "contactbook/vcard/vcard_transfer.h"

#include <QDir>
#include <QFile>

namespace {

FieldValues person(const QString& name, const QString& phone, const QString& city)
{
    return {{FieldId::Contact, name},
            {62, name.section(u' ', -1)},
            {61, name.section(u' ', 0, 0)},
            {FieldId::Phone, phone},
            {FieldId::City, city},
            {21, name.toLower().remove(u' ') + "@example.org"},
            {50, "user field"}};
}

QString countryCode(ContactStore& store, qint64 id, int field)
{
    return store.phone(id, field).countryCode;
}

// A transport that lets a step of its own happen before the request named.
class SteppingTransport : public DavTransport {
public:
    SteppingTransport(QByteArray method, int nth, std::function<void()> step)
        : DavTransport(RadicalePeer::user(), RadicalePeer::password(), 5000),
          m_method(std::move(method)), m_nth(nth), m_step(std::move(step))
    {
    }
    DavReply send(const QByteArray& method, const QUrl& url, const QByteArray& body,
                  const DavHeaders& headers) override
    {
        if (method == m_method && ++m_seen == m_nth)
            m_step();
        sent.append(method + ' ' + url.path().toUtf8() + ' ' + [&] {
            QByteArray conditions;
            for (const auto& [name, value] : headers)
                if (name.startsWith("If-"))
                    conditions += name + ':' + value;
            return conditions;
        }());
        return DavTransport::send(method, url, body, headers);
    }
    QList<QByteArray> sent;

private:
    QByteArray m_method;
    int m_nth;
    int m_seen = 0;
    std::function<void()> m_step;
};

// A transport that answers some requests itself with an HTTP error, as a server of
// another make would (Xandikos answers an unknown sync token with 500).
class RefusingTransport : public DavTransport {
public:
    // `refusal` answers the status to give a request instead of the server's, 0 for none.
    explicit RefusingTransport(std::function<int(const QByteArray& method, const QByteArray& body,
                                                 const DavHeaders& headers)>
                                   refusal)
        : DavTransport(RadicalePeer::user(), RadicalePeer::password(), 5000),
          m_refusal(std::move(refusal))
    {
    }
    DavReply send(const QByteArray& method, const QUrl& url, const QByteArray& body,
                  const DavHeaders& headers) override
    {
        sent.append(method);
        if (const int status = m_refusal(method, body, headers)) {
            DavReply refused;
            refused.status = status;
            refused.body = "<html>Internal Server Error</html>";
            refused.url = url;
            return refused;
        }
        return DavTransport::send(method, url, body, headers);
    }
    QList<QByteArray> sent;

private:
    std::function<int(const QByteArray&, const QByteArray&, const DavHeaders&)> m_refusal;
};

bool isSyncCollection(const QByteArray& method, const QByteArray& body)
{
    return method == "REPORT" && body.contains("sync-collection");
}

} // namespace

TEST_F(CardDavFixture, FirstSyncTakesEachSideToTheOtherAndASecondFindsNothingToDo)
{
    store->addContact("Tester", person("Anna Jansen", "[+31] 30 482 8138", "Utrecht"));
    store->addContact("Tester", person("Brian Moss", "[] 555 0100", "Leeds"));
    putOnServer("carla.vcf", foreignCard("carla-1", "Carla Rossi", "+39 06 6988 1234"));

    const SyncReport first = sync();
    ASSERT_TRUE(first.ok) << qPrintable(first.error);
    EXPECT_EQ(first.fromServer, 1);
    EXPECT_EQ(first.toServer, 2);

    // The server's card is a contact here, its phone's country code apart.
    const qint64 carla = contactNamed("Carla Rossi");
    ASSERT_NE(carla, 0);
    EXPECT_EQ(store->value(carla, FieldId::Mobile), "[+39] 06 6988 1234");
    EXPECT_EQ(store->value(carla, 62), "Carla Rossi");

    // The contacts here are cards there, every field included.
    const QMap<QString, QByteArray> cards = serverCards();
    ASSERT_EQ(cards.size(), 3);
    const QByteArray anna = cards.value(serverCardWith("Anna Jansen"));
    EXPECT_TRUE(anna.contains(":+31 30 482 8138\r\n")) << anna.constData();
    EXPECT_TRUE(anna.contains("Utrecht"));
    EXPECT_TRUE(anna.contains("annajansen@example.org"));
    EXPECT_TRUE(anna.contains("user field"));
    EXPECT_TRUE(cards.value(serverCardWith("Brian Moss")).contains(":555 0100"));

    // Radicale rewrote every card it keeps; the fields are the same, so nothing moves.
    const QString before = databaseDump();
    const SyncReport second = sync();
    ASSERT_TRUE(second.ok) << qPrintable(second.error);
    EXPECT_EQ(second.fromServer + second.toServer + second.deletedHere + second.deletedOnServer, 0)
        << qPrintable(second.summary());
    EXPECT_EQ(store->contactCount(), 3);
    EXPECT_EQ(serverCards().size(), 3);
    EXPECT_EQ(databaseDump().section(u'\n', 0, -3), before.section(u'\n', 0, -3))
        << "only the sync token may differ";
}

TEST_F(CardDavFixture, ChangesAndDeletionsTravelBothWays)
{
    const qint64 anna =
        store->addContact("Tester", person("Anna Jansen", "[+31] 30 482 8138", "Utrecht"));
    const qint64 brian =
        store->addContact("Tester", person("Brian Moss", "[+44] 113 496 0000", "Leeds"));
    const qint64 dora =
        store->addContact("Tester", person("Dora Klein", "[+49] 30 1234567", "Berlin"));
    const qint64 emil =
        store->addContact("Tester", person("Emil Berg", "[+46] 8 123 456", "Malmö"));
    ASSERT_TRUE(sync().ok);
    const QString brianCard = serverCardWith("Brian Moss");
    const QString emilCard = serverCardWith("Emil Berg");
    const QString doraCard = serverCardWith("Dora Klein");
    const QString brianUid = readSyncedCards(*store)[1].uid;

    // Here: Anna moves, Dora is deleted. There: Brian's phone changes, Emil is deleted.
    store->setValue(anna, FieldId::City, "Amersfoort", "Tester");
    store->removeContact(dora);
    putOnServer(brianCard, foreignCard(brianUid, "Brian Moss", "+44 20 7946 0018"));
    deleteOnServer(emilCard);

    const SyncReport report = sync();
    ASSERT_TRUE(report.ok) << qPrintable(report.error);
    EXPECT_EQ(report.toServer, 1);
    EXPECT_EQ(report.fromServer, 1);
    EXPECT_EQ(report.deletedHere, 1);
    EXPECT_EQ(report.deletedOnServer, 1);

    const QMap<QString, QByteArray> cards = serverCards();
    EXPECT_EQ(cards.size(), 2);
    EXPECT_TRUE(cards.value(serverCardWith("Anna Jansen")).contains("Amersfoort"));
    EXPECT_FALSE(cards.contains(doraCard));
    EXPECT_EQ(store->value(brian, FieldId::Mobile), "[+44] 20 7946 0018");
    EXPECT_EQ(countryCode(*store, brian, FieldId::Mobile), "44");
    // Brian's card as the other device wrote it has no city: the server's version is his.
    EXPECT_EQ(store->value(brian, FieldId::City), "");
    EXPECT_FALSE(store->contains(emil));
    EXPECT_EQ(store->contactCount(), 2);
    // The property the other device wrote and contactbook has no field for stays there.
    EXPECT_TRUE(cards.value(brianCard).contains("X-PHONETIC-FIRST-NAME"));
    // Brian's change here goes there with the property kept.
    store->setValue(brian, FieldId::City, "York", "Tester");
    ASSERT_TRUE(sync().ok);
    const QByteArray brianNow = serverCards().value(brianCard);
    EXPECT_TRUE(brianNow.contains("York"));
    EXPECT_TRUE(brianNow.contains("X-PHONETIC-FIRST-NAME")) << brianNow.constData();
}

TEST_F(CardDavFixture, BothSidesChangingOneCardKeepTheServersVersionAndALocalCopy)
{
    const qint64 anna =
        store->addContact("Tester", person("Anna Jansen", "[+31] 30 482 8138", "Utrecht"));
    ASSERT_TRUE(sync().ok);
    const QString card = serverCardWith("Anna Jansen");
    const QString uid = readSyncedCards(*store).first().uid;

    store->setValue(anna, FieldId::City, "Amersfoort", "Tester");
    putOnServer(card, foreignCard(uid, "Anna Jansen", "+31 6 1234 5678"));

    const SyncReport report = sync();
    ASSERT_TRUE(report.ok) << qPrintable(report.error);
    ASSERT_EQ(report.conflicts.size(), 1);
    EXPECT_TRUE(report.conflicts.first().contains("Anna Jansen (conflict copy)"));
    EXPECT_TRUE(report.summary().contains("changed here and on the server"));
    // The contact holds the server's version; the copy holds this database's.
    EXPECT_EQ(store->value(anna, FieldId::Mobile), "[+31] 6 1234 5678");
    EXPECT_EQ(store->value(anna, FieldId::City), "");
    const qint64 copy = contactNamed("Anna Jansen (conflict copy)");
    ASSERT_NE(copy, 0);
    EXPECT_EQ(store->value(copy, FieldId::City), "Amersfoort");
    EXPECT_EQ(store->value(copy, FieldId::Phone), "[+31] 30 482 8138");

    // The copy stays here for the user to settle; the next sync finds nothing to do.
    const SyncReport next = sync();
    ASSERT_TRUE(next.ok);
    EXPECT_TRUE(next.conflicts.isEmpty());
    EXPECT_EQ(next.toServer + next.fromServer, 0) << qPrintable(next.summary());
    EXPECT_EQ(serverCards().size(), 1);
}

TEST_F(CardDavFixture, ACardChangedThereBetweenListingAndWriteIsAConflictNotAnOverwrite)
{
    const qint64 anna =
        store->addContact("Tester", person("Anna Jansen", "[+31] 30 482 8138", "Utrecht"));
    ASSERT_TRUE(sync().ok);
    const QString card = serverCardWith("Anna Jansen");
    const QString uid = readSyncedCards(*store).first().uid;
    store->setValue(anna, FieldId::City, "Amersfoort", "Tester");

    // The other device writes just before this sync's PUT reaches the server.
    SteppingTransport racing(
        "PUT", 1, [&] { putOnServer(card, foreignCard(uid, "Anna Jansen", "+31 6 1234 5678")); });
    const SyncReport report = syncThrough(racing);
    ASSERT_TRUE(report.ok) << qPrintable(report.error);
    EXPECT_EQ(report.conflicts.size(), 1);
    EXPECT_EQ(store->value(anna, FieldId::Mobile), "[+31] 6 1234 5678");
    EXPECT_NE(contactNamed("Anna Jansen (conflict copy)"), 0);
    EXPECT_FALSE(serverCards().value(card).contains("Amersfoort"));
    // Every write was conditional.
    for (const QByteArray& request : racing.sent) {
        if (request.startsWith("PUT") || request.startsWith("DELETE")) {
            EXPECT_TRUE(request.contains("If-Match:\"") || request.contains("If-None-Match:*"))
                << request.constData();
        }
    }
}

TEST_F(CardDavFixture, AStaleSyncTokenFallsBackToAFullSync)
{
    const qint64 anna =
        store->addContact("Tester", person("Anna Jansen", "[+31] 30 482 8138", "Utrecht"));
    store->addContact("Tester", person("Brian Moss", "[+44] 113 496 0000", "Leeds"));
    ASSERT_TRUE(sync().ok);
    deleteOnServer(serverCardWith("Brian Moss"));
    putOnServer("carla.vcf", foreignCard("carla-1", "Carla Rossi", "+39 06 6988 1234"));
    CardDavLink link = *readCardDavLink(*store);
    link.syncToken = QStringLiteral("http://radicale.org/ns/sync/0000000000000000");
    writeCardDavLink(*store, link);

    SteppingTransport watching("-", 0, [] {});
    const SyncReport report = syncThrough(watching);
    ASSERT_TRUE(report.ok) << qPrintable(report.error);
    EXPECT_EQ(report.fromServer, 1);
    EXPECT_EQ(report.deletedHere, 1);
    EXPECT_EQ(store->contactCount(), 2);
    EXPECT_TRUE(store->contains(anna));
    EXPECT_NE(contactNamed("Carla Rossi"), 0);
    // It asked with the token, was refused, and listed the whole address book.
    ASSERT_GE(watching.sent.size(), 3);
    EXPECT_TRUE(watching.sent[0].startsWith("REPORT"));
    EXPECT_TRUE(watching.sent[1].startsWith("PROPFIND"));
    EXPECT_NE(readCardDavLink(*store)->syncToken, link.syncToken);
}

TEST_F(CardDavFixture, ATokenRefusedWithAnyErrorGetsOneFullListing)
{
    store->addContact("Tester", person("Anna Jansen", "[+31] 30 482 8138", "Utrecht"));
    ASSERT_TRUE(sync().ok);
    for (const int status : {500, 409, 403, 400}) {
        SCOPED_TRACE(status);
        const QString name = QStringLiteral("Carla Rossi %1").arg(status);
        putOnServer(QStringLiteral("carla-%1.vcf").arg(status),
                    foreignCard(QStringLiteral("carla-%1").arg(status), name, "+39 06 6988 1234"));
        const QString token = readCardDavLink(*store)->syncToken;

        int tokenRequests = 0;
        RefusingTransport refusing(
            [&](const QByteArray& method, const QByteArray& body, const DavHeaders&) {
                if (!isSyncCollection(method, body))
                    return 0;
                ++tokenRequests;
                return status;
            });
        const SyncReport report = syncThrough(refusing);
        ASSERT_TRUE(report.ok) << qPrintable(report.error);
        EXPECT_EQ(report.fromServer, 1);
        EXPECT_NE(contactNamed(name), 0);
        EXPECT_EQ(tokenRequests, 1);
        EXPECT_TRUE(refusing.sent.contains("PROPFIND"));
        EXPECT_NE(readCardDavLink(*store)->syncToken, token);
    }
}

TEST_F(CardDavFixture, ARefusedTokenWhoseFullListingFailsKeepsTheTokenAndChangesNothing)
{
    store->addContact("Tester", person("Anna Jansen", "[+31] 30 482 8138", "Utrecht"));
    ASSERT_TRUE(sync().ok);
    putOnServer("carla.vcf", foreignCard("carla-1", "Carla Rossi", "+39 06 6988 1234"));
    const QString before = databaseDump();
    const QString token = readCardDavLink(*store)->syncToken;

    RefusingTransport refusing(
        [](const QByteArray& method, const QByteArray& body, const DavHeaders& headers) {
            const bool listing = method == "PROPFIND" && headers.contains({"Depth", "1"});
            return isSyncCollection(method, body) || listing ? 500 : 0;
        });
    const SyncReport report = syncThrough(refusing);
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(report.error.contains("HTTP 500")) << qPrintable(report.error);
    EXPECT_TRUE(report.error.contains("Nothing was changed in this database."));
    EXPECT_EQ(databaseDump(), before);
    EXPECT_EQ(readCardDavLink(*store)->syncToken, token);

    // The server that knows its token again answers with the change.
    const SyncReport retry = sync();
    ASSERT_TRUE(retry.ok) << qPrintable(retry.error);
    EXPECT_EQ(retry.fromServer, 1);
    EXPECT_NE(contactNamed("Carla Rossi"), 0);
}

TEST_F(CardDavFixture, AServerGoneMidSyncChangesNothingHereAndTheRetryMakesNoDuplicate)
{
    store->addContact("Tester", person("Anna Jansen", "[+31] 30 482 8138", "Utrecht"));
    ASSERT_TRUE(sync().ok);
    putOnServer("carla.vcf", foreignCard("carla-1", "Carla Rossi", "+39 06 6988 1234"));
    for (const char* name : {"Brian Moss", "Dora Klein", "Emil Berg"})
        store->addContact("Tester", person(name, "[+44] 113 496 0000", "Leeds"));
    const QString before = databaseDump();

    // The server ends when the first new card has reached it, before its answer is read.
    SteppingTransport failing("PUT", 2, [&] { server.stop(); });
    const SyncReport report = syncThrough(failing);
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(report.error.contains("cannot be reached")) << qPrintable(report.error);
    // The UIDs of Brian's card, which made it, and of Dora's, which may have, are kept.
    EXPECT_TRUE(report.error.contains("Nothing was changed in this database but the UIDs of 2 "
                                      "new contacts"))
        << qPrintable(report.error);
    EXPECT_EQ(databaseDump(), before);

    ASSERT_TRUE(server.start()) << qPrintable(server.error());
    EXPECT_EQ(serverCards().size(), 3); // Anna, Carla, and the card that made it
    const SyncReport retry = sync();
    ASSERT_TRUE(retry.ok) << qPrintable(retry.error);
    EXPECT_TRUE(retry.conflicts.isEmpty()) << qPrintable(retry.summary());
    EXPECT_EQ(serverCards().size(), 5);
    EXPECT_EQ(store->contactCount(), 5);
    EXPECT_EQ(contactNamed("Brian Moss (conflict copy)"), 0);
}

TEST_F(CardDavFixture, AWrongPasswordSaysSoAndChangesNothing)
{
    store->addContact("Tester", person("Anna Jansen", "[+31] 30 482 8138", "Utrecht"));
    putOnServer("carla.vcf", foreignCard("carla-1", "Carla Rossi", "+39 06 6988 1234"));
    DavTransport wrong(RadicalePeer::user(), QStringLiteral("not the password"), 5000);
    const QString before = databaseDump();
    const SyncReport report = syncThrough(wrong);
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(report.error.contains("refused the user name or password"))
        << qPrintable(report.error);
    EXPECT_FALSE(report.error.contains("not the password"));
    EXPECT_EQ(databaseDump(), before);
    EXPECT_EQ(serverCards().size(), 1);
}

TEST_F(CardDavFixture, ImportedCardsComeBackFromTheServerAsTheyWent)
{
    // Exports of real address books, with photos, labels, several e-mails and legacy charsets.
    for (const QString& file : QDir(QStringLiteral(CONTACTBOOK_VCARD_FIXTURES))
                                   .entryList({QStringLiteral("*.vcf")}, QDir::Files)) {
        const ImportResult imported =
            importVCardFile(*store, QStringLiteral(CONTACTBOOK_VCARD_FIXTURES "/") + file,
                            QStringLiteral("Tester"));
        ASSERT_GT(imported.imported, 0) << qPrintable(file);
    }
    const qint64 contacts = store->contactCount();
    ASSERT_TRUE(sync().ok);
    EXPECT_EQ(serverCards().size(), contacts);

    // Every card read again as Radicale now writes it: nothing differs.
    store->connection().execute(
        "UPDATE carddav_card SET etag = ''; UPDATE carddav_link SET sync_token = ''");
    const SyncReport again = sync();
    ASSERT_TRUE(again.ok) << qPrintable(again.error);
    EXPECT_EQ(again.fromServer + again.toServer + again.deletedHere + again.deletedOnServer, 0)
        << qPrintable(again.summary());
    EXPECT_EQ(store->contactCount(), contacts);
    // The kept properties (photos among them) are on the server too.
    bool photo = false;
    for (const QByteArray& card : serverCards())
        photo = photo || card.contains("PHOTO");
    EXPECT_TRUE(photo);
}

TEST_F(CardDavFixture, AnotherClientsCardGoesBackAsItCameWithTheChangeAndARevision)
{
    QFile file(QStringLiteral(CONTACTBOOK_VCARD_FIXTURES "/two_of_a_kind_40.vcf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    putOnServer("zoe.vcf", file.readAll());
    ASSERT_TRUE(sync().ok);
    const qint64 zoe = contactNamed("Zoe Quist");
    ASSERT_NE(zoe, 0);
    EXPECT_EQ(store->value(zoe, 21), "zoe.quist@work.example");
    EXPECT_EQ(store->phone(zoe, FieldId::Mobile).number, "6-9999-0000");

    store->setValue(zoe, FieldId::City, "Leiden", "Tester");
    const qint64 made =
        store->addContact("Tester", person("Anna Jansen", "[+31] 30 482 8138", "Utrecht"));
    const SyncReport report = sync();
    ASSERT_TRUE(report.ok) << qPrintable(report.error);
    EXPECT_EQ(report.toServer, 2);
    const QByteArray card = serverCards().value("zoe.vcf");
    ASSERT_TRUE(card.contains("Leiden")) << card.constData();
    // The other client's primary e-mail and phone stay its first ones.
    EXPECT_LT(card.indexOf("zoe.quist@work.example"), card.indexOf("anna.q@home.example"))
        << card.constData();
    EXPECT_LT(card.indexOf("9999"), card.indexOf("1111")) << card.constData();
    EXPECT_LT(card.indexOf("30 999 0000"), card.indexOf("30 111 0000")) << card.constData();
    // A 4.0 card stays 4.0, with 4.0's parameters and properties, and carries the edit's
    // REV.
    const QByteArray rev = "REV:" + store->value(zoe, FieldId::EditDate).remove(u'-').toUtf8();
    for (const QByteArray& line :
         {QByteArray("VERSION:4.0"), QByteArray("PREF=1"), QByteArray("KIND:individual"),
          QByteArray("GENDER:F"), QByteArray("VALUE=uri"), QByteArray("tel:+31-20-555-0000"),
          QByteArray("X-PHONE-APP-TAG;X-SOURCE=phone:kept as it came"),
          // The values left as they came keep the other client's spelling.
          QByteArray(":+31-6-9999-0000"), QByteArray(":+31-6-1111-0000"),
          QByteArray("BDAY:1996-04-15"), rev})
        EXPECT_TRUE(card.contains(line)) << line.constData() << "\n" << card.constData();
    EXPECT_FALSE(card.contains("TYPE=pref")) << card.constData();

    // A card made here is 3.0, with a REV too.
    const QByteArray anna = serverCards().value(serverCardWith("Anna Jansen"));
    EXPECT_TRUE(anna.contains("VERSION:3.0")) << anna.constData();
    EXPECT_TRUE(anna.contains("REV:" + store->value(made, FieldId::EditDate).remove(u'-').toUtf8()))
        << anna.constData();
}

TEST_F(CardDavFixture, AContactWrittenHereDuringTheSyncIsNeverOverwritten)
{
    const qint64 anna =
        store->addContact("Tester", person("Anna Jansen", "[+31] 30 482 8138", "Utrecht"));
    const qint64 brian =
        store->addContact("Tester", person("Brian Moss", "[+44] 113 496 0000", "Leeds"));
    ASSERT_TRUE(sync().ok);
    const QString uid = readSyncedCards(*store).first().uid;
    putOnServer(serverCardWith("Anna Jansen"), foreignCard(uid, "Anna Jansen", "+31 6 1234 5678"));
    store->setValue(brian, FieldId::City, "York", "Tester");

    // A client writes Anna's city while the sync sends Brian's change.
    SteppingTransport racing("PUT", 1,
                             [&] { store->setValue(anna, FieldId::City, "Delft", "Client"); });
    const SyncReport report = syncThrough(racing);
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(report.error.contains("changed here while the sync ran"))
        << qPrintable(report.error);
    EXPECT_EQ(store->value(anna, FieldId::City), "Delft");

    // The next sync sees both changes to Anna: the server's version, and the client's as a copy.
    const SyncReport next = sync();
    ASSERT_TRUE(next.ok) << qPrintable(next.error);
    EXPECT_EQ(next.conflicts.size(), 1);
    const qint64 copy = contactNamed("Anna Jansen (conflict copy)");
    ASSERT_NE(copy, 0);
    EXPECT_EQ(store->value(copy, FieldId::City), "Delft");
    EXPECT_TRUE(serverCards().value(serverCardWith("Brian Moss")).contains("York"));
}

#include "tests/integration/carddav/carddav_fixture.h"

#include "contactbook/carddav/dav_multistatus.h"
#include "contactbook/store/field_catalogue.h"

#include <QDir>

void CardDavFixture::SetUp()
{
    ASSERT_TRUE(server.start()) << qPrintable(server.error());
    ASSERT_TRUE(folder.isValid());
    store = ContactStore::create(folder.path() + "/book.dbf");
    writeCardDavLink(*store, {server.url(), RadicalePeer::user(), false, 0, {}, {}});
    // The account as another device left it: a principal with one address book.
    otherDevice.send("PROPFIND", server.url("/tester/"), {}, {{"Depth", "0"}});
    const DavReply made = otherDevice.send(
        "MKCOL", server.url(bookPath),
        "<d:mkcol xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:carddav\"><d:set><d:prop>"
        "<d:resourcetype><d:collection/><c:addressbook/></d:resourcetype></d:prop></d:set>"
        "</d:mkcol>");
    ASSERT_EQ(made.status, 201) << made.body.constData();
}

SyncReport CardDavFixture::sync()
{
    return syncThrough(transport);
}

SyncReport CardDavFixture::syncThrough(DavTransport& through)
{
    return CardDavSync(*store, through, QStringLiteral("Tester")).run();
}

QMap<QString, QByteArray> CardDavFixture::serverCards()
{
    const DavReply listing =
        otherDevice.send("PROPFIND", server.url(bookPath),
                         "<d:propfind xmlns:d=\"DAV:\"><d:prop><d:getetag/></d:prop></d:propfind>",
                         {{"Depth", "1"}});
    EXPECT_EQ(listing.status, 207);
    QMap<QString, QByteArray> cards;
    for (const DavResource& resource : parseMultistatus(listing.body).resources) {
        if (!resource.href.endsWith(QLatin1String(".vcf")))
            continue;
        const DavReply card = otherDevice.send("GET", server.url(resource.href));
        EXPECT_EQ(card.status, 200);
        cards.insert(resource.href.section(u'/', -1), card.body);
    }
    return cards;
}

void CardDavFixture::putOnServer(const QString& name, const QByteArray& card)
{
    const DavReply reply = otherDevice.send("PUT", server.url(bookPath + name), card,
                                            {{"Content-Type", "text/vcard"}});
    ASSERT_TRUE(reply.status == 201 || reply.status == 204) << reply.status;
}

void CardDavFixture::deleteOnServer(const QString& name)
{
    const DavReply reply = otherDevice.send("DELETE", server.url(bookPath + name));
    ASSERT_EQ(reply.status / 100, 2);
}

QString CardDavFixture::serverCardWith(const QByteArray& needle)
{
    const QMap<QString, QByteArray> cards = serverCards();
    for (auto it = cards.begin(); it != cards.end(); ++it)
        if (it.value().contains(needle))
            return it.key();
    return {};
}

qint64 CardDavFixture::contactNamed(const QString& name)
{
    for (qint64 id : store->contactIds())
        if (store->value(id, FieldId::Contact) == name)
            return id;
    return 0;
}

QString CardDavFixture::databaseDump()
{
    QString dump;
    const char* queries[] = {
        "SELECT contact_id || '|' || field_id || '|' || value || '|' || country_code "
        "FROM contact_value ORDER BY 1",
        "SELECT id FROM contact ORDER BY id",
        "SELECT contact_id || '|' || uid || '|' || href || '|' || etag || '|' || "
        "synced_fields FROM carddav_card WHERE href <> '' ORDER BY 1",
        "SELECT address_book || '|' || sync_token FROM carddav_link"};
    for (const char* sql : queries) {
        SqliteStatement query(store->connection(), sql);
        while (query.step())
            dump += query.text(0) + u'\n';
    }
    return dump;
}

QByteArray foreignCard(const QString& uid, const QString& name, const QString& phone)
{
    // Lower-case names, LF line ends, a folded line and a property contactbook has no field
    // for: what another client may write.
    return QStringLiteral("BEGIN:VCARD\nVERSION:3.0\nuid:%1\nfn:%2\nn:%2;;;;\n"
                          "TEL;TYPE=cell:%3\nX-PHONETIC-FIRST-NAME:Some\n  thing\nEND:VCARD\n")
        .arg(uid, name, phone)
        .toUtf8();
}

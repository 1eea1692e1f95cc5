// The sync against a CardDAV server gone wrong (the tests' own, on 127.0.0.1): endless and
// trickled answers end with a clear message, nothing outside the address book is taken or
// asked for, no server value breaks a header, and a refused write changes nothing here.
#include "contactbook/carddav/carddav_link.h"
#include "contactbook/carddav/carddav_sync.h"
#include "contactbook/carddav/dav_transport.h"
#include "contactbook/store/contact_store.h"
#include "contactbook/store/field_catalogue.h"
#include "tests/support/script_server.h"

#include <gtest/gtest.h>
#include <memory>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

class HostileServer : public ::testing::Test {
protected:
    // Starts the server misbehaving as `scenario` says and links a new database to its
    // address book (or to the server alone, for a discovery).
    void start(const QString& scenario, bool discovered = true)
    {
        ASSERT_TRUE(folder.isValid());
        server = std::make_unique<ScriptServer>(
            QStringLiteral(TRESSALINE_TEST_PYTHON), QStringLiteral(HOSTILE_CARDDAV_SERVER),
            QStringList{scenario, folder.filePath(QStringLiteral("requests.log"))});
        ASSERT_TRUE(server->started()) << qPrintable(server->error());
        store = ContactStore::create(folder.filePath(QStringLiteral("book.dbf")));
        const QUrl url(QStringLiteral("http://%1/").arg(server->address()));
        const QString book =
            discovered ? url.resolved(QUrl(QStringLiteral("/book/"))).toString() : QString();
        writeCardDavLink(*store, {url, QStringLiteral("tester"), false, 0, book, {}});
    }

    SyncReport sync(DavTransport& transport)
    {
        return CardDavSync(*store, transport, QStringLiteral("Tester")).run();
    }

    // What reached the server: "METHOD PATH" lines, each with its header lines.
    QStringList requests()
    {
        QFile log(folder.filePath(QStringLiteral("requests.log")));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QStringList paths()
    {
        QStringList result;
        for (const QString& line : requests())
            if (!line.startsWith(u' '))
                result.append(line.section(u' ', 1));
        return result;
    }

    // Everything the database holds that a sync may write.
    QString dump()
    {
        QString text;
        for (const char* sql :
             {"SELECT id || '|' || ifnull(uid, 'none') FROM contact ORDER BY id",
              "SELECT contact_id || '|' || field_id || '|' || value FROM contact_value ORDER BY 1",
              "SELECT contact_id || '|' || uid || '|' || href || '|' || etag FROM carddav_card "
              "ORDER BY 1",
              "SELECT address_book || '|' || sync_token FROM carddav_link"}) {
            SqliteStatement query(store->connection(), sql);
            while (query.step())
                text += query.text(0) + u'\n';
        }
        return text;
    }

    QStringList contactNames()
    {
        QStringList names;
        for (qint64 id : store->contactIds())
            names.append(store->value(id, FieldId::Contact));
        names.sort();
        return names;
    }

    QTemporaryDir folder;
    std::unique_ptr<ScriptServer> server;
    std::unique_ptr<ContactStore> store;
};

TEST_F(HostileServer, AnEndlessAnswerEndsAtItsBoundAndATrickledOneAtItsDeadline)
{
    // The endless answer meets its size bound long before the default deadline, however
    // slow the machine; the trickled one meets a deadline set short for the test.
    const struct {
        const char* scenario;
        int deadlineMs;
        const char* says;
    } cases[] = {{"endless", 300000, "passed 64 MiB"},
                 {"trickle", 3000, "did not end within 3 seconds"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        start(QLatin1String(c.scenario));
        store->addContact(QStringLiteral("Tester"), {{FieldId::Contact, QStringLiteral("Ann")}});
        const QString before = dump();
        DavTransport transport(QStringLiteral("tester"), QStringLiteral("secret"), 30000,
                               c.deadlineMs);
        const SyncReport report = sync(transport);
        EXPECT_FALSE(report.ok);
        EXPECT_TRUE(report.error.contains(QLatin1String(c.says))) << qPrintable(report.error);
        EXPECT_TRUE(report.error.contains(QStringLiteral("Nothing was changed in this database.")));
        EXPECT_EQ(dump(), before);
        if (qstrcmp(c.scenario, "endless") == 0) {
            // The cut must hold the server back, not only drop what piled up: a transport
            // that reads on unthrottled takes gigabytes before it looks.
            qint64 sent = -1;
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    for (const QString& line : requests())
                        if (line.startsWith(QLatin1String("  Sent-Bytes: ")))
                            sent = line.section(u' ', -1).toLongLong();
                    return sent >= 0;
                },
                60000));
            EXPECT_LT(sent, DavTransport::maxAnswerBytes + 32LL * 1024 * 1024);
        }
        server.reset();
        store.reset();
        QFile::remove(folder.filePath(QStringLiteral("book.dbf")));
    }
}

TEST_F(HostileServer, HrefsOutsideTheAddressBookAreIgnoredAndNeverAskedFor)
{
    start(QStringLiteral("outside"));
    DavTransport transport(QStringLiteral("tester"), QStringLiteral("secret"), 10000);
    const SyncReport first = sync(transport);
    ASSERT_TRUE(first.ok) << qPrintable(first.error);
    EXPECT_EQ(contactNames(), QStringList{QStringLiteral("Inside One")});
    for (const char* href :
         {"/outside/ab/../../other.vcf", "http://evil.example/evil/x.vcf", "/outside/ab/c2.vcf",
          "/book/%2e%2e/up.vcf", "/book/..%2fsibling/s.vcf"})
        EXPECT_TRUE(first.summary().contains(QStringLiteral("The server named %1, which is not "
                                                            "in the address book")
                                                 .arg(QLatin1String(href))))
            << href << "\n"
            << qPrintable(first.summary());

    // Deleting everything here deletes the one card there that is the address book's.
    for (qint64 id : store->contactIds())
        store->removeContact(id);
    const SyncReport second = sync(transport);
    ASSERT_TRUE(second.ok) << qPrintable(second.error);
    EXPECT_EQ(second.deletedOnServer, 1);
    EXPECT_TRUE(paths().contains(QStringLiteral("/book/c1.vcf")));
    for (const QString& path : paths())
        EXPECT_TRUE(path.startsWith(QStringLiteral("/book/")) && !path.contains(u'%'))
            << qPrintable(path);
}

TEST_F(HostileServer, ADiscoveryNamingAnotherServerGoesNoFurther)
{
    start(QStringLiteral("elsewhere"), false);
    DavTransport transport(QStringLiteral("tester"), QStringLiteral("secret"), 10000);
    const SyncReport report = sync(transport);
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(report.error.contains(
        QStringLiteral("the server named http://evil.example/principal/, which is not on")))
        << qPrintable(report.error);
    EXPECT_EQ(paths(), QStringList{QStringLiteral("/.well-known/carddav")});
}

TEST_F(HostileServer, AnEtagHoldingALineEndNeverReachesAHeader)
{
    start(QStringLiteral("etag"));
    DavTransport transport(QStringLiteral("tester"), QStringLiteral("secret"), 10000);
    const SyncReport first = sync(transport);
    ASSERT_TRUE(first.ok) << qPrintable(first.error);
    EXPECT_EQ(contactNames(), QStringList{QStringLiteral("Plain Etag")});
    EXPECT_TRUE(first.summary().contains(
        QStringLiteral("The server gave the card /book/c1.vcf an ETag that is none")))
        << qPrintable(first.summary());

    // A change here goes there with the card's own ETag, and with no header of the server's.
    store->setValue(store->contactIds().first(), FieldId::City, QStringLiteral("Leeds"),
                    QStringLiteral("Tester"));
    const SyncReport second = sync(transport);
    ASSERT_TRUE(second.ok) << qPrintable(second.error);
    EXPECT_EQ(second.toServer, 1);
    EXPECT_TRUE(requests().contains(QStringLiteral("  If-Match: \"fine\"")));

    // Whoever hands the transport a line end: the request is not sent.
    const qsizetype sent = requests().size();
    const DavReply refused =
        transport.send("PUT", QUrl(QStringLiteral("http://%1/book/c2.vcf").arg(server->address())),
                       "card", {{"If-Match", "\"a\r\nX-Injected: yes\""}});
    EXPECT_TRUE(refused.refused);
    EXPECT_TRUE(refused.failure.contains(QStringLiteral("If-Match")))
        << qPrintable(refused.failure);
    EXPECT_EQ(requests().size(), sent);
    for (const QString& line : requests())
        EXPECT_FALSE(line.contains(QStringLiteral("X-Injected"))) << qPrintable(line);
}

TEST_F(HostileServer, AWriteTheServerRefusesChangesNothingHere)
{
    for (const char* scenario : {"put-500", "put-412"}) {
        SCOPED_TRACE(scenario);
        start(QLatin1String(scenario));
        // Contacts without a UID yet, as they are before their first export or sync.
        for (const char* name : {"Ann", "Bob", "Cid", "Dee", "Eve"})
            store->addContact(QStringLiteral("Tester"), {{FieldId::Contact, QLatin1String(name)}});
        const QString before = dump();
        ASSERT_TRUE(before.contains(QStringLiteral("|none\n")));
        DavTransport transport(QStringLiteral("tester"), QStringLiteral("secret"), 10000);
        const SyncReport report = sync(transport);
        EXPECT_FALSE(report.ok);
        EXPECT_TRUE(report.error.endsWith(QStringLiteral("Nothing was changed in this database.")))
            << qPrintable(report.error);
        EXPECT_EQ(dump(), before);
        EXPECT_TRUE(requests().join(u'\n').contains(QStringLiteral("\nPUT /book/")));
        server.reset();
        store.reset();
        QFile::remove(folder.filePath(QStringLiteral("book.dbf")));
        QFile::remove(folder.filePath(QStringLiteral("requests.log")));
    }
}

} // namespace

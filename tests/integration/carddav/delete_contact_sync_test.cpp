// A contact deleted with contactbook's Delete Contact command leaves a real Radicale address
// book at the next "Sync Now"; the other cards stay.
#include "carddav_link.h"
#include "contact_book.h"
#include "dav_multistatus.h"
#include "demo_generator.h"
#include "main_window.h"
#include "next_message_box.h"
#include "radicale_peer.h"
#include "secret_store.h"
#include "session_bus_peer.h"
#include "sync_commands.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

class DeleteContactSync : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        qputenv("XDG_CONFIG_HOME", (folder.path() + "/config").toUtf8());
        ASSERT_TRUE(bus.started()) << qPrintable(bus.error());
        ASSERT_TRUE(server.start()) << qPrintable(server.error());
        makeDemoDatabase(database, 5);
        book.open(database);
        writeCardDavLink(book.store(), {server.url(), RadicalePeer::user(), false, 0, {}, {}});
        writeSecretFile(
            secretFilePath(),
            cardDavSecretKey(server.url().toString(QUrl::FullyEncoded), RadicalePeer::user()),
            RadicalePeer::password());
        window.show();
    }

    // The UIDs of the address book's cards, as another device reads them.
    QStringList serverUids()
    {
        const std::optional<CardDavLink> link = readCardDavLink(book.store());
        EXPECT_TRUE(link && !link->addressBook.isEmpty());
        if (!link)
            return {};
        DavTransport device(RadicalePeer::user(), RadicalePeer::password());
        const QUrl addressBook = server.url().resolved(QUrl(link->addressBook));
        const DavReply listing =
            device.send("PROPFIND", addressBook,
                        "<d:propfind xmlns:d=\"DAV:\"><d:prop><d:getetag/></d:prop></d:propfind>",
                        {{"Depth", "1"}});
        EXPECT_EQ(listing.status, 207);
        QStringList uids;
        for (const DavResource& resource : parseMultistatus(listing.body).resources) {
            if (!resource.href.endsWith(QLatin1String(".vcf")))
                continue;
            const DavReply card = device.send("GET", server.url().resolved(QUrl(resource.href)));
            EXPECT_EQ(card.status, 200);
            for (const QByteArray& line : card.body.split('\n'))
                if (line.startsWith("UID:"))
                    uids.append(QString::fromUtf8(line.mid(4).trimmed()));
        }
        uids.sort();
        return uids;
    }

    QTemporaryDir folder;
    SessionBusPeer bus;
    RadicalePeer server;
    QString database = folder.path() + "/demo.dbf";
    ContactBook book;
    MainWindow window{book, {}};
};

} // namespace

TEST_F(DeleteContactSync, AContactDeletedWithTheCommandIsGoneFromTheServerAfterSyncNow)
{
    const SyncReport first = window.syncCommands()->syncNow();
    ASSERT_TRUE(first.ok) << qPrintable(first.error);
    ASSERT_EQ(first.toServer, 5);
    QStringList uids;
    for (qint64 id : book.store().contactIds())
        uids.append(book.store().uid(id));
    uids.sort();
    ASSERT_EQ(serverUids(), uids);

    book.goToRow(3);
    const QString doomed = book.store().uid(book.currentId());
    QString consequence;
    whenBoxShows([&](QMessageBox* box) {
        consequence = box->informativeText();
        box->button(QMessageBox::Yes)->click();
    });
    window.deleteContact();
    EXPECT_TRUE(consequence.contains("The next sync deletes it from the address book too."))
        << qPrintable(consequence);
    ASSERT_EQ(book.rowCount(), 4);

    const SyncReport second = window.syncCommands()->syncNow();
    ASSERT_TRUE(second.ok) << qPrintable(second.error);
    EXPECT_EQ(second.deletedOnServer, 1);
    EXPECT_EQ(second.toServer, 0);
    EXPECT_EQ(second.fromServer, 0);
    uids.removeOne(doomed);
    EXPECT_EQ(serverUids(), uids);
    EXPECT_EQ(book.rowCount(), 4);

    // Nothing is left to do: the deletion is not taken there again, nor brought back.
    const SyncReport third = window.syncCommands()->syncNow();
    ASSERT_TRUE(third.ok) << qPrintable(third.error);
    EXPECT_EQ(third.deletedOnServer + third.toServer + third.fromServer, 0);
    EXPECT_EQ(book.rowCount(), 4);
}

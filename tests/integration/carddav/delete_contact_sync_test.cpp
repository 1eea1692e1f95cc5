// A contact deleted with contactbook's Delete Contact command leaves a real Radicale address
// book at the next "Sync Now"; the other cards stay.
#include "contactbook/carddav/dav_multistatus.h"
#include "contactbook/windows/sync_commands.h"
#include "tests/integration/carddav/sync_window_fixture.h"
#include "tests/support/recording_book_prompter.h"

#include <gtest/gtest.h>
#include <QTest>

namespace {

class DeleteContactSync : public SyncWindowFixture {
protected:
    void SetUp() override
    {
        SyncWindowFixture::SetUp();
        if (!HasFatalFailure())
            linkTo(server.url());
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
};

} // namespace

TEST_F(DeleteContactSync, AContactDeletedWithTheCommandIsGoneFromTheServerAfterSyncNow)
{
    const SyncReport first = window.syncCommands()->syncNow();
    ASSERT_TRUE(first.ok) << qPrintable(first.error);
    ASSERT_EQ(first.toServer, 4);
    QStringList uids;
    for (qint64 id : book.store().contactIds())
        uids.append(book.store().uid(id));
    uids.sort();
    ASSERT_EQ(serverUids(), uids);

    book.goToRow(3);
    const QString doomed = book.store().uid(book.currentId());
    RecordingBookPrompter prompter;
    prompter.answers = {true};
    window.deleteContact();
    ASSERT_EQ(prompter.questions.size(), 1);
    const QString consequence = prompter.questions.first().text;
    EXPECT_TRUE(consequence.contains("The next sync deletes it from the address book too."))
        << qPrintable(consequence);
    ASSERT_EQ(book.rowCount(), 3);

    const SyncReport second = window.syncCommands()->syncNow();
    ASSERT_TRUE(second.ok) << qPrintable(second.error);
    EXPECT_EQ(second.deletedOnServer, 1);
    EXPECT_EQ(second.toServer, 0);
    EXPECT_EQ(second.fromServer, 0);
    uids.removeOne(doomed);
    EXPECT_EQ(serverUids(), uids);
    EXPECT_EQ(book.rowCount(), 3);

    // Nothing is left to do: the deletion is not taken there again, nor brought back.
    const SyncReport third = window.syncCommands()->syncNow();
    ASSERT_TRUE(third.ok) << qPrintable(third.error);
    EXPECT_EQ(third.deletedOnServer + third.toServer + third.fromServer, 0);
    EXPECT_EQ(book.rowCount(), 3);
}

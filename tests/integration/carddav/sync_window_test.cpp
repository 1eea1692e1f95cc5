// contactbook's window links its database to a real Radicale address book through its
// dialog and syncs it with "Sync Now", on a private session bus without a secret store.
#include "contactbook/windows/carddav_link_dialog.h"
#include "contactbook/windows/contact_list.h"
#include "contactbook/windows/sync_commands.h"
#include "tests/integration/carddav/sync_window_fixture.h"
#include "tests/support/recording_book_prompter.h"
#include "tests/support/when_shown.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTcpServer>
#include <QTest>
#include <sys/stat.h>

namespace {

// Fills the dialog's fields by their object names. These must match the names the dialog gives
// them, since findChild() returns null for an unknown name and the result is used at once.
void fill(CardDavLinkDialog* dialog, const QString& server, const QString& password)
{
    dialog->findChild<QLineEdit*>("server")->setText(server);
    dialog->findChild<QLineEdit*>("user")->setText(RadicalePeer::user());
    dialog->findChild<QLineEdit*>("password")->setText(password);
    dialog->findChild<QSpinBox*>("interval")->setValue(30);
}

class SyncWindow : public SyncWindowFixture {};

} // namespace

TEST_F(SyncWindow, TheDialogRefusesPlainHttpThenLinksWithTheUsersAgreementAndSyncNowSyncs)
{
    RecordingBookPrompter prompter;
    // One answer for the one question expected below: whether the password may go to a file.
    prompter.answers = {true};
    QString problemShown;
    // The steps are registered before linkAddressBook(), because the dialog they act on appears
    // during that call.
    whenShown<CardDavLinkDialog>([&](CardDavLinkDialog* dialog) {
        // Plain http to another host is refused in the dialog, which stays open.
        fill(dialog, "http://dav.example.org/", RadicalePeer::password());
        dialog->accept();
        // The text is copied while the dialog is open, as it is checked only after
        // linkAddressBook() has returned.
        problemShown = dialog->findChild<QLabel*>("problem")->text();
        EXPECT_TRUE(dialog->isVisible());
        fill(dialog, server.url().toString(), RadicalePeer::password());
        dialog->accept();
    });
    window.syncCommands()->linkAddressBook();

    EXPECT_TRUE(problemShown.contains("plain http")) << qPrintable(problemShown);
    // accept() ran twice but only one question came up, so the refused address did not lead to
    // one.
    ASSERT_EQ(prompter.questions.size(), 1);
    EXPECT_TRUE(prompter.questions.first().text.contains("No secret store runs"))
        << qPrintable(prompter.questions.first().text);
    const std::optional<CardDavLink> link = readCardDavLink(book.store());
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->intervalMinutes, 30);
    EXPECT_TRUE(window.syncCommands()->timer().isActive());
    // QTimer counts in milliseconds: 30 minutes are 30 * 60'000 = 1'800'000.
    EXPECT_EQ(window.syncCommands()->timer().interval(), 30 * 60'000);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(secretFilePath()).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // A card from another device arrives with "Sync Now" and shows in the list.
    DavTransport device(RadicalePeer::user(), RadicalePeer::password());
    device.send("PROPFIND", server.url("/tester/"), {}, {{"Depth", "0"}});
    // The body makes the new collection an address book; a plain MKCOL would make an ordinary
    // collection.
    device.send("MKCOL", server.url("/tester/book/"),
                "<d:mkcol xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:carddav\"><d:set>"
                "<d:prop><d:resourcetype><d:collection/><c:addressbook/></d:resourcetype>"
                "</d:prop></d:set></d:mkcol>");
    // Status 201 says that the card was newly created, so the sync below has exactly this card to
    // fetch.
    ASSERT_EQ(device
                  .send("PUT", server.url("/tester/book/new.vcf"),
                        "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:new-1\r\nFN:Nora Quist\r\n"
                        "N:Quist;Nora;;;\r\nEND:VCARD\r\n",
                        {{"Content-Type", "text/vcard"}})
                  .status,
              201);
    const int before = book.rowCount();
    // The address typed into the dialog was the server's root, not /tester/book/, so the sync has
    // to find the address book from there.
    const SyncReport report = window.syncCommands()->syncNow();
    ASSERT_TRUE(report.ok) << qPrintable(report.error);
    EXPECT_EQ(book.rowCount(), before + 1);
    EXPECT_TRUE(window.statusBar()->currentMessage().startsWith("Sync finished: 1 from the server"))
        << qPrintable(window.statusBar()->currentMessage());
}

TEST_F(SyncWindow, AFailedSyncSaysWhyInAMessageBoxWhenAskedForElseInTheStatusBar)
{
    linkTo(server.url());
    // The link is left in place and only the server goes away, so the sync fails on the connection
    // and not for want of settings.
    server.stop();
    const int before = book.rowCount();
    RecordingBookPrompter prompter;

    // A timed sync that fails says so in the status bar, without a box to close.
    window.syncCommands()->timer().start(1);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window.statusBar()->currentMessage().startsWith("Sync failed:"); }, 30000));
    // Stopped so that no further timed sync gets in the way of the one asked for below.
    window.syncCommands()->timer().stop();
    EXPECT_TRUE(window.statusBar()->currentMessage().startsWith("Sync failed:"))
        << qPrintable(window.statusBar()->currentMessage());
    // Checked before syncNow(), which adds a notice of its own for the same failure.
    EXPECT_TRUE(prompter.notices.isEmpty());

    const SyncReport report = window.syncCommands()->syncNow();
    EXPECT_FALSE(report.ok);
    ASSERT_EQ(prompter.notices.size(), 1);
    const QString text = prompter.notices.first().text;
    EXPECT_EQ(prompter.notices.first().icon, NoticeIcon::Warning);
    EXPECT_TRUE(text.contains("cannot be reached")) << qPrintable(text);
    EXPECT_TRUE(text.contains("Nothing was changed in this database."));
    EXPECT_EQ(book.rowCount(), before);
}

TEST_F(SyncWindow, CancelEndsASyncWaitingForAServerThatDoesNotAnswer)
{
    // A server that takes the connection and never answers.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    const QUrl address(QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort()));
    // The link must name the port the silent server was given, so it is written only after
    // listen().
    linkTo(address);
    // One value of the current contact and the row count are taken before the sync, to show that a
    // cancelled sync changes neither.
    const QString before = book.store().values(book.currentId()).value(26);
    const int rows = book.rowCount();
    RecordingBookPrompter prompter;

    bool waiting = false; // the sync had reached the server when Cancel was pressed
    whenShown<QProgressDialog>([&](QProgressDialog* progress) {
        // Waiting for the connection makes Cancel come while the sync is under way and not before
        // it has reached the server. The wait runs the event loop, through which the silent
        // server, living in this same thread, notices the connection.
        waiting = QTest::qWaitFor([&] { return silent.hasPendingConnections(); }, 30000);
        // The button is looked up by type alone, as the progress dialog's push button is its
        // Cancel button.
        progress->findChild<QPushButton*>()->click();
    });
    const SyncReport report = window.syncCommands()->syncNow();
    // If the dialog had never been shown, or no connection had come within 30 seconds, this would
    // still be false.
    EXPECT_TRUE(waiting);
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(report.error.contains("cancelled")) << qPrintable(report.error);
    EXPECT_EQ(book.rowCount(), rows);
    EXPECT_EQ(book.store().values(book.currentId()).value(26), before);
    // The user's own cancel is no failure: no warning box, and the status line says so.
    EXPECT_TRUE(prompter.notices.isEmpty());
    const QString status = window.statusBar()->currentMessage();
    EXPECT_TRUE(status.startsWith("The sync was cancelled.")) << qPrintable(status);
    // The status line of a real failure starts with "Sync failed:", as the test above expects, so
    // the two endings can be told apart.
    EXPECT_FALSE(status.contains("failed")) << qPrintable(status);
}

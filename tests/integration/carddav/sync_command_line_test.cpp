// contactbook --link-carddav and --sync as a script runs them: the password from standard
// input into a real gnome-keyring, the sync against a real Radicale.
#include "contactbook/carddav/dav_multistatus.h"
#include "contactbook/carddav/dav_transport.h"
#include "tests/integration/carddav/radicale_peer.h"
#include "tests/integration/carddav/session_bus_peer.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The result of one run. An exitCode of -1 means that the program did not start or crashed; a real
// exit code on Unix is 0 to 255, so the two cannot be confused.
struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Blocks until the program ends. The child inherits this process's environment, and with it the
// private bus address and the XDG_CONFIG_HOME set in SetUp(). Closing the write channel gives it
// an end of input, so a program reading a password cannot wait for more.
ProgramRun contactbook(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(QStringLiteral(CONTACTBOOK_EXECUTABLE), arguments);
    if (!process.waitForStarted(5000))
        return {};
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        process.kill();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

class SyncCommandLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp() makes GoogleTest skip the test body, so the tests can rely on
        // every peer running.
        ASSERT_TRUE(folder.isValid());
        // Keeps the settings of the contactbook runs inside the temporary folder, away from those
        // of the user running the tests.
        qputenv("XDG_CONFIG_HOME", (folder.path() + "/config").toUtf8());
        ASSERT_TRUE(bus.started()) << qPrintable(bus.error());
        ASSERT_TRUE(keyring.started()) << qPrintable(keyring.error());
        ASSERT_TRUE(server.start()) << qPrintable(server.error());
        const ProgramRun demo = contactbook({"--make-demo", database, "--contacts", "5"});
        ASSERT_EQ(demo.exitCode, 0) << qPrintable(demo.err);
    }

    // The cards in the address book the first sync made (the account had none).
    int serverCardCount()
    {
        // Asks the server directly with a client of its own, so the count does not depend on what
        // contactbook reports.
        DavTransport client(RadicalePeer::user(), RadicalePeer::password());
        const DavReply listing =
            client.send("PROPFIND", server.url("/tester/contacts/"), {}, {{"Depth", "1"}});
        int cards = 0;
        // A Depth 1 listing also holds the collection itself, so only names ending in .vcf count:
        // five cards give six entries and a result of 5.
        for (const DavResource& resource : parseMultistatus(listing.body).resources)
            cards += resource.href.endsWith(QLatin1String(".vcf"));
        return cards;
    }

    // The order of these members matters. They are built from top to bottom: the folder before the
    // paths made from it, and the bus before the keyring that joins it. They are destroyed in
    // reverse, so the keyring ends before its bus.
    QTemporaryDir folder;
    SessionBusPeer bus;
    KeyringPeer keyring{folder.path() + "/data", "keyring password"};
    RadicalePeer server;
    QString database = folder.path() + "/demo.dbf";
};

} // namespace

TEST_F(SyncCommandLine, LinksWithThePasswordInTheKeyringAndSyncs)
{
    const QString url = server.url().toString();
    // The password goes in as a line on standard input, not as an argument, where other processes
    // could see it.
    const ProgramRun linked = contactbook({"--link-carddav", url, "--user", "tester", database},
                                          RadicalePeer::password().toUtf8() + "\n");
    ASSERT_EQ(linked.exitCode, 0) << qPrintable(linked.err);

    // The demo has five contacts and the account no cards, so everything goes up and nothing comes
    // down.
    const ProgramRun synced = contactbook({"--sync", database});
    ASSERT_EQ(synced.exitCode, 0) << qPrintable(synced.err);
    EXPECT_TRUE(synced.out.contains("0 from the server, 5 to the server"))
        << qPrintable(synced.out);
    EXPECT_EQ(serverCardCount(), 5);
    // A second run finds the address book again and nothing to do.
    const ProgramRun again = contactbook({"--sync", database});
    EXPECT_EQ(again.exitCode, 0) << qPrintable(again.err);
    EXPECT_TRUE(again.out.contains("0 from the server, 0 to the server")) << qPrintable(again.out);

    // The password is in none of the database's files nor in what contactbook wrote.
    for (const char* suffix : {"", "-wal"}) {
        // The empty suffix is the database itself and "-wal" is SQLite's write-ahead log, where
        // recent changes can sit before they reach the main file. The log may be absent, so a file
        // that does not open is passed over.
        QFile file(database + suffix);
        if (file.open(QIODevice::ReadOnly)) {
            EXPECT_FALSE(file.readAll().contains(RadicalePeer::password().toUtf8())) << suffix;
        }
    }
    // This file must not appear when the keyring has taken the password.
    EXPECT_FALSE(QFile::exists(folder.path() + "/config/contactbook/carddav-passwords"));
    for (const ProgramRun& run : {linked, synced, again})
        EXPECT_FALSE((run.out + run.err).contains(RadicalePeer::password()));
}

// The two refusals come at different times. Plain http is refused while linking, but a wrong
// password links with exit code 0 and is noticed only when the sync logs in.
TEST_F(SyncCommandLine, RefusesPlainHttpAndAWrongPasswordWithAClearMessage)
{
    const ProgramRun plain = contactbook(
        {"--link-carddav", "http://dav.example.org/", "--user", "tester", database}, "secret\n");
    EXPECT_EQ(plain.exitCode, 1);
    EXPECT_TRUE(plain.err.contains("plain http")) << qPrintable(plain.err);

    const ProgramRun linked = contactbook(
        {"--link-carddav", server.url().toString(), "--user", "tester", database}, "wrong one\n");
    ASSERT_EQ(linked.exitCode, 0) << qPrintable(linked.err);
    const ProgramRun synced = contactbook({"--sync", database});
    EXPECT_EQ(synced.exitCode, 1);
    EXPECT_TRUE(synced.err.contains("refused the user name or password")) << qPrintable(synced.err);
    EXPECT_TRUE(synced.err.contains("Nothing was changed")) << qPrintable(synced.err);
    // The message may say that the password was refused but must not repeat it.
    EXPECT_FALSE(synced.err.contains("wrong one"));
    EXPECT_EQ(serverCardCount(), 0);
}

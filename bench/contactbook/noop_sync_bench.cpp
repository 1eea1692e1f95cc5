// A CardDAV sync with nothing to do, as a user runs it (contactbook --sync, its own process),
// against vdirsyncer syncing the same cards of the same Radicale address book with nothing
// to do (vdirsyncer sync, its own process), and against the floor: the one request such a
// sync cannot do without (the changes since the last sync token, answered by the same
// server) and one read of every row of the database. Measured in turns, in one run.
// Run it as: contactbook_noop_sync_bench [cards [runs [contactbook]]] (another contactbook
// build in place of this one, to compare).
#include "bench/contactbook/bench_cards.h"
#include "contactbook/carddav/address_book_remote.h"
#include "contactbook/store/sqlite_statement.h"
#include "tests/integration/carddav/radicale_peer.h"

#include <chrono>
#include <cstdio>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using Clock = std::chrono::steady_clock;

QByteArray contactbook = CONTACTBOOK_EXECUTABLE;
const QByteArray vdirsyncer = VDIRSYNCER_EXECUTABLE;

// A setup step; false (and what it said) when it fails.
bool setUp(const QByteArray& program, const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QString::fromLocal8Bit(program), arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        std::fprintf(stderr, "%s %s failed: %s\n", program.constData(),
                     qPrintable(arguments.join(u' ')), process.readAll().constData());
        return false;
    }
    return true;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

void writeVdirsyncerConfig(const QString& folder, const QUrl& collection)
{
    QDir(folder).mkpath(QStringLiteral("cards"));
    QFile config(folder + "/config");
    if (!config.open(QIODevice::WriteOnly))
        return;
    config.write(
        QStringLiteral("[general]\nstatus_path = \"%1/status/\"\n\n"
                       "[pair book]\na = \"cards\"\nb = \"server\"\n"
                       "collections = null\n\n"
                       "[storage cards]\ntype = \"filesystem\"\npath = \"%1/cards/\"\n"
                       "fileext = \".vcf\"\n\n"
                       "[storage server]\ntype = \"carddav\"\nurl = \"%2\"\n"
                       "username = \"%3\"\npassword = \"%4\"\n")
            .arg(folder, collection.toString(), RadicalePeer::user(), RadicalePeer::password())
            .toUtf8());
}

// The floor: the changes since the database's sync token, and every row read once. The
// file is read as it is, so that a contactbook of another schema can be measured too.
double floorSeconds(const QString& database, int& changed)
{
    const auto begin = Clock::now();
    SqliteConnection db(database);
    SqliteStatement link(db, "SELECT address_book, sync_token FROM carddav_link");
    if (!link.step())
        return -1;
    DavTransport transport(RadicalePeer::user(), RadicalePeer::password());
    AddressBookRemote remote(transport);
    remote.setAddressBook(QUrl(link.text(0)));
    const RemoteChanges changes = remote.changes(link.text(1));
    changed = int(changes.present.size() + changes.deleted.size());
    qsizetype bytes = 0;
    for (const char* sql : {"SELECT * FROM contact_value", "SELECT * FROM contact_property",
                            "SELECT * FROM carddav_card"}) {
        SqliteStatement rows(db, sql);
        while (rows.step())
            bytes += rows.text(2).size();
    }
    return bytes > 0 ? std::chrono::duration<double>(Clock::now() - begin).count() : -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int cards = arguments.size() > 1 ? arguments[1].toInt() : 5'000;
    const int runs = arguments.size() > 2 ? arguments[2].toInt() : 5;
    if (arguments.size() > 3)
        contactbook = arguments[3].toLocal8Bit();
    if (cards < 1 || runs < 1) {
        std::fprintf(stderr, "usage: contactbook_noop_sync_bench [cards [runs [contactbook]]]\n");
        return 2;
    }
    QTemporaryDir folder;
    // The password in contactbook's own file: no secret store, no session bus.
    qputenv("XDG_CONFIG_HOME", (folder.path() + "/config").toUtf8());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (folder.path() + "/no-bus").toUtf8());
    // The address book as another client left it (Radicale takes every PUT in time that
    // grows with the book, so it is written straight into its storage).
    RadicalePeer server;
    const QString book = server.storageFolder() + "/collection-root/tester/contacts";
    QDir().mkpath(book);
    writeFile(book + "/.Radicale.props", R"({"tag": "VADDRESSBOOK"})");
    for (int i = 0; i < cards; ++i)
        writeFile(book + QStringLiteral("/bench-%1.vcf").arg(i), benchCard(i));
    if (!server.start()) {
        std::fprintf(stderr, "Radicale did not start: %s\n", qPrintable(server.error()));
        return 1;
    }
    {
        // Radicale reads every card the first time it lists them, and keeps what it read.
        DavTransport warmUp(RadicalePeer::user(), RadicalePeer::password(), 3'600'000);
        const DavReply listing =
            warmUp.send("PROPFIND", server.url(QStringLiteral("/tester/contacts/")),
                        "<d:propfind xmlns:d=\"DAV:\"><d:prop><d:getetag/></d:prop></d:propfind>",
                        {{"Depth", "1"}});
        if (listing.status != 207) {
            std::fprintf(stderr, "Radicale lists the address book with HTTP %d\n", listing.status);
            return 1;
        }
    }
    const QString database = folder.filePath(QStringLiteral("book.dbf"));
    const QString other = folder.filePath(QStringLiteral("vdirsyncer"));
    writeVdirsyncerConfig(other, server.url(QStringLiteral("/tester/contacts/")));
    const QString otherConfig = other + "/config";

    // Both clients take every card of the address book in a first sync.
    const auto first = Clock::now();
    const QString empty = folder.filePath(QStringLiteral("empty.vcf"));
    writeFile(empty, {});
    if (!setUp(contactbook, {"--import", empty, database}) ||
        !setUp(contactbook,
               {"--link-carddav", server.url().toString(), "--user", RadicalePeer::user(),
                "--allow-password-file", database},
               RadicalePeer::password().toUtf8() + '\n') ||
        !setUp(contactbook, {"--sync", database}))
        return 1;
    const double firstSeconds = std::chrono::duration<double>(Clock::now() - first).count();
    if (!setUp(vdirsyncer, {"-c", otherConfig, "discover"}) ||
        !setUp(vdirsyncer, {"-c", otherConfig, "sync"}))
        return 1;
    const qsizetype taken =
        QDir(other + "/cards").entryList({QStringLiteral("*.vcf")}, QDir::Files).size();
    qint64 contacts = 0;
    {
        SqliteConnection db(database);
        SqliteStatement count(db, "SELECT count(*) FROM contact");
        contacts = count.step() ? count.integer(0) : 0;
    }
    if (taken != cards || contacts != cards) {
        std::fprintf(stderr, "vdirsyncer holds %lld cards and contactbook %lld, not %d\n",
                     qint64(taken), contacts, cards);
        return 1;
    }
    std::printf("%d cards taken by contactbook's first sync in %.1f s, and by vdirsyncer\n", cards,
                firstSeconds);

    std::vector<double> ours, oursCpu, theirs, theirsCpu, floor, start;
    for (int i = 0; i < runs; ++i) {
        // Taken in turns, all meet the same state of the machine and the server.
        const ProgramRun sync = runProgram(contactbook, {"--sync", database.toLocal8Bit()});
        const ProgramRun peer = runProgram(vdirsyncer, {"-c", otherConfig.toLocal8Bit(), "sync"});
        const ProgramRun bare = runProgram(contactbook, {"--help"});
        int changed = 0;
        const double floorRun = floorSeconds(database, changed);
        if (!sync.ok || !peer.ok || floorRun < 0 || changed != 0) {
            std::fprintf(stderr, "a sync failed or found something to do\n");
            return 1;
        }
        std::printf("run %d: contactbook %.3f s (CPU %.3f s); vdirsyncer %.3f s (CPU %.3f s); "
                    "floor %.3f s; contactbook --help %.3f s\n",
                    i + 1, sync.seconds, sync.cpuSeconds, peer.seconds, peer.cpuSeconds, floorRun,
                    bare.seconds);
        std::fflush(stdout);
        ours.push_back(sync.seconds);
        oursCpu.push_back(sync.cpuSeconds);
        theirs.push_back(peer.seconds);
        theirsCpu.push_back(peer.cpuSeconds);
        floor.push_back(floorRun);
        start.push_back(bare.seconds);
    }
    const double wall = median(ours) / median(theirs);
    const double cpu = median(oursCpu) / median(theirsCpu);
    std::printf("\nno-op sync of %d cards: contactbook %.3f s (CPU %.3f s), medians of %d\n"
                "  against vdirsyncer %.3f s (CPU %.3f s): %.2f x its time, %.2f x its CPU "
                "(target at most 1 x: %s)\n"
                "  against the floor %.3f s (the changes since the token and every row read): "
                "%.2f x; contactbook's own start (--help) %.3f s\n",
                cards, median(ours), median(oursCpu), runs, median(theirs), median(theirsCpu), wall,
                cpu, wall <= 1 && cpu <= 1 ? "met" : "missed", median(floor),
                median(ours) / median(floor), median(start));
    return 0;
}

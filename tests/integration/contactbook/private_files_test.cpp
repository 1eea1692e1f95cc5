// The real contactbook under a permissive umask: the demo it writes, the journal files
// of the database it opens and its command store are the owner's alone.
#include "tests/integration/contactbook/linked_fixture.h"
#include "tests/support/file_mode.h"

#include <QProcess>
#include <QScopeGuard>

namespace {

TEST(ContactBookFiles, ArePrivateWhateverTheUmask)
{
    const mode_t before = ::umask(0); // inherited by the programs started here
    const auto restore = qScopeGuard([&] { ::umask(before); });
    ContactBookPeer peer;
    const QString demo = peer.folder().file(QStringLiteral("share/contactbook/demo.dbf"));
    QProcess make;
    make.start(
        QStringLiteral(CONTACTBOOK_EXECUTABLE),
        {QStringLiteral("--make-demo"), demo, QStringLiteral("--contacts"), QStringLiteral("10")});
    ASSERT_TRUE(make.waitForFinished(30000)) << "the demo generator hangs";
    ASSERT_EQ(make.exitCode(), 0) << make.readAllStandardError().constData();
    ASSERT_TRUE(peer.start({demo})) << qPrintable(peer.error());
    // A write, so that the write-ahead log holds something.
    auto app = contactManager().createApplication();
    app->Views().Create(1, QStringLiteral("CV"))->SetField(25, QStringLiteral("Acme"));

    const QString config = peer.folder().file(QStringLiteral("config/contactbook"));
    for (const QString& file : {demo, demo + QStringLiteral("-wal"), demo + QStringLiteral("-shm"),
                                config + QStringLiteral("/auxcommands.sqlite"),
                                config + QStringLiteral("/auxcommands.sqlite-wal")})
        EXPECT_EQ(fileMode(file), 0600) << qPrintable(file);
    for (const QString& folder : {peer.folder().file(QStringLiteral("share")),
                                  peer.folder().file(QStringLiteral("share/contactbook")),
                                  peer.folder().file(QStringLiteral("config")), config})
        EXPECT_EQ(fileMode(folder), 0700) << qPrintable(folder);
}

} // namespace

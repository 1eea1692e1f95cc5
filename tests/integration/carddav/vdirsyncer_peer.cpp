/*
 * Drives the vdirsyncer program through a config file that pairs a local folder of cards with one
 * collection on a server. writeCard() and cards() touch only that folder, so a card written here
 * reaches the server, and a change there shows up here, only through sync(). Each command runs as
 * a process of its own and finds the shared state in the temporary folder.
 */
#include "tests/integration/carddav/vdirsyncer_peer.h"

#include <QDir>
#include <QFile>
#include <QProcess>

VdirsyncerPeer::VdirsyncerPeer(const QUrl& collection, const QString& user, const QString& password)
{
    const QString folder = m_folder.path();
    // QFile does not create folders, so this one must exist before writeCard() can put a card into
    // it.
    QDir(folder).mkpath(QStringLiteral("cards"));
    QFile config(folder + "/config");
    if (!config.open(QIODevice::WriteOnly))
        return;
    // One arg() call with all four texts replaces the markers in a single pass, so a password such
    // as "a%1" is written as it is.
    config.write(QStringLiteral("[general]\nstatus_path = \"%1/status/\"\n\n"
                                "[pair book]\na = \"cards\"\nb = \"server\"\n"
                                "collections = null\n\n"
                                "[storage cards]\ntype = \"filesystem\"\npath = \"%1/cards/\"\n"
                                "fileext = \".vcf\"\n\n"
                                "[storage server]\ntype = \"carddav\"\nurl = \"%2\"\n"
                                "username = \"%3\"\npassword = \"%4\"\n")
                     .arg(folder, collection.toString(), user, password)
                     .toUtf8());
}

bool VdirsyncerPeer::run(const QStringList& arguments)
{
    QProcess process;
    // Error output is merged in so that the message below can quote it.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(VDIRSYNCER_EXECUTABLE),
                  QStringList{QStringLiteral("-c"), m_folder.path() + "/config"} + arguments);
    // With its input closed, a prompt from the program meets the end of input and cannot wait for
    // an answer.
    process.closeWriteChannel();
    if (!process.waitForStarted(10000) || !process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished(5000);
        m_error = QStringLiteral("vdirsyncer did not finish: ") + process.errorString();
        return false;
    }
    // The exit code means something only after a normal exit, so the exit status is looked at
    // first.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_error = QStringLiteral("vdirsyncer %1 failed: %2")
                      .arg(arguments.join(u' '), QString::fromUtf8(process.readAll()));
        return false;
    }
    return true;
}

bool VdirsyncerPeer::sync()
{
    // discover has to come before sync; if it fails, sync is not run and m_error keeps the reason.
    return run({QStringLiteral("discover")}) && run({QStringLiteral("sync")});
}

void VdirsyncerPeer::writeCard(const QString& name, const QByteArray& card)
{
    QFile file(m_folder.path() + "/cards/" + name);
    if (file.open(QIODevice::WriteOnly))
        file.write(card);
}

QMap<QString, QByteArray> VdirsyncerPeer::cards() const
{
    QMap<QString, QByteArray> cards;
    const QDir folder(m_folder.path() + "/cards");
    // The filter leaves out files without the .vcf ending, and a missing or empty folder gives an
    // empty map.
    for (const QString& name : folder.entryList({QStringLiteral("*.vcf")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            cards.insert(name, file.readAll());
    }
    return cards;
}

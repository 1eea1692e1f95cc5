// The download dialog against a real pyftpdlib server over a fixture folder: the
// listing, installing with the replace question, deleting, an empty directory, and a
// server that cannot be reached.
#include "tests/gui/download/dialog_driver.h"
#include "tests/integration/download/ftp_peer.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QDir>

namespace {

// Drives a real frmDownload over CurlFtpClient by clicking its buttons, then checks the recorded
// prompts, the list boxes and the bytes on disk. Two temporary folders stand at either end, one
// served over FTP and one used as the presets folder, so an install shows as a file copied from
// the first to the second. Answers are queued before the click that asks for them, and recorded
// prompts are cleared before a later step whose prompts are compared exactly.
const QByteArray PhoneBook = "[Settings]\nName=Phone~book\nURL=http://phone.example/?\n";
const QByteArray WhitePages = "[Settings]\nName=White~pages~ca\nBase=1\n";

class DownloadFromServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The two copies of Installed.isf differ only in their last line, old here and new on the
        // server, so reading the file back tells whether it was replaced.
        presets.write(QStringLiteral("Installed.isf"), "[Settings]\nName=Installed\nold\n");
        server.write(QStringLiteral("Phone~book.isf"), PhoneBook);
        server.write(QStringLiteral("White~pages~ca.isf"), WhitePages);
        server.write(QStringLiteral("Installed.isf"), "[Settings]\nName=Installed\nnew\n");
        // This folder with a service's suffix, the upper-case suffix and the plain readme are
        // decoys: the listing expected below holds none of them.
        server.write(QStringLiteral("Folder.isf/inside.isf"), "[Settings]\n");
        server.write(QStringLiteral("UPPER.ISF"), "[Settings]\n");
        server.write(QStringLiteral("readme"), "Services for download.\n");
    }

    // The address is stored before the dialog is built, so it is there whenever the dialog reads
    // it. The caller owns the dialog; as a local declared after the peer, it is destroyed while
    // the server still runs and the fixture's members still exist.
    std::unique_ptr<frmDownload> openDialog(const QString& serverAddress)
    {
        settings.values.insert(QStringLiteral("DownloadServer"), serverAddress);
        auto dialog = std::make_unique<frmDownload>(
            presets.path(), std::make_unique<CurlFtpClient>(testTimeouts()));
        dialog->show();
        return dialog;
    }

    TempFolder presets;
    TempFolder server;
    MemorySettingsStore settings;
    ScriptedPrompter prompts;

private:
};

TEST_F(DownloadFromServer, ListsInstallsAsksOnceForTheInstalledOneAndDeletes)
{
    FtpPeer peer(fixtureServerScript(), {server.path()});
    ASSERT_TRUE(peer.started()) << qPrintable(peer.error());
    auto dialog = openDialog(peer.address());

    dialog->cmdConnect->click();
    ASSERT_TRUE(prompts.prompts.isEmpty()) << qPrintable(prompts.prompts.first().text);
    // A tilde in the file name shows as a dot: Phone~book.isf is listed as Phone.book. Sorting
    // keeps the check independent of the order the server lists in.
    EXPECT_EQ(sorted(texts(dialog->lstFiles)),
              (QStringList{QStringLiteral("Installed"), QStringLiteral("Phone.book"),
                           QStringLiteral("White.pages.ca")}));
    EXPECT_FALSE(dialog->cmdConnect->isEnabled());

    // The replace question's default answer is No: it skips the installed service.
    selectAvailable(*dialog, texts(dialog->lstFiles));
    dialog->cmdGet->click();
    const QList<Prompt> expected = {installedMessage(QStringLiteral("Phone.book")),
                                    installedMessage(QStringLiteral("White.pages.ca")),
                                    replaceQuestion(QStringLiteral("Installed"))};
    for (const Prompt& prompt : expected)
        EXPECT_TRUE(prompts.prompts.contains(prompt)) << qPrintable(prompt.text);
    // With three different prompts each found above, a total of three proves that each was asked
    // exactly once, in whatever order.
    EXPECT_EQ(prompts.prompts.size(), 3);

    EXPECT_EQ(presets.read(QStringLiteral("Phone~book.isf")), PhoneBook);
    EXPECT_EQ(presets.read(QStringLiteral("White~pages~ca.isf")), WhitePages);
    EXPECT_EQ(presets.read(QStringLiteral("Installed.isf")), "[Settings]\nName=Installed\nold\n");
    EXPECT_EQ(sorted(texts(dialog->lstPresets)),
              (QStringList{QStringLiteral("Installed"), QStringLiteral("Phone.book"),
                           QStringLiteral("White.pages.ca")}));
    // Hidden entries count too, so a leftover partial or temporary file would fail this.
    EXPECT_EQ(
        sorted(
            QDir(presets.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)),
        (QStringList{QStringLiteral("Installed.isf"), QStringLiteral("Phone~book.isf"),
                     QStringLiteral("White~pages~ca.isf")}));

    // Yes replaces it.
    prompts.prompts.clear();
    // Sets every row both ways, since rows still selected from the first install would otherwise
    // be fetched again.
    for (int row = 0; row < dialog->lstFiles->count(); ++row)
        dialog->lstFiles->item(row)->setSelected(dialog->lstFiles->item(row)->text() ==
                                                 QStringLiteral("Installed"));
    // In the order asked: Yes to the replace question, Ok to the installed message.
    prompts.answers = {PromptAnswer::Yes, PromptAnswer::Ok};
    dialog->cmdGet->click();
    EXPECT_EQ(prompts.prompts, (QList<Prompt>{replaceQuestion(QStringLiteral("Installed")),
                                              installedMessage(QStringLiteral("Installed"))}));
    EXPECT_EQ(presets.read(QStringLiteral("Installed.isf")), "[Settings]\nName=Installed\nnew\n");

    clickRow(dialog->lstPresets, texts(dialog->lstPresets).indexOf(QStringLiteral("Phone.book")));
    prompts.answers = {PromptAnswer::Yes};
    dialog->cmdDelete->click();
    EXPECT_FALSE(QFileInfo::exists(presets.file(QStringLiteral("Phone~book.isf"))));
    EXPECT_FALSE(texts(dialog->lstPresets).contains(QStringLiteral("Phone.book")));
    // The server's folder is as it was.
    EXPECT_EQ(server.read(QStringLiteral("Phone~book.isf")), PhoneBook);
}

TEST_F(DownloadFromServer, AnEmptyDirectoryIsReported)
{
    TempFolder empty;
    FtpPeer peer(fixtureServerScript(), {empty.path()});
    ASSERT_TRUE(peer.started()) << qPrintable(peer.error());
    auto dialog = openDialog(peer.address());
    dialog->cmdConnect->click();
    EXPECT_EQ(prompts.prompts, QList<Prompt>{message(QStringLiteral("This directory is empty!"))});
    EXPECT_EQ(dialog->lstFiles->count(), 0);
    // An empty listing still counts as a successful connection.
    EXPECT_TRUE(dialog->downloader().isConnected());
}

TEST_F(DownloadFromServer, AnUnreachableServerAsksAndNoKeepsTheState)
{
    const quint16 port = closedLocalPort();
    ASSERT_NE(port, 0);
    auto dialog = openDialog(QStringLiteral("127.0.0.1:%1").arg(port));
    prompts.answers = {PromptAnswer::No};
    dialog->cmdConnect->click();
    EXPECT_EQ(prompts.prompts,
              QList<Prompt>{closeQuestion(QStringLiteral("InternetConnect"), 12029)});
    // The open session and the server connection are separate states: answering No keeps the first
    // although the second was never made.
    EXPECT_TRUE(dialog->downloader().isInternetOpen());
    EXPECT_FALSE(dialog->downloader().isConnected());
    EXPECT_FALSE(dialog->cmdConnect->isEnabled());

    prompts.prompts.clear();
    // Calls the handler directly, because click() does nothing on a disabled button.
    dialog->cmdGet_Click();
    EXPECT_EQ(prompts.prompts, QList<Prompt>{message(QStringLiteral("Not in session"))});
}

} // namespace

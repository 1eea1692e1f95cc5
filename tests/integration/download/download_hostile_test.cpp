// The download dialog against a server that misbehaves: names that lead out of the
// presets folder, a link, transfers that never end, stall or break off, a login that
// never answers and a listing cut short. Nothing outside the presets folder is
// written and no installed service is damaged.
#include "tests/gui/download/dialog_driver.h"
#include "tests/integration/download/ftp_peer.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/temp_folder.h"
#include "tests/support/when_shown.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProgressDialog>

namespace {

const QByteArray Installed = "[Settings]\nName=Installed\n";
const QByteArray Good = "[Settings]\nName=Good\nURL=http://example.org/?\n";
const QStringList Sound = {QStringLiteral("Endless"), QStringLiteral("Stall"),
                           QStringLiteral("Half"), QStringLiteral("Drop"), QStringLiteral("Good")};

class HostileServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The presets folder lies inside a sandbox, so that a write beside it shows.
        QDir().mkpath(sandbox.file(QStringLiteral("Presets")));
        for (const QString& name : Sound)
            sandbox.write(QStringLiteral("Presets/") + name + QStringLiteral(".isf"), Installed);
        QFile::remove(sandbox.file(QStringLiteral("Presets/Good.isf")));
    }

    std::unique_ptr<frmDownload> openDialog(FtpPeer& peer, FtpTimeouts timeouts = testTimeouts())
    {
        settings.values.insert(QStringLiteral("DownloadServer"), peer.address());
        auto dialog = std::make_unique<frmDownload>(sandbox.file(QStringLiteral("Presets")),
                                                    std::make_unique<CurlFtpClient>(timeouts));
        dialog->show();
        return dialog;
    }

    // Everything in the sandbox, the presets folder's files included.
    QStringList sandboxEntries() const
    {
        QStringList entries;
        QDirIterator it(sandbox.path(),
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            entries.append(QDir(sandbox.path()).relativeFilePath(it.next()));
        return sorted(entries);
    }
    QStringList untouched() const
    {
        return {QStringLiteral("Presets"), QStringLiteral("Presets/Drop.isf"),
                QStringLiteral("Presets/Endless.isf"), QStringLiteral("Presets/Half.isf"),
                QStringLiteral("Presets/Stall.isf")};
    }

    TempFolder sandbox;
    MemorySettingsStore settings;
    ScriptedPrompter prompts;

private:
};

TEST_F(HostileServer, OnlyPlainFileNamesAreListed)
{
    FtpPeer peer(hostileServerScript(), {});
    ASSERT_TRUE(peer.started()) << qPrintable(peer.error());
    auto dialog = openDialog(peer);
    dialog->cmdConnect->click();
    EXPECT_TRUE(prompts.prompts.isEmpty());
    // No "../evil", "/tmp/x", "a/b", "a\b", "..%2Fx", ".hidden", the link, nor the name
    // of no UTF-8.
    EXPECT_EQ(texts(dialog->lstFiles), Sound);
    EXPECT_EQ(dialog->downloader().entries().size(), 13);
}

TEST_F(HostileServer, BrokenTransfersLeaveTheInstalledServiceAndNoGoesOn)
{
    struct Case {
        const char* name;
        QList<PromptAnswer> answers; // after the replace question's Yes
        QList<Prompt> expected;      // after the replace question
    };
    const Case cases[] = {
        {"Endless",
         {PromptAnswer::Ok},
         {message(QStringLiteral("Endless was not installed: the file on the server is larger "
                                 "than 1 MiB."),
                  PromptIcon::Exclamation)}},
        {"Stall", {PromptAnswer::No}, {closeQuestion(QStringLiteral("FtpGetFile"), 12002)}},
        {"Half",
         {PromptAnswer::Ok, PromptAnswer::No},
         {message(QStringLiteral("FtpGetFile Extd Err: 426 Connection closed; transfer aborted.")),
          closeQuestion(QStringLiteral("FtpGetFile"), 12003)}},
        {"Drop", {PromptAnswer::No}, {closeQuestion(QStringLiteral("FtpGetFile"), 12030)}},
    };
    FtpPeer peer(hostileServerScript(), {});
    ASSERT_TRUE(peer.started()) << qPrintable(peer.error());
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        QFile::remove(sandbox.file(QStringLiteral("Presets/Good.isf")));
        auto dialog = openDialog(peer);
        dialog->cmdConnect->click();
        prompts.prompts.clear();
        selectAvailable(*dialog, {name, QStringLiteral("Good")});
        prompts.answers = QList<PromptAnswer>{PromptAnswer::Yes} + c.answers +
                          QList<PromptAnswer>{PromptAnswer::Ok};
        dialog->cmdGet->click();

        // The connection is kept, so the next service still installs.
        const QList<Prompt> expected = QList<Prompt>{replaceQuestion(name)} + c.expected +
                                       QList<Prompt>{installedMessage(QStringLiteral("Good"))};
        EXPECT_EQ(prompts.prompts, expected) << c.name;
        EXPECT_EQ(sandbox.read(QStringLiteral("Presets/") + name + QStringLiteral(".isf")),
                  Installed)
            << c.name;
        EXPECT_EQ(sandbox.read(QStringLiteral("Presets/Good.isf")), Good) << c.name;
        EXPECT_EQ(sandboxEntries(), sorted(untouched() << QStringLiteral("Presets/Good.isf")))
            << c.name;
    }
}

TEST_F(HostileServer, CancelEndsAStalledTransferWhileTheDialogStaysResponsive)
{
    FtpPeer peer(hostileServerScript(), {});
    ASSERT_TRUE(peer.started()) << qPrintable(peer.error());
    FtpTimeouts patient = testTimeouts();
    patient.lowSpeedSeconds = 20;
    auto dialog = openDialog(peer, patient);
    dialog->cmdConnect->click();
    selectAvailable(*dialog, {QStringLiteral("Stall"), QStringLiteral("Good")});
    prompts.prompts.clear();
    prompts.answers = {PromptAnswer::Yes};

    // Cancel can only be pressed if the transfer keeps the event loop turning.
    bool cancelled = false;
    whenShown<QProgressDialog>([&](QProgressDialog* window) {
        window->cancel();
        cancelled = true;
    });
    QElapsedTimer clock;
    clock.start();
    dialog->cmdGet->click();
    EXPECT_TRUE(cancelled);
    EXPECT_LT(clock.elapsed(), 20000); // Cancel ends the stalled transfer, no hang
    // Cancel ends the whole install: no error, and Good was not fetched.
    EXPECT_EQ(prompts.prompts, QList<Prompt>{replaceQuestion(QStringLiteral("Stall"))});
    EXPECT_EQ(sandbox.read(QStringLiteral("Presets/Stall.isf")), Installed);
    EXPECT_EQ(sandboxEntries(), untouched());
}

TEST_F(HostileServer, ALoginThatNeverAnswersTimesOut)
{
    FtpPeer peer(hostileServerScript(), {QStringLiteral("stall-login")});
    ASSERT_TRUE(peer.started()) << qPrintable(peer.error());
    auto dialog = openDialog(peer);
    dialog->cmdConnect->click();
    EXPECT_EQ(prompts.prompts,
              QList<Prompt>{closeQuestion(QStringLiteral("InternetConnect"), 12002)});
    EXPECT_FALSE(dialog->downloader().isConnected());
}

TEST_F(HostileServer, AListingCutShortKeepsTheEntriesBeforeTheCut)
{
    FtpPeer peer(hostileServerScript(), {QStringLiteral("cut-listing")});
    ASSERT_TRUE(peer.started()) << qPrintable(peer.error());
    auto dialog = openDialog(peer);
    prompts.answers = {PromptAnswer::Ok, PromptAnswer::No};
    dialog->cmdConnect->click();
    EXPECT_EQ(prompts.prompts,
              (QList<Prompt>{message(QStringLiteral("InternetFindNextFile Extd Err: 426 "
                                                    "Connection closed; transfer aborted.")),
                             closeQuestion(QStringLiteral("InternetFindNextFile"), 12003)}));
    // The seven entries before the cut, none of them a plain service file; the
    // half-written line is not read.
    EXPECT_EQ(dialog->downloader().entries().size(), 7);
    EXPECT_EQ(dialog->lstFiles->count(), 0);
    EXPECT_TRUE(dialog->downloader().isConnected());
}

TEST_F(HostileServer, AGarbageListingIsAnErrorNotAnEmptyDirectory)
{
    FtpPeer peer(hostileServerScript(), {QStringLiteral("garbage-listing")});
    ASSERT_TRUE(peer.started()) << qPrintable(peer.error());
    auto dialog = openDialog(peer);
    prompts.answers = {PromptAnswer::No};
    dialog->cmdConnect->click();
    EXPECT_EQ(prompts.prompts,
              QList<Prompt>{closeQuestion(QStringLiteral("FtpFindFirstFile"), 12152)});
    EXPECT_TRUE(dialog->downloader().entries().isEmpty());
    EXPECT_EQ(dialog->lstFiles->count(), 0);
}

} // namespace

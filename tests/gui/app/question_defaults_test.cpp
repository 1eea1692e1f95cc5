// Every confirmation question of the program, shown as a real message box and answered
// with Enter: No is the default, so nothing is updated, restarted, deleted or replaced.
#include "tests/gui/app/main_window_fixture.h"
#include "tests/support/modal_box_prompter.h"

#include "app/frmIntegrate.h"
#include "download/desktop/frmDownload.h"
#include "platform/app_info.h"
#include "tests/gui/download/fake_ftp_client.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Brings a window or dialog to the point where a question is due, triggers it, and checks both the
// question and that the guarded action did not happen. The questions are recorded in boxes; the
// effect is looked for in the host's calls, in a restart counter or in the bytes of the installed
// file. expectNoWasTheDefault needs exactly one recorded prompt, so a test that may have caused
// earlier ones clears them first.
class QuestionDefaults : public MainWindowTest {
protected:
    // The box was a Yes/No question with No as its default button.
    void expectNoWasTheDefault()
    {
        // A failed ASSERT leaves only this helper, not the test that called it; here it guards the
        // access to the first prompt.
        ASSERT_EQ(boxes.prompts.size(), 1);
        EXPECT_EQ(boxes.prompts[0].buttons, PromptButtons::YesNo);
        // Qt keeps the mnemonic marker in a button's text, so the ampersand belongs to the
        // expected name.
        EXPECT_EQ(boxes.defaultButtons, QList<QString>{QStringLiteral("&No")});
    }
    // The download dialog over a server that lists one service, installed already.
    std::unique_ptr<frmDownload> downloadDialog()
    {
        home.write(QStringLiteral("Presets/Installed.isf"), "[Settings]\nName=Installed\n");
        settings.values.insert(QStringLiteral("DownloadServer"), QStringLiteral("ftp.test:2121"));
        settings.values.insert(QStringLiteral("DownloadFtpUrl"), QStringLiteral("ftp://ftp.test/"));
        auto client = std::make_unique<FakeFtpClient>();
        client->listing.entries = {{QStringLiteral("Installed.isf"), FtpEntryType::File}};
        // The server's copy has the same file name but another content, so the bytes on disk tell
        // whether it replaced the installed one.
        client->files = {{QStringLiteral("Installed.isf"), "[Settings]\nName=New\n"}};
        // The fake client is filled before this line because the dialog takes it over; the local
        // pointer is empty afterwards.
        auto dialog = std::make_unique<frmDownload>(home.path() + QStringLiteral("/Presets"),
                                                    std::move(client));
        dialog->show();
        return dialog;
    }
    QByteArray installed() const
    {
        QFile file(home.path() + QStringLiteral("/Presets/Installed.isf"));
        // A marker instead of empty bytes, so a deleted file and an emptied one fail with
        // different texts.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(gone)");
    }

    ModalBoxPrompter boxes;
};

TEST_F(QuestionDefaults, UpdateContact)
{
    writeService(QStringLiteral("Addr"), "F0=26\r\nF3=30\r\n");
    assignButtons({QStringLiteral("Addr")});
    frmMain& w = start();
    txtField(w, 3)->setText(QStringLiteral("Shelbyville"));
    cmdUpdateACT(w)->click();
    expectNoWasTheDefault();
    EXPECT_TRUE(host.state().calls.filter(QStringLiteral("SetField")).isEmpty());
}

TEST_F(QuestionDefaults, RestartTheContactManager)
{
    FakeAuxCommand& command = host.state().auxCommands[applicationTitle()];
    command.registration = {applicationTitle()};
    int restarts = 0;
    frmIntegrate dialog([&] { ++restarts; });
    // A change, so that closing asks to restart.
    dialog.chkScreen[0]->click();
    // Drops whatever was asked before, so that the one prompt the helper demands can only come
    // from closing.
    boxes.prompts.clear();
    dialog.cmdOK_Click();
    expectNoWasTheDefault();
    EXPECT_EQ(restarts, 0);
}

TEST_F(QuestionDefaults, DeleteAService)
{
    auto dialog = downloadDialog();
    ASSERT_EQ(dialog->lstPresets->count(), 1);
    dialog->lstPresets->setCurrentRow(0);
    dialog->cmdDelete_Click();
    expectNoWasTheDefault();
    EXPECT_EQ(installed(), QByteArray("[Settings]\nName=Installed\n"));
}

TEST_F(QuestionDefaults, ReplaceAnInstalledService)
{
    auto dialog = downloadDialog();
    dialog->cmdConnect->click();
    ASSERT_EQ(dialog->lstFiles->count(), 1);
    dialog->lstFiles->setCurrentRow(0);
    // Both lists are cleared together, since entry 0 of each is taken below to belong to the same
    // question.
    boxes.prompts.clear();
    boxes.defaultButtons.clear();
    dialog->cmdGet_Click();
    // Further prompts are allowed here, unlike in the helper; only the first one is checked.
    ASSERT_FALSE(boxes.prompts.isEmpty());
    EXPECT_TRUE(boxes.prompts[0].text.startsWith(QStringLiteral("A version of 'Installed'")));
    // value(0) gives an empty string for an empty list, which fails the check instead of reading
    // out of range.
    EXPECT_EQ(boxes.defaultButtons.value(0), QStringLiteral("&No"));
    EXPECT_EQ(installed(), QByteArray("[Settings]\nName=Installed\n"));
}

} // namespace

// The Help menu's commands: what they hand to the opener, and that neither complains
// when the opener cannot open it.
#include "app/help_commands.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/recording_opener.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

class HelpCommands : public ::testing::Test {
protected:
    void SetUp() override { qputenv("TRESSALINE_HOME", home.path().toUtf8()); }
    void TearDown() override { qunsetenv("TRESSALINE_HOME"); }

    TempFolder home;
    MemorySettingsStore store;
    ScriptedPrompter prompts;
    RecordingOpener opened;
};

TEST_F(HelpCommands, OnlineHelpOpensTheConfiguredWebAddress)
{
    const struct {
        const char* stored; // nullptr: the build's default
        const char* opened;
    } cases[] = {
        {nullptr, TRESSALINE_EXPECTED_ONLINE_HELP},
        {"https://help.example.org/tressaline?lang=en",
         "https://help.example.org/tressaline?lang=en"},
        {"help.example.org/tressaline", "http://help.example.org/tressaline"},
        // A changed setting can never make the opener start a local file.
        {"/usr/bin/xterm", "http:///usr/bin/xterm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opened);
        store.values.clear();
        if (c.stored)
            store.values.insert(QStringLiteral("OnlineHelp"), QString::fromLatin1(c.stored));
        opened.opened.clear();
        openOnlineHelp();
        ASSERT_EQ(opened.opened.size(), 1);
        EXPECT_EQ(opened.opened[0], QUrl(QString::fromLatin1(c.opened)));
        EXPECT_NE(opened.opened[0].scheme(), QStringLiteral("file"));
    }
    EXPECT_TRUE(prompts.prompts.isEmpty());
}

TEST_F(HelpCommands, UsersManualOpensThePdfOfTheProgramFolder)
{
    openManual();
    ASSERT_EQ(opened.opened.size(), 1);
    EXPECT_EQ(opened.opened[0],
              QUrl::fromLocalFile(home.file(QStringLiteral("Tressaline_manual.pdf"))));

    // A missing manual, or an opener that fails, gives no message of ours.
    opened.result = false;
    openManual();
    openOnlineHelp();
    EXPECT_EQ(opened.opened.size(), 3);
    EXPECT_TRUE(prompts.prompts.isEmpty());
}

} // namespace

// The installed adapters of a program without a desktop: a test's double stands in front
// of the desktop's own, nullptr puts the desktop's back, and without one the core's
// stand-ins refuse loudly instead of answering for the user.
#include "platform/adapter_slot.h"
#include "platform/app_error.h"
#include "platform/file_dialog.h"
#include "platform/opener.h"
#include "platform/prompter.h"
#include "platform/window_system.h"
#include "tests/support/recording_opener.h"
#include "tests/support/scripted_prompter.h"

#include <gtest/gtest.h>

namespace {

struct Named {
    int id;
};

} // namespace

TEST(AdapterSlot, TheInstalledStandsInFrontOfTheDesktopsAndNullptrPutsTheDesktopsBack)
{
    Named none{0};
    Named desktop{1};
    Named installed{2};
    AdapterSlot<Named> slot(none);
    EXPECT_EQ(slot.current().id, 0);
    slot.installDesktop(&desktop);
    EXPECT_EQ(slot.current().id, 1);
    slot.install(&installed);
    EXPECT_EQ(slot.current().id, 2);
    slot.install(nullptr);
    EXPECT_EQ(slot.current().id, 1);
}

TEST(CoreAdapters, ADoubleAnswersWhileInstalledAndTheStandInAfterwards)
{
    {
        RecordingOpener recording;
        EXPECT_TRUE(opener().open(QUrl(QStringLiteral("https://example.org/"))));
        EXPECT_EQ(recording.opened.size(), 1);
    }
    // No desktop is installed in a core test: nothing takes the address.
    EXPECT_FALSE(opener().open(QUrl(QStringLiteral("https://example.org/"))));
}

TEST(CoreAdapters, WithoutADesktopTheWindowSystemCannotBeReached)
{
    EXPECT_FALSE(windowSystem().reachable());
    try {
        windowSystem().topLevelWindows();
        FAIL() << "the stand-in listed windows";
    } catch (const AppError& error) {
        EXPECT_EQ(error.number(), ErrorNumber::InvalidCall);
    }
}

TEST(CoreAdaptersDeathTest, AnUnansweredBoxStopsTheProgramNamingIt)
{
    EXPECT_DEATH(
        prompter().ask({QStringLiteral("Save the service?"), QStringLiteral("Tressaline")}),
        "No prompter is installed to answer the box \"Tressaline\": Save the service\\?");
    FileOpenRequest request;
    request.title = QStringLiteral("Open a file");
    EXPECT_DEATH(fileDialog().getOpenFileName(nullptr, request),
                 "No file dialog is installed to answer \"Open a file\"");
}

TEST(CoreAdapters, AScriptedPrompterAnswersInsteadOfTheStandIn)
{
    ScriptedPrompter scripted;
    scripted.answers = {PromptAnswer::Yes};
    EXPECT_TRUE(confirm(QStringLiteral("Go on?")));
    ASSERT_EQ(scripted.prompts.size(), 1);
    EXPECT_EQ(scripted.prompts.front().text, QStringLiteral("Go on?"));
}

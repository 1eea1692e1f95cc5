// The one reset: every global back to its start value and every installed service back to
// the desktop's own, so that no test sees what the one before it left.
#include "state/program_state.h"

#include "platform/beep.h"
#include "platform/file_dialog.h"
#include "platform/opener.h"
#include "platform/settings_store.h"
#include "state/open_act.h"
#include "tests/support/counting_beeper.h"
#include "tests/support/fake_contact_manager.h"
#include "tests/support/fake_window_system.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/recording_opener.h"
#include "tests/support/scripted_file_dialog.h"
#include "tests/support/scripted_prompter.h"

#include <gtest/gtest.h>

namespace {

// Tests resetProgramState from two sides: first the globals, then the installed services. Each
// test brings the program into a changed state, confirms that with assertions, resets, and looks
// again. Without the confirmation the later checks could pass on something that was never changed.
// The fakes install themselves when constructed, so creating one is all it takes to replace a
// service.
TEST(ResetProgramState, EveryGlobalGoesBackToItsStartValue)
{
    // Must exist before OpenACT, which fills the application, database, fields and views globals
    // from the installed contact manager.
    FakeContactManager host;
    host.addStandardFields();
    host.addContact(QStringLiteral("c1"), {});
    OpenACT();
    // Needs the views that OpenACT has just set.
    oActContact = oActViews->Create(1, QStringLiteral("CV"));
    oActListView = oActViews->Create(2, QStringLiteral("CV"));
    sFieldValue[3] = QStringLiteral("Springfield");
    sFieldCode[0] = QStringLiteral("26");
    bRestartACT = true;
    iPressedButton = 4;
    sSettingsFile = QStringLiteral("/tmp/Settings.ini");
    sPresetsDir = QStringLiteral("/tmp/Presets");
    sServiceFile = QStringLiteral("/tmp/Presets/Maps.isf");
    bFillingList = true;
    sACTPath = QStringLiteral("/opt/contactbook");
    sUserPhoneFormat = QStringLiteral("(###) ###-####");
    ASSERT_TRUE(oActApp && oActDB && oActFields && oActViews);
    // Not assigned above: OpenACT fills the default field ids itself.
    ASSERT_FALSE(sDefaultFieldID[0].isEmpty());

    resetProgramState();

    EXPECT_FALSE(oActApp);
    EXPECT_FALSE(oActDB);
    EXPECT_EQ(oActFields, nullptr);
    EXPECT_EQ(oActViews, nullptr);
    EXPECT_FALSE(oActContact);
    EXPECT_FALSE(oActListView);
    // Compares all slots with empty ones, so a text left in any of them is found.
    EXPECT_EQ(sDefaultFieldID, SlotTexts{});
    EXPECT_EQ(sFieldValue, SlotTexts{});
    EXPECT_EQ(sFieldCode, SlotTexts{});
    EXPECT_FALSE(bRestartACT);
    EXPECT_EQ(iPressedButton, 0);
    EXPECT_TRUE(sSettingsFile.isEmpty());
    EXPECT_TRUE(sPresetsDir.isEmpty());
    EXPECT_TRUE(sServiceFile.isEmpty());
    EXPECT_FALSE(bFillingList);
    EXPECT_TRUE(sACTPath.isEmpty());
    EXPECT_TRUE(sUserPhoneFormat.isEmpty());
}

TEST(ResetProgramState, EveryServiceGoesBackToTheDesktopsOwn)
{
    ScriptedPrompter prompts;
    // The underscore keeps the variable from hiding the function opener(), which is called below.
    RecordingOpener opener_;
    ScriptedFileDialog dialog;
    MemorySettingsStore settings;
    FakeWindowSystem windows;
    CountingBeeper beeps;
    FakeContactManager host;
    // Compared by address: the accessor must return this very object, not an equal one.
    ASSERT_EQ(&prompter(), &prompts);
    ASSERT_EQ(&opener(), &opener_);
    ASSERT_EQ(&fileDialog(), &dialog);
    ASSERT_EQ(&settingsStore(), &settings);
    ASSERT_EQ(&windowSystem(), &windows);
    ASSERT_EQ(&beeper(), &beeps);
    ASSERT_EQ(&contactManager(), &host);

    // Called while the fakes are still alive, so the accessors must have let go of them before
    // they are destroyed at the end of the test.
    resetProgramState();

    // Only the identity is checked. The desktop's own services are not used, so no dialog opens
    // and nothing sounds.
    EXPECT_NE(&prompter(), &prompts);
    EXPECT_NE(&opener(), &opener_);
    EXPECT_NE(&fileDialog(), &dialog);
    EXPECT_NE(&settingsStore(), &settings);
    EXPECT_NE(&windowSystem(), &windows);
    EXPECT_NE(&beeper(), &beeps);
    EXPECT_NE(&contactManager(), &host);
}

} // namespace

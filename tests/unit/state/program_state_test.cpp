// The one reset: every installed service back to the desktop's own, so that no test sees
// what the one before it left; and no program-wide variable beside them.
#include "state/program_state.h"

#include "platform/beep.h"
#include "platform/file_dialog.h"
#include "platform/opener.h"
#include "platform/settings_store.h"
#include "tests/support/counting_beeper.h"
#include "tests/support/fake_contact_manager.h"
#include "tests/support/fake_window_system.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/recording_opener.h"
#include "tests/support/scripted_file_dialog.h"
#include "tests/support/scripted_prompter.h"

#include <gtest/gtest.h>
#include <optional>
#include <QFile>
#include <QRegularExpression>

namespace {

// The names the header declares as variables, read from the header itself; none when it
// cannot be read.
std::optional<QStringList> declaredGlobals()
{
    QFile header(QStringLiteral(PROGRAM_STATE_HEADER));
    if (!header.open(QIODevice::ReadOnly))
        return std::nullopt;
    static const QRegularExpression declaration(QStringLiteral(R"(^extern\s[^;(]*?(\w+)\s*;)"),
                                                QRegularExpression::MultilineOption);
    QStringList names;
    for (const QRegularExpressionMatch& match :
         declaration.globalMatch(QString::fromUtf8(header.readAll())))
        names.append(match.captured(1));
    return names;
}

// The paths and flags are their owners' (the main window's, the functions' parameters):
// a variable added to the program-wide state fails here instead of going unnoticed.
TEST(ResetProgramState, HoldsNoGlobalVariable)
{
    const std::optional<QStringList> declared = declaredGlobals();
    ASSERT_TRUE(declared) << "cannot read " << PROGRAM_STATE_HEADER;
    EXPECT_EQ(*declared, QStringList());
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

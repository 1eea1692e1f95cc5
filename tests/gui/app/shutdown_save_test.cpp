// Settings that cannot be saved at shutdown are told once, with the file and the reason.
#include "tests/gui/app/main_window_fixture.h"

#include "platform/app_info.h"

#include <QRadioButton>

namespace {

// Makes the in-memory store fail on demand and closes the window to see what the user is told. The
// moment of the failure is what differs: in the first test it lasts through the shutdown and gives
// a message, in the second it is over before the shutdown, whose own writes then succeed.
TEST_F(MainWindowTest, SettingsThatCannotBeSavedAtShutdownAreToldOnce)
{
    writeService(QStringLiteral("Addr"), "F0=26\r\n");
    assignButtons({QStringLiteral("Addr")});
    frmMain& w = start();
    ASSERT_TRUE(prompts.prompts.isEmpty());
    // Set after start(), so that only writes from here on can fail.
    settings.failingSaves =
        SettingsSaveFailure{QStringLiteral("/home/user/.config/Tressaline/Tressaline.ini"),
                            QStringLiteral("No space left on device")};
    w.close();
    const Prompt told{QStringLiteral("The settings could not be saved to "
                                     "/home/user/.config/Tressaline/Tressaline.ini: No space "
                                     "left on device"),
                      applicationTitle(), PromptButtons::Ok, PromptIcon::Exclamation,
                      PromptAnswer::Ok};
    // The whole list is compared: shutdown stores several values, but they must share one message.
    EXPECT_EQ(prompts.prompts, QList<Prompt>{told});
}

TEST_F(MainWindowTest, SettingsSavedAtShutdownTellNothing)
{
    writeService(QStringLiteral("Addr"), "F0=26\r\n");
    assignButtons({QStringLiteral("Addr")});
    frmMain& w = start();
    // A write that failed earlier is saved by the shutdown's writes.
    settings.failingSaves = SettingsSaveFailure{QStringLiteral("f"), QStringLiteral("r")};
    // This selection is made while saving fails, so the value has to reach the store through the
    // later close.
    optOption(w, 1)->setChecked(true);
    settings.failingSaves.reset();
    w.close();
    EXPECT_TRUE(prompts.prompts.isEmpty()) << qPrintable(prompts.prompts.value(0).text);
    EXPECT_EQ(settings.values.value(QStringLiteral("Option")), QStringLiteral("1"));
}

} // namespace

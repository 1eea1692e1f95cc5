// The restart road started from the integration dialog, as the user starts it: the
// window is hidden and stays hidden after the dialog has closed, until the timer ends
// the program.
#include "tests/gui/app/main_window_fixture.h"

#include "app/frmIntegrate.h"
#include "platform/app_info.h"
#include "tests/support/recording_opener.h"
#include "tests/support/when_shown.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

TEST_F(MainWindowTest, RestartFromTheIntegrationDialogLeavesTheWindowHidden)
{
    // The restart reopens the database through the desktop; the user's own program must
    // not start.
    RecordingOpener opened;
    writeService(QStringLiteral("Addr"), "F0=26\r\n");
    assignButtons({QStringLiteral("Addr")});
    host.state().auxCommands[applicationTitle()].registration = {applicationTitle()};
    bool ended = false;
    frmMain& w = start([&] { ended = true; });
    ASSERT_TRUE(w.isVisible());

    bool answered = false;
    whenShown<frmIntegrate>([&](frmIntegrate* dialog) {
        dialog->chkScreen[0]->click();
        prompts.answers = {PromptAnswer::Yes};
        dialog->cmdOK->click();
        answered = true;
    });
    mnuIntegrate(w)->trigger();

    ASSERT_TRUE(answered);
    EXPECT_TRUE(w.restartsACT());
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(tmr1(w)->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 30000));
    EXPECT_FALSE(w.isVisible());
}

} // namespace

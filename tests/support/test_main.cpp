// Test main: every test binary runs inside a QApplication, offscreen unless the test
// environment names another platform (the X11 integration tests do), with the desktop's
// adapters installed as the program installs them. Every test starts from the program's
// start state, whatever the test before it left behind.
#include "contactmgr/desktop/desktop_adapters.h"
#include "state/program_state.h"
#include "tests/support/when_shown.h"

#include <gtest/gtest.h>
#include <QApplication>

namespace {

// Before each test; and after it too, so that the contact manager's objects a test left
// open go while the application and its bus connection still live.
class ProgramStateReset final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& /*test*/) override { resetProgramState(); }
    void OnTestEnd(const ::testing::TestInfo& /*test*/) override
    {
        forgetWindowsNotShown();
        resetProgramState();
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installDesktopAdapters();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramStateReset);
    return RUN_ALL_TESTS();
}

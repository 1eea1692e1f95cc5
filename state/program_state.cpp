#include "state/program_state.h"

#include "contactmgr/act_objects.h"
#include "platform/beep.h"
#include "platform/file_dialog.h"
#include "platform/main_window.h"
#include "platform/opener.h"
#include "platform/prompter.h"
#include "platform/settings_store.h"
#include "platform/window_system.h"

void resetProgramState()
{
    // nullptr puts each one's desktop implementation back.
    setPrompter(nullptr);
    setOpener(nullptr);
    setFileDialog(nullptr);
    setSettingsStore(nullptr);
    setWindowSystem(nullptr);
    setBeeper(nullptr);
    setContactManager(nullptr);
    setMainWindow(nullptr);
}

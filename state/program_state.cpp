#include "state/program_state.h"

#include "platform/beep.h"
#include "platform/file_dialog.h"
#include "platform/main_window.h"
#include "platform/opener.h"
#include "platform/prompter.h"
#include "platform/settings_store.h"
#include "platform/window_system.h"
#include "state/open_act.h"

std::unique_ptr<ActApplication> oActApp;
std::unique_ptr<ActDatabase> oActDB;
ActFields* oActFields = nullptr;
ActViews* oActViews = nullptr;
std::shared_ptr<ActView> oActContact;
std::shared_ptr<ActView> oActListView;

SlotTexts sDefaultFieldID;
SlotTexts sFieldValue;
SlotTexts sFieldCode;

bool bRestartACT = false;
qint16 iPressedButton = 0;

QString sSettingsFile;
QString sPresetsDir;
QString sServiceFile;

bool bFillingList = false;

QString sACTPath;
QString sUserPhoneFormat;

void resetProgramState()
{
    CloseACT();

    sDefaultFieldID = {};
    sFieldValue = {};
    sFieldCode = {};
    bRestartACT = false;
    iPressedButton = 0;
    sSettingsFile.clear();
    sPresetsDir.clear();
    sServiceFile.clear();
    bFillingList = false;
    sACTPath.clear();
    sUserPhoneFormat.clear();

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

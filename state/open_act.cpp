#include "state/open_act.h"

#include "state/program_state.h"

void OpenACT()
{
    oActApp = contactManager().createApplication();
    oActApp->OpenFile(QString());
    oActDB = contactManager().createDatabase();
    oActDB->OpenEx(QString());
    oActFields = &oActDB->Contact().Fields();
    oActViews = &oActApp->Views();
    for (int slot = 0; slot < SlotCount; ++slot)
        sDefaultFieldID[slot] = QString::number(defaultFieldCode(slot));
}

void CloseACT()
{
    oActContact.reset();
    oActListView.reset();
    oActViews = nullptr;
    oActFields = nullptr;
    oActDB.reset();
    oActApp.reset();
}

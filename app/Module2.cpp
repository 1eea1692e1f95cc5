#include "app/Module2.h"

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

#include "app/act_connection.h"

void ActConnection::OpenACT()
{
    oActApp = contactManager().createApplication();
    oActApp->OpenFile(QString());
    oActDB = contactManager().createDatabase();
    oActDB->OpenEx(QString());
    oActFields = &oActDB->Contact().Fields();
    oActViews = &oActApp->Views();
}

void ActConnection::CloseACT()
{
    oActContact.reset();
    oActListView.reset();
    oActViews = nullptr;
    oActFields = nullptr;
    oActDB.reset();
    oActApp.reset();
}

ActObjects ActConnection::objects()
{
    return {*oActContact, *oActApp, *oActDB, *oActFields, phoneFormats};
}

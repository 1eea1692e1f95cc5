#include "contactmgr/desktop/desktop_adapters.h"

#include "contactmgr/desktop/dbus_contact_manager.h"
#include "platform/desktop/desktop_adapters.h"

void installDesktopAdapters()
{
    installDesktopPlatformAdapters();
    static DBusContactManager contactManager;
    setDesktopContactManager(&contactManager);
}

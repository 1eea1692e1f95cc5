#include "contactmgr/act_objects.h"

#include "contactmgr/dbus_contact_manager.h"

namespace {
ContactManager* installed = nullptr;
} // namespace

ContactManager& contactManager()
{
    static DBusContactManager dbus;
    return installed ? *installed : dbus;
}

void setContactManager(ContactManager* replacement)
{
    installed = replacement;
}

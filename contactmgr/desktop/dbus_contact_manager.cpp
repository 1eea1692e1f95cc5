#include "contactmgr/desktop/dbus_contact_manager.h"

#include "contactmgr/desktop/dbus_application.h"
#include "contactmgr/desktop/dbus_aux_commands.h"
#include "contactmgr/desktop/dbus_database.h"
#include "contactmgr/desktop/dbus_event_control.h"

std::unique_ptr<ActApplication> DBusContactManager::createApplication()
{
    return std::make_unique<DBusApplication>();
}

std::unique_ptr<ActDatabase> DBusContactManager::createDatabase()
{
    return std::make_unique<DBusDatabase>();
}

std::unique_ptr<ActAuxCommands> DBusContactManager::createAuxCommands()
{
    return std::make_unique<DBusAuxCommands>();
}

std::unique_ptr<ActEvent> DBusContactManager::createEventControl()
{
    return std::make_unique<DBusEventControl>();
}

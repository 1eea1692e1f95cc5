#include "contactmgr/desktop/dbus_aux_commands.h"

#include "contactmgr/contactbook_bus.h"
#include "contactmgr/desktop/dbus_call.h"

namespace {

qint32 aux(const QString& method, const QVariantList& arguments)
{
    return replyInt(callContactBook(ContactBookBus::auxCommandsPath,
                                    ContactBookBus::auxCommandsInterface, method, arguments),
                    method);
}

qint32 perView(const QString& method, qint16 view, const QString& name)
{
    return aux(method, {QVariant::fromValue(view), name});
}

} // namespace

qint32 DBusAuxCommands::AuxCommandExists(const QString& name)
{
    return aux(QStringLiteral("AuxCommandExists"), {name});
}

qint32 DBusAuxCommands::AddAuxCommand(const QString& name, const QString& programPath,
                                      const QString& workingFolder, const QString& caption,
                                      const QString& description, const QString& icon,
                                      const QString& largeIcon, qint16 flags)
{
    return aux(QStringLiteral("AddAuxCommand"),
               {name, programPath, workingFolder, caption, description, icon, largeIcon,
                QVariant::fromValue(flags)});
}

qint32 DBusAuxCommands::AuxCommandExistsInToolbar(qint16 view, const QString& name)
{
    return perView(QStringLiteral("AuxCommandExistsInToolbar"), view, name);
}

qint32 DBusAuxCommands::AuxCommandExistsInToolsMenu(qint16 view, const QString& name)
{
    return perView(QStringLiteral("AuxCommandExistsInToolsMenu"), view, name);
}

qint32 DBusAuxCommands::AddAuxCommandToToolbar(qint16 view, const QString& name)
{
    return perView(QStringLiteral("AddAuxCommandToToolbar"), view, name);
}

qint32 DBusAuxCommands::RemoveAuxCommandFromToolbar(qint16 view, const QString& name)
{
    return perView(QStringLiteral("RemoveAuxCommandFromToolbar"), view, name);
}

qint32 DBusAuxCommands::AddAuxCommandToToolsMenu(qint16 view, const QString& name)
{
    return perView(QStringLiteral("AddAuxCommandToToolsMenu"), view, name);
}

qint32 DBusAuxCommands::RemoveAuxCommandFromToolsMenu(qint16 view, const QString& name)
{
    return perView(QStringLiteral("RemoveAuxCommandFromToolsMenu"), view, name);
}

#include "contactbook/service/aux_commands_object.h"

#include "contactbook/service/dbus_reply.h"

AuxCommandsObject::AuxCommandsObject(AuxCommandStore& store, QObject* parent)
    : QObject(parent), m_store(store)
{
}

int AuxCommandsObject::AuxCommandExists(const QString& name)
{
    return answer(*this, [&] {
        checkAuxCommandName(name);
        return m_store.exists(name) ? 1 : 0;
    });
}

int AuxCommandsObject::AddAuxCommand(const QString& name, const QString& programPath,
                                     const QString& workingFolder, const QString& caption,
                                     const QString& description, const QString& icon,
                                     const QString& largeIcon, qint16 flags)
{
    return answer(*this, [&] {
        m_store.add({name,
                     programPath,
                     workingFolder,
                     caption,
                     description,
                     icon,
                     largeIcon,
                     flags,
                     {},
                     {}});
        return AuxResult::Done;
    });
}

int AuxCommandsObject::exists(qint16 view, const QString& name, AuxPlace place)
{
    return answer(*this, [&] {
        checkAuxView(view);
        checkAuxCommandName(name);
        return m_store.isPlaced(name, view, place) ? 1 : 0;
    });
}

int AuxCommandsObject::change(qint16 view, const QString& name, AuxPlace place, bool present)
{
    return answer(*this, [&] {
        checkAuxView(view);
        checkAuxCommandName(name);
        return m_store.place(name, view, place, present);
    });
}

int AuxCommandsObject::AuxCommandExistsInToolbar(qint16 view, const QString& name)
{
    return exists(view, name, AuxPlace::Toolbar);
}

int AuxCommandsObject::AuxCommandExistsInToolsMenu(qint16 view, const QString& name)
{
    return exists(view, name, AuxPlace::ToolsMenu);
}

int AuxCommandsObject::AddAuxCommandToToolbar(qint16 view, const QString& name)
{
    return change(view, name, AuxPlace::Toolbar, true);
}

int AuxCommandsObject::RemoveAuxCommandFromToolbar(qint16 view, const QString& name)
{
    return change(view, name, AuxPlace::Toolbar, false);
}

int AuxCommandsObject::AddAuxCommandToToolsMenu(qint16 view, const QString& name)
{
    return change(view, name, AuxPlace::ToolsMenu, true);
}

int AuxCommandsObject::RemoveAuxCommandFromToolsMenu(qint16 view, const QString& name)
{
    return change(view, name, AuxPlace::ToolsMenu, false);
}

#pragma once
// contactbook's auxiliary commands, reached over D-Bus.

#include "contactmgr/act_objects.h"

class DBusAuxCommands final : public ActAuxCommands {
public:
    qint32 AuxCommandExists(const QString& name) override;
    qint32 AddAuxCommand(const QString& name, const QString& programPath,
                         const QString& workingFolder, const QString& caption,
                         const QString& description, const QString& icon, const QString& largeIcon,
                         qint16 flags) override;
    qint32 AuxCommandExistsInToolbar(qint16 view, const QString& name) override;
    qint32 AuxCommandExistsInToolsMenu(qint16 view, const QString& name) override;
    qint32 AddAuxCommandToToolbar(qint16 view, const QString& name) override;
    qint32 RemoveAuxCommandFromToolbar(qint16 view, const QString& name) override;
    qint32 AddAuxCommandToToolsMenu(qint16 view, const QString& name) override;
    qint32 RemoveAuxCommandFromToolsMenu(qint16 view, const QString& name) override;
};

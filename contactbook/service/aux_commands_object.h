#pragma once
// The auxiliary commands (AuxCommands1): other programs register a command and put it
// on the toolbar and the Tools menu of views 1 to 6. Results: 0 done, 1 the command is
// not registered. The windows show the commands as they stood when contactbook started.

#include "contactbook/store/aux_command_store.h"

#include <QDBusContext>
#include <QObject>

class AuxCommandsObject final : public QObject, public QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tressaline.ContactBook.AuxCommands1")
public:
    explicit AuxCommandsObject(AuxCommandStore& store, QObject* parent = nullptr);

public Q_SLOTS:
    int AuxCommandExists(const QString& name);
    int AddAuxCommand(const QString& name, const QString& programPath, const QString& workingFolder,
                      const QString& caption, const QString& description, const QString& icon,
                      const QString& largeIcon, qint16 flags);
    int AuxCommandExistsInToolbar(qint16 view, const QString& name);
    int AuxCommandExistsInToolsMenu(qint16 view, const QString& name);
    int AddAuxCommandToToolbar(qint16 view, const QString& name);
    int RemoveAuxCommandFromToolbar(qint16 view, const QString& name);
    int AddAuxCommandToToolsMenu(qint16 view, const QString& name);
    int RemoveAuxCommandFromToolsMenu(qint16 view, const QString& name);

private:
    int exists(qint16 view, const QString& name, AuxPlace place);
    int change(qint16 view, const QString& name, AuxPlace place, bool present);

    AuxCommandStore& m_store;
};

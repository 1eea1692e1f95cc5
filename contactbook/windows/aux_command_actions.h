#pragma once
// The registered commands as actions of a view's toolbar and Tools menu, and how one is
// launched: its program with no arguments in its working folder, never through a shell.

#include "contactbook/store/aux_command_store.h"

#include <QList>

class QAction;
class QObject;
class QWidget;

// The commands of `commands` that appear on `view`'s toolbar (or Tools menu).
QList<AuxCommand> commandsFor(const QList<AuxCommand>& commands, int view, AuxPlace place);

// An action that launches `command`; problems are shown over `window`.
QAction* makeCommandAction(const AuxCommand& command, QWidget* window, QObject* parent);

// Starts the command's program; false (and a message) when it cannot be started.
bool launchCommand(const AuxCommand& command, QWidget* window);

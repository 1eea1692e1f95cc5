/*
 * Picks the commands registered for a view, wraps each as an action and starts its program when
 * triggered. Launching checks the program at that moment, so an action can exist for a program
 * that is missing and reports this only when used.
 */
#include "contactbook/windows/aux_command_actions.h"

#include "contactbook/windows/problem_message.h"

#include <QAction>
#include <QFileInfo>
#include <QIcon>
#include <QProcess>
#include <QWidget>

QList<AuxCommand> commandsFor(const QList<AuxCommand>& commands, int view, AuxPlace place)
{
    QList<AuxCommand> result;
    // The given order is kept, and a command listed for both places is returned for either.
    for (const AuxCommand& command : commands)
        if ((place == AuxPlace::Toolbar ? command.toolbarViews : command.toolsMenuViews)
                .contains(view))
            result.append(command);
    return result;
}

QAction* makeCommandAction(const AuxCommand& command, QWidget* window, QObject* parent)
{
    auto* action = new QAction(command.caption.isEmpty() ? command.name : command.caption, parent);
    action->setToolTip(command.description);
    action->setStatusTip(command.description);
    // Without a readable icon file the action simply shows its text.
    if (QFileInfo(command.icon).isFile())
        action->setIcon(QIcon(command.icon));
    // The command is copied into the action, so later changes to the list do not reach it. With
    // the window as context, the connection ends when the window is destroyed.
    QObject::connect(action, &QAction::triggered, window,
                     [command, window] { launchCommand(command, window); });
    return action;
}

bool launchCommand(const AuxCommand& command, QWidget* window)
{
    const QFileInfo program(command.program);
    // A bare name such as "tool" is refused rather than searched for in PATH. Directories can
    // count as executable, hence the isFile test.
    if (!program.isAbsolute() || !program.isFile() || !program.isExecutable()) {
        showProblem(window, QStringLiteral("The command \"%1\" cannot be started: %2 is not a "
                                           "program.")
                                .arg(command.name, command.program));
        return false;
    }
    // A missing or empty working folder falls back to the program's own: /opt/x/run starts in
    // /opt/x.
    const QString folder =
        QFileInfo(command.workingFolder).isDir() ? command.workingFolder : program.absolutePath();
    if (!QProcess::startDetached(command.program, {}, folder)) {
        showProblem(window,
                    QStringLiteral("The command \"%1\" could not be started.").arg(command.name));
        return false;
    }
    return true;
}

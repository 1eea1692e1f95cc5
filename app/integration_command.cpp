/*
 * Registers the program's command with the contact manager, then goes through a table of two
 * places in the Contacts view and adds the command where it does not yet exist. A refused call, or
 * an AppError on the way, ends the run as Refused with the reason in `problem`.
 */
#include "app/integration_command.h"

#include "app/frmIntegrate.h"
#include "contactmgr/act_objects.h"
#include "platform/app_error.h"
#include "platform/app_info.h"

IntegrationOutcome integrateIntoContactManager(QString& problem)
{
    constexpr qint16 contactsView = 1;
    try {
        const std::unique_ptr<ActAuxCommands> aux = contactManager().createAuxCommands();
        const QString name = applicationTitle();
        const AuxCommandRegistration r = tressalineRegistration();
        if (aux->AddAuxCommand(r.name, r.programPath, r.workingFolder, r.caption, r.description,
                               r.icon, r.largeIcon, r.flags) != 0) {
            problem = QStringLiteral("the contact manager refused to register the command");
            return IntegrationOutcome::Refused;
        }
        // Pairs the question and the request for one place as member pointers, so the loop below
        // treats both places alike.
        struct Place {
            qint32 (ActAuxCommands::*exists)(qint16, const QString&);
            qint32 (ActAuxCommands::*add)(qint16, const QString&);
            const char* what;
        };
        const Place places[] = {
            {&ActAuxCommands::AuxCommandExistsInToolbar, &ActAuxCommands::AddAuxCommandToToolbar,
             "toolbar button"},
            {&ActAuxCommands::AuxCommandExistsInToolsMenu,
             &ActAuxCommands::AddAuxCommandToToolsMenu, "Tools menu item"},
        };
        bool placed = false;
        for (const Place& place : places) {
            // Non-zero means "already there" in this call, but "refused" in the Add calls.
            if ((*aux.*place.exists)(contactsView, name) != 0)
                continue;
            if ((*aux.*place.add)(contactsView, name) != 0) {
                problem = QStringLiteral("the contact manager refused the %1").arg(place.what);
                return IntegrationOutcome::Refused;
            }
            placed = true;
        }
        // With the toolbar button present and the menu item absent, the first row is skipped, the
        // second sets `placed`, and the outcome is Placed.
        return placed ? IntegrationOutcome::Placed : IntegrationOutcome::AlreadyInPlace;
    } catch (const AppError& error) {
        problem = error.description();
        return IntegrationOutcome::Refused;
    }
}

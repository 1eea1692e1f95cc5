#include "help_commands.h"

#include "error_trap.h"
#include "lookup_request.h"
#include "opener.h"
#include "program_folder.h"
#include "settings.h"

#include <QUrl>

void mnuOnline_Click()
{
    trapErrors({QStringLiteral("frmMain"), ProcedureKind::Sub, QStringLiteral("mnuOnline_Click")},
               [] {
                   // Always a web address: a changed setting must not start a local program.
                   opener().open(QUrl(withWebScheme(settingText(SettingKey::OnlineHelp))));
               });
}

void mnuInstructions_Click()
{
    trapErrors(
        {QStringLiteral("frmMain"), ProcedureKind::Sub, QStringLiteral("mnuInstructions_Click")},
        [] { opener().open(QUrl::fromLocalFile(joinPath(programFolder(), ManualFileName))); });
}

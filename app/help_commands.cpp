#include "app/help_commands.h"

#include "config/settings.h"
#include "platform/error_trap.h"
#include "platform/opener.h"
#include "platform/program_folder.h"
#include "services/lookup_request.h"

#include <QUrl>

void openOnlineHelp()
{
    trapErrors(subIn(u"frmMain", "mnuOnline_Click"), [] {
        // Always a web address: a changed setting must not start a local program.
        opener().open(QUrl(withWebScheme(settingText(SettingKey::OnlineHelp))));
    });
}

void openManual()
{
    trapErrors(subIn(u"frmMain", "mnuInstructions_Click"), [] {
        opener().open(QUrl::fromLocalFile(joinPath(programFolder(), ManualFileName)));
    });
}

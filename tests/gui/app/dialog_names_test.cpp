// Every dialog to a screen reader: every control with a name of its own and no two alike,
// on every tab and in each of the editor's forms.
#include "tests/gui/app/main_window_fixture.h"

#include "tests/gui/layout/new_service_origin.h"
#include "tests/support/accessible_names.h"

#include "app/dlgAbout.h"
#include "app/frmIntegrate.h"
#include "capture/desktop/frmSmartParser.h"
#include "config/desktop/frmCountry.h"
#include "config/desktop/frmPreferences.h"
#include "config/program_paths.h"
#include "download/desktop/frmDownload.h"
#include "services/desktop/frmEdit.h"
#include "services/desktop/frmNew.h"

#include <QComboBox>
#include <QTabWidget>

namespace {

class DialogNames : public MainWindowTest {
protected:
    static void expectNamed(QWidget& dialog, const char* which)
    {
        dialog.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(accessible_names::nameless(dialog), QStringList()) << which;
        EXPECT_EQ(accessible_names::shared(dialog), QStringList()) << which;
        EXPECT_EQ(accessible_names::unspokenEntries(dialog), QStringList()) << which;
    }
};

TEST_F(DialogNames, PreferencesCountryDownloadIntegrationAboutAndCollector)
{
    const QString presetsDir = home.file(QStringLiteral("Presets"));
    {
        frmPreferences dialog([] {});
        for (int tab = 0; tab < dialog.mstOptions->count(); ++tab) {
            dialog.mstOptions->setCurrentIndex(tab);
            expectNamed(dialog, "preferences");
        }
    }
    {
        NewServiceOrigin origin;
        frmCountry dialog(origin);
        expectNamed(dialog, "country");
    }
    {
        frmDownload dialog(presetsDir);
        expectNamed(dialog, "download");
    }
    {
        frmIntegrate dialog([] {});
        expectNamed(dialog, "integrate");
    }
    {
        dlgAbout dialog;
        expectNamed(dialog, "about");
    }
    frmSmartParser collector;
    collector.setAttribute(Qt::WA_DeleteOnClose, false);
    collector.Form_Load(QStringLiteral("Acme Widgets Ltd\r\n12 Harbour Road"),
                        QRect(700, 200, 354, 400));
    expectNamed(collector, "collector");
}

TEST_F(DialogNames, ServiceEditorNewAndEdit)
{
    const ProgramPaths paths{home.file(QStringLiteral("Settings.ini")),
                             home.file(QStringLiteral("Presets"))};
    std::unique_ptr<ActDatabase> database = host.createDatabase();
    ActFields& fields = database->Contact().Fields();
    {
        frmNew dialog(fields, paths);
        expectNamed(dialog, "new");
    }
    writeService(QStringLiteral("Phone"),
                 "Base=1\r\nF9=888\r\nPhFormat9=3,3,4\r\nL7=Department\r\nV9=phone\r\n");
    frmEdit dialog(fields, paths, QStringLiteral("Phone"));
    expectNamed(dialog, "edit");
}

} // namespace

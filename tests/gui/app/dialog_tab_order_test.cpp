// Every dialog from the keyboard: Tab goes through its boxes row by row, left to right, as
// they are laid out.
#include "tests/gui/app/main_window_fixture.h"

#include "tests/gui/layout/new_service_origin.h"
#include "tests/support/tab_order.h"

#include "app/dlgAbout.h"
#include "app/frmIntegrate.h"
#include "config/desktop/frmCountry.h"
#include "config/desktop/frmPreferences.h"
#include "config/program_paths.h"
#include "download/desktop/frmDownload.h"
#include "services/desktop/frmEdit.h"
#include "services/desktop/frmNew.h"

#include <QPushButton>
#include <QTabWidget>

namespace {

class DialogTabOrder : public MainWindowTest {
protected:
    // Each failure message carries which, as the caller checks one dialog after another. The
    // ASSERT returns from this helper alone, so a dialog that never becomes active is reported and
    // the test goes on to the next one.
    static void expectAlongTheLayout(QWidget& dialog, const char* which)
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog)) << which;
        // A dialog may come up with nothing focused; the walk then starts at the next widget in
        // its focus chain.
        QWidget* first = dialog.focusWidget() ? dialog.focusWidget() : dialog.nextInFocusChain();
        QList<QWidget*> visited = tab_order::visit(first);
        // A single stop has no order to compare, so a walk that stays where it began has to fail
        // here. Push buttons still count at this point.
        EXPECT_GT(visited.size(), 1) << which;
        // The dialogs' command buttons stand in a column of their own beside the rest:
        // Tab takes them before or after it.
        visited.removeIf([](QWidget* w) { return qobject_cast<QPushButton*>(w) != nullptr; });
        // The walk begins wherever the focus was, which need not be the top left box.
        visited = tab_order::fromTopLeft(visited);
        EXPECT_EQ(tab_order::againstLayout(visited, dialog), QStringList()) << which;
    }
};

TEST_F(DialogTabOrder, EveryDialog)
{
    const ProgramPaths paths{home.file(QStringLiteral("Settings.ini")),
                             home.file(QStringLiteral("Presets"))};
    std::unique_ptr<ActDatabase> database = host.createDatabase();
    // The fields are reached through database, so it has to outlive frmNew and frmEdit, which are
    // given them.
    ActFields& fields = database->Contact().Fields();
    {
        frmPreferences dialog([] {});
        // A tab widget shows one page at a time, so each page is made current and walked
        // separately.
        for (int tab = 0; tab < dialog.mstOptions->count(); ++tab) {
            dialog.mstOptions->setCurrentIndex(tab);
            expectAlongTheLayout(dialog, "preferences");
        }
    }
    {
        NewServiceOrigin origin;
        frmCountry dialog(origin);
        expectAlongTheLayout(dialog, "country");
    }
    {
        frmDownload dialog(paths.presetsDir);
        expectAlongTheLayout(dialog, "download");
    }
    {
        frmIntegrate dialog([] {});
        expectAlongTheLayout(dialog, "integrate");
    }
    {
        frmNew dialog(fields, paths);
        expectAlongTheLayout(dialog, "new");
    }
    // Written before frmEdit is built, because the dialog is given the service by name alone.
    writeService(QStringLiteral("Phone"), "Base=1\r\nF9=888\r\nL7=Department\r\nV9=phone\r\n");
    frmEdit dialog(fields, paths, QStringLiteral("Phone"));
    expectAlongTheLayout(dialog, "edit");
}

} // namespace

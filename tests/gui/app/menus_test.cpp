// The menu commands: every dialog shown modally with the window out of the topmost
// layer, put back on top afterwards, and each command's follow-up.
#include "tests/gui/app/main_window_fixture.h"

#include "config/settings.h"
#include "tests/support/recording_opener.h"
#include "tests/support/when_shown.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {

// Adds a way to get past modal dialogs. The closer has to be armed before a command is triggered,
// since trigger() does not return until the dialog has closed.
class Menus : public MainWindowTest {
protected:
    // Closes the next modal dialog once it shows, noting its title and whether the main
    // window was out of the topmost layer meanwhile.
    void closeNextDialog(frmMain& w)
    {
        whenShown<QDialog>([this, &w](QDialog* dialog) {
            shownTitles << dialog->windowTitle();
            // Read while the dialog is open; after trigger() returns the flag is set again and
            // would tell nothing.
            topmostWhileShown << bool(w.windowFlags() & Qt::WindowStaysOnTopHint);
            // Rejecting ends the dialog's modal loop, so the test sees what a command does after a
            // cancelled dialog.
            dialog->reject();
        });
    }
    // One entry per closed dialog in both lists, in the order the commands ran.
    QStringList shownTitles;
    QList<bool> topmostWhileShown;
};

TEST_F(Menus, EveryDialogIsShownOutOfTheTopmostLayerAndTheWindowReturnsOnTop)
{
    writeService(QStringLiteral("Maps"), "F0=26\r\n");
    assignButtons({QStringLiteral("Maps")});
    frmMain& w = start();
    // The order of the commands fixes the order of the titles expected below.
    for (QAction* command : {mnuSettings(w), mnuManage(w), mnuEdit(w), mnuIntegrate(w),
                             mnuPreferences(w), mnuAbout(w)}) {
        closeNextDialog(w);
        command->trigger();
        EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint) << command->text().toStdString();
        // Qt hides a window when its flags are changed, so it has to be shown again each time, and
        // the flag alone would not prove that.
        EXPECT_TRUE(w.isVisible());
    }
    EXPECT_EQ(shownTitles,
              (QStringList{QStringLiteral("New Service"), QStringLiteral("Download New Services"),
                           QStringLiteral("Edit a service"), QStringLiteral("Integrate with ACT!"),
                           QStringLiteral("Preferences"), QStringLiteral("About Tressaline")}));
    // Six entries for six commands: a dialog that failed to appear would make the list too short.
    EXPECT_EQ(topmostWhileShown, QList<bool>(6, false));
    EXPECT_TRUE(prompts.prompts.isEmpty()) << prompts.prompts.value(0).text.toStdString();
}

TEST_F(Menus, EditingTheServiceHandsItsNameAndReReadsTheWindowAfterwards)
{
    writeService(QStringLiteral("Phone~book"), "F0=26\r\n");
    assignButtons({QStringLiteral("Phone~book")});
    frmMain& w = start();
    // This text must be gone afterwards, which shows that the slots are read anew and not merely
    // relabelled.
    txtField(w, 0)->setText(QStringLiteral("typed"));
    // The service changes while the dialog is open.
    QTimer::singleShot(
        0, [this] { writeService(QStringLiteral("Phone~book"), "F0=25\r\nF7=26\r\nL7=Who\r\n"); });
    closeNextDialog(w);
    mnuPopupSettings(w)->trigger();
    EXPECT_EQ(w.currentButton(), QStringLiteral("Phone~book"));
    EXPECT_EQ(txtField(w, 0)->text(), QStringLiteral("Smith & Co"));
    EXPECT_EQ(txtField(w, 7)->text(), QStringLiteral("Ann Smith"));
    EXPECT_EQ(lblField(w, 7)->text(), QStringLiteral("Who"));
    // One custom slot is now in use, so the height is that of a single-slot address layout, up
    // from 5570.
    EXPECT_EQ(w.LayoutHeight(), 5930);
}

TEST_F(Menus, ManageServicesRefreshesTheCaptions)
{
    writeService(QStringLiteral("Maps"), "F0=26\r\n");
    assignButtons({QStringLiteral("Maps")});
    frmMain& w = start();
    // The timer fires inside the dialog's event loop, after start-up has read the service. The
    // button assignment stays in the settings file, but its service file is gone, so the refreshed
    // caption must be empty.
    QTimer::singleShot(0, [this] { QFile::remove(home.file(QStringLiteral("Presets/Maps.isf"))); });
    closeNextDialog(w);
    mnuManage(w)->trigger();
    EXPECT_EQ(w.buttonCaption(0), QString());
}

TEST_F(Menus, HelpCommandsOpenTheHelpPageAndTheManual)
{
    // Has to exist before the commands run, so that it receives what they open. No dialog appears
    // here, hence no closer is armed.
    RecordingOpener opened;
    frmMain& w = start();
    mnuOnline(w)->trigger();
    mnuInstructions(w)->trigger();
    // A fatal check, because the lines below index both entries.
    ASSERT_EQ(opened.opened.size(), 2);
    EXPECT_EQ(opened.opened[0].toString(), settingText(SettingKey::OnlineHelp));
    EXPECT_EQ(opened.opened[1],
              QUrl::fromLocalFile(home.file(QStringLiteral("Tressaline_manual.pdf"))));
}

} // namespace

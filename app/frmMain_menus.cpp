// frmMain: the menu tree, the preset buttons' context menu, and the showing of dialogs
// out of the topmost layer.
#include "app/frmMain.h"

#include "app/dlgAbout.h"
#include "app/frmIntegrate.h"
#include "app/help_commands.h"
#include "config/desktop/frmPreferences.h"
#include "config/IniLib.h"
#include "download/desktop/frmDownload.h"
#include "platform/conversions.h"
#include "platform/desktop/dialog_parent.h"
#include "platform/desktop/screen_twips.h"
#include "platform/error_trap.h"
#include "services/desktop/frmEdit.h"
#include "services/desktop/frmNew.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <utility>

// Has to run before anything that uses a menu action: it sets the member pointers that
// forgetUpdateRecord and mnuUndo_Click use without a null test. Qt's parent objects own the menus
// and actions, so the members must not be deleted.
void frmMain::createMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    mnuSettings = file->addAction(QStringLiteral("New Service..."));
    mnuManage = file->addAction(QStringLiteral("Manage Services..."));
    file->addSeparator();
    mnuExit = file->addAction(QStringLiteral("Exit"));

    QMenu* edit = menuBar()->addMenu(QStringLiteral("Edit"));
    mnuUndo = edit->addAction(QStringLiteral("Undo Update ACT!"));
    // There is nothing to undo yet; cmdUpdateACT_Click enables the item after an update. The
    // caption above doubles as state: forgetUpdateRecord and mnuUndo_Click compare it with
    // undoUpdateCaption, so the two texts must stay equal.
    mnuUndo->setEnabled(false);
    edit->addSeparator();
    mnuEdit = edit->addAction(QStringLiteral("Edit a Service..."));

    QMenu* contact = menuBar()->addMenu(QStringLiteral("Contact"));
    mnuClearAll = contact->addAction(QStringLiteral("Clear all fields"));
    mnuFillFromPage = contact->addAction(QStringLiteral("Fill from page"));
    mnuFillFromPage->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    // From the Smart Data Collector's window too, as the grab keys.
    mnuFillFromPage->setShortcutContext(Qt::ApplicationShortcut);
    contact->addSeparator();
    mnuLoadAll = contact->addAction(QStringLiteral("Load all fields"));

    QMenu* options = menuBar()->addMenu(QStringLiteral("Options"));
    mnuIntegrate = options->addAction(QStringLiteral("Integrate with ACT!..."));
    options->addSeparator();
    mnuPreferences = options->addAction(QStringLiteral("Preferences..."));

    QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
    mnuOnline = help->addAction(QStringLiteral("Online Help"));
    mnuInstructions = help->addAction(QStringLiteral("User's manual"));
    help->addSeparator();
    mnuAbout = help->addAction(QStringLiteral("About..."));

    // The client area starts on a whole device pixel below the menu bar: its lists keep to
    // whole device pixels from its edge.
    menuBar()->setFixedHeight(
        wholeDevicePixels(menuBar()->sizeHint().height(), menuBar()->devicePixelRatioF()));

    // Never in the menu bar: the preset buttons' context menu.
    mnuPopup = new QMenu(QStringLiteral("Popup"), this);
    mnuPopupSettings = mnuPopup->addAction(QStringLiteral("&Edit"));
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    // The table copies the pointers, so it has to come after the last addAction. A new action
    // needs a row here to get its object name.
    const std::pair<QAction*, const char*> named[] = {{mnuSettings, "mnuSettings"},
                                                      {mnuManage, "mnuManage"},
                                                      {mnuExit, "mnuExit"},
                                                      {mnuUndo, "mnuUndo"},
                                                      {mnuEdit, "mnuEdit"},
                                                      {mnuClearAll, "mnuClearAll"},
                                                      {mnuFillFromPage, "mnuFillFromPage"},
                                                      {mnuLoadAll, "mnuLoadAll"},
                                                      {mnuIntegrate, "mnuIntegrate"},
                                                      {mnuPreferences, "mnuPreferences"},
                                                      {mnuOnline, "mnuOnline"},
                                                      {mnuInstructions, "mnuInstructions"},
                                                      {mnuAbout, "mnuAbout"},
                                                      {mnuPopupSettings, "mnuPopupSettings"}};
    for (const auto& [action, name] : named)
        action->setObjectName(QString::fromLatin1(name));
    // chkServices_MouseDown emits this signal for a button other than the left one. popup()
    // returns at once, unlike exec(), so the mouse handler is not held up while the menu is open.
    connect(this, &frmMain::showPopupMenu, this, [this] { mnuPopup->popup(QCursor::pos()); });

    connect(mnuFillFromPage, &QAction::triggered, this, &frmMain::mnuFillFromPage_Click);
    connect(mnuSettings, &QAction::triggered, this, &frmMain::mnuSettings_Click);
    connect(mnuManage, &QAction::triggered, this, &frmMain::mnuManage_Click);
    connect(mnuEdit, &QAction::triggered, this, &frmMain::mnuEdit_Click);
    connect(mnuPopupSettings, &QAction::triggered, this, &frmMain::mnuPopupSettings_Click);
    connect(mnuIntegrate, &QAction::triggered, this, &frmMain::mnuIntegrate_Click);
    connect(mnuPreferences, &QAction::triggered, this, &frmMain::mnuPreferences_Click);
    connect(mnuAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);
    connect(mnuOnline, &QAction::triggered, this, &frmMain::mnuOnline_Click);
    connect(mnuInstructions, &QAction::triggered, this, &frmMain::mnuInstructions_Click);
    connect(this, &frmMain::editServiceForCountries, this, [this] { showEditDialog(true); });
}

// The handlers here that open a dialog build it on their own stack and pass it through this
// method. It returns once the dialog has closed, so callbacks the dialog makes meanwhile find
// their captures alive.
void frmMain::showDialog(QDialog& dialog)
{
    // A dialog (the download dialog among them) runs its own event loop; the contact
    // is read again once it has closed.
    const EventGate::Scope handler(m_gate);
    PlaceWindow(false);
    setDialogOwner(dialog, this);
    // The gate scope above lasts until this method returns, so what a caller does next, such as
    // Refresh_Labels, runs after that scope has ended.
    dialog.exec();
    // A restart begun in the dialog hid the window until the program ends.
    if (!tmr1->isActive())
        PlaceWindow(true);
}

// No refresh follows: lstServices_GotFocus refills a service list from sPresetsDir whenever the
// list gets the focus, so a service file added there shows up at the next opening.
void frmMain::mnuSettings_Click()
{
    trapErrors(subIn(u"frmMain", "mnuSettings_Click"), [&] {
        frmNew dialog(*m_act.oActFields, {sSettingsFile, sPresetsDir});
        showDialog(dialog);
    });
}

void frmMain::mnuManage_Click()
{
    trapErrors(subIn(u"frmMain", "mnuManage_Click"), [&] {
        frmDownload dialog(sPresetsDir);
        showDialog(dialog);
        // The dialog is given sPresetsDir, where the current sServiceFile lies too, so the labels
        // are renewed however the dialog was closed.
        Refresh_Labels();
    });
}

// Edits the service named in sCurrentButton, which has to be right before the call. The dialog is
// destroyed on return, before mnuEdit_Click reads the contact again.
void frmMain::showEditDialog(bool openCountryWindow)
{
    frmEdit dialog(*m_act.oActFields, {sSettingsFile, sPresetsDir}, sCurrentButton);
    dialog.bOpenCountryWindow = openCountryWindow;
    showDialog(dialog);
}

void frmMain::mnuEdit_Click()
{
    trapErrors(subIn(u"frmMain", "mnuEdit_Click"), [&] {
        // Cuts the service file's path down to the bare name: with sPresetsDir "/data/presets",
        // the path "/data/presets/Phones.isf" becomes "Phones.isf" and then "Phones". The work is
        // done on a copy because sServiceFile is still needed whole below.
        QString current = sServiceFile;
        current.replace(sPresetsDir + u'/', QString());
        current.replace(QStringLiteral(".isf"), QString());
        sCurrentButton = current;
        showEditDialog(false);
        // The edit may have changed the service's fields, so contact, labels and form size are all
        // renewed, also after a cancelled dialog.
        Get_Contact(false);
        Refresh_Labels();
        // Read from the file again, as the edit may have changed it; a service without a Base key
        // counts as "0".
        Resize_Form(toInt16(
            GetKeyValue(ServiceKey::Section, ServiceKey::Base, QStringLiteral("0"), sServiceFile)));
    });
}

// Edits the service in sServiceFile, as the Edit menu does: the popup signal carries no button
// number.
void frmMain::mnuPopupSettings_Click()
{
    trapErrors(subIn(u"frmMain", "mnuPopupSettings_Click"), [&] { mnuEdit_Click(); });
}

void frmMain::mnuIntegrate_Click()
{
    trapErrors(subIn(u"frmMain", "mnuIntegrate_Click"), [&] {
        // bRestartACT is set first so that it already holds while Form_Unload runs. Afterwards
        // showDialog leaves the window where it is if tmr1 is running.
        frmIntegrate dialog([this] {
            bRestartACT = true;
            Form_Unload();
        });
        showDialog(dialog);
    });
}

void frmMain::mnuPreferences_Click()
{
    trapErrors(subIn(u"frmMain", "mnuPreferences_Click"), [&] {
        // Passed as a callback so that the dialog can have the main window recoloured while it is
        // still open.
        frmPreferences dialog([this] { Refresh_Colors(); });
        showDialog(dialog);
    });
}

void frmMain::mnuAbout_Click()
{
    trapErrors(subIn(u"frmMain", "mnuAbout_Click"), [&] {
        dlgAbout dialog;
        showDialog(dialog);
    });
}

void frmMain::mnuOnline_Click()
{
    trapErrors(subIn(u"frmMain", "mnuOnline_Click"), [&] { openOnlineHelp(); });
}

void frmMain::mnuInstructions_Click()
{
    trapErrors(subIn(u"frmMain", "mnuInstructions_Click"), [&] { openManual(); });
}

#pragma once
// The main window's controls as a test reaches them: by the object names the window gives
// them ("txtField3", "cmdGO", "mnuUndo"). A control that is not there throws, so the test
// fails where it looks for it instead of crashing on a null pointer.

#include "app/frmMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <stdexcept>
#include <string>

template <typename Control> Control* mainWindowControl(const frmMain& w, const QString& name)
{
    auto* control = w.findChild<Control*>(name, Qt::FindChildrenRecursively);
    if (!control)
        throw std::logic_error("frmMain has no " +
                               std::string(Control::staticMetaObject.className()) + " named " +
                               name.toStdString());
    return control;
}

template <typename Control>
Control* mainWindowControl(const frmMain& w, const char* name, int index)
{
    return mainWindowControl<Control>(w, QString::fromLatin1(name) + QString::number(index));
}

// The four preset buttons, their arrows and their lists.
inline QPushButton* chkServices(const frmMain& w, int i)
{
    return mainWindowControl<QPushButton>(w, "chkServices", i);
}
inline QPushButton* chkdropdown(const frmMain& w, int i)
{
    return mainWindowControl<QPushButton>(w, "chkdropdown", i);
}
inline QListWidget* lstServices(const frmMain& w, int i)
{
    return mainWindowControl<QListWidget>(w, "lstServices", i);
}

// The options frame and the phone field.
inline QGroupBox* fraOptions(const frmMain& w)
{
    return mainWindowControl<QGroupBox>(w, QStringLiteral("fraOptions"));
}
inline QRadioButton* optOption(const frmMain& w, int i)
{
    return mainWindowControl<QRadioButton>(w, "optOption", i);
}
inline QComboBox* cboPhone(const frmMain& w)
{
    return mainWindowControl<QComboBox>(w, QStringLiteral("cboPhone"));
}

// The ten slots.
inline QGroupBox* fraContactInformation(const frmMain& w)
{
    return mainWindowControl<QGroupBox>(w, QStringLiteral("fraContactInformation"));
}
inline QLabel* imgPoint(const frmMain& w, int i)
{
    return mainWindowControl<QLabel>(w, "imgPoint", i);
}
inline QLabel* lblField(const frmMain& w, int i)
{
    return mainWindowControl<QLabel>(w, "lblField", i);
}
inline QLineEdit* txtField(const frmMain& w, int i)
{
    return mainWindowControl<QLineEdit>(w, "txtField", i);
}
inline QPushButton* cmdClear(const frmMain& w, int i)
{
    return mainWindowControl<QPushButton>(w, "cmdClear", i);
}
inline QPushButton* cmdGrab(const frmMain& w, int i)
{
    return mainWindowControl<QPushButton>(w, "cmdGrab", i);
}

// The buttons below the slots.
inline QCheckBox* chkClose(const frmMain& w)
{
    return mainWindowControl<QCheckBox>(w, QStringLiteral("chkClose"));
}
inline QPushButton* cmdGO(const frmMain& w)
{
    return mainWindowControl<QPushButton>(w, QStringLiteral("cmdGO"));
}
inline QPushButton* cmdUpdateACT(const frmMain& w)
{
    return mainWindowControl<QPushButton>(w, QStringLiteral("cmdUpdateACT"));
}
inline QPushButton* cmdNewContact(const frmMain& w)
{
    return mainWindowControl<QPushButton>(w, QStringLiteral("cmdNewContact"));
}

// The menu commands, the preset buttons' context menu and the restart's timer.
inline QAction* mnuSettings(const frmMain& w)
{
    return mainWindowControl<QAction>(w, QStringLiteral("mnuSettings"));
}
inline QAction* mnuManage(const frmMain& w)
{
    return mainWindowControl<QAction>(w, QStringLiteral("mnuManage"));
}
inline QAction* mnuExit(const frmMain& w)
{
    return mainWindowControl<QAction>(w, QStringLiteral("mnuExit"));
}
inline QAction* mnuUndo(const frmMain& w)
{
    return mainWindowControl<QAction>(w, QStringLiteral("mnuUndo"));
}
inline QAction* mnuEdit(const frmMain& w)
{
    return mainWindowControl<QAction>(w, QStringLiteral("mnuEdit"));
}
inline QAction* mnuClearAll(const frmMain& w)
{
    return mainWindowControl<QAction>(w, QStringLiteral("mnuClearAll"));
}
inline QAction* mnuFillFromPage(const frmMain& w)
{
    return mainWindowControl<QAction>(w, QStringLiteral("mnuFillFromPage"));
}
inline QAction* mnuLoadAll(const frmMain& w)
{
    return mainWindowControl<QAction>(w, QStringLiteral("mnuLoadAll"));
}
inline QAction* mnuIntegrate(const frmMain& w)
{
    return mainWindowControl<QAction>(w, QStringLiteral("mnuIntegrate"));
}
inline QAction* mnuPreferences(const frmMain& w)
{
    return mainWindowControl<QAction>(w, QStringLiteral("mnuPreferences"));
}
inline QAction* mnuOnline(const frmMain& w)
{
    return mainWindowControl<QAction>(w, QStringLiteral("mnuOnline"));
}
inline QAction* mnuInstructions(const frmMain& w)
{
    return mainWindowControl<QAction>(w, QStringLiteral("mnuInstructions"));
}
inline QAction* mnuAbout(const frmMain& w)
{
    return mainWindowControl<QAction>(w, QStringLiteral("mnuAbout"));
}
inline QMenu* mnuPopup(const frmMain& w)
{
    return mainWindowControl<QMenu>(w, QStringLiteral("mnuPopup"));
}
inline QAction* mnuPopupSettings(const frmMain& w)
{
    return mainWindowControl<QAction>(w, QStringLiteral("mnuPopupSettings"));
}
inline QTimer* tmr1(const frmMain& w)
{
    return mainWindowControl<QTimer>(w, QStringLiteral("tmr1"));
}

// frmMain: what a screen reader says for each control, and the order the Tab key takes.
#include "app/frmMain.h"

#include "app/control_names.h"
#include "platform/desktop/alt_letters.h"
#include "platform/desktop/drop_down_entry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

void frmMain::nameControls()
{
    cboPhone->setAccessibleName(QStringLiteral("Phone field"));
    // The menus carry no access keys: Alt with a letter does nothing in a box.
    dropAltLetters(cboPhone);
    selectChosenEntryInList(cboPhone);
    for (QLineEdit* box : txtField)
        dropAltLetters(box);
    for (int i = 0; i < 4; ++i) {
        namePreset(i);
        // A key press on the arrow opens the list as a mouse press does (the mouse press
        // itself never reaches the button's click).
        connect(chkdropdown[i], &QPushButton::clicked, this,
                [this, i] { chkdropdown_MouseDown(i); });
    }
    orderTabs();
    connectGoToolTip();
}

void frmMain::namePreset(int i)
{
    const QString caption = buttonCaption(i);
    chkServices[i]->setAccessibleName(presetName(i, caption));
    chkdropdown[i]->setAccessibleName(presetServicesName(i, caption));
    lstServices[i]->setAccessibleName(presetListName(i, caption));
}

void frmMain::nameSlot(int i, const QString& caption)
{
    lblField[i]->setBuddy(txtField[i]);
    txtField[i]->setAccessibleName(slotBoxName(caption));
    cmdClear[i]->setAccessibleName(slotClearName(caption));
    cmdGrab[i]->setAccessibleName(slotGrabName(caption));
    imgPoint[i]->setAccessibleName(slotPointerName(caption));
}

void frmMain::orderTabs()
{
    // Row by row, left to right, as the window is laid out; each preset's list comes
    // right after its arrow, where it drops down.
    QList<QWidget*> order;
    for (int i = 0; i < 4; ++i)
        order << chkServices[i] << chkdropdown[i] << lstServices[i];
    for (QRadioButton* option : optOption)
        order << option;
    order << cboPhone;
    for (int i = 0; i < SlotCount; ++i)
        order << txtField[i] << cmdClear[i] << cmdGrab[i];
    order << cmdGO << cmdUpdateACT << cmdNewContact << chkClose;
    for (qsizetype n = 1; n < order.size(); ++n)
        setTabOrder(order[n - 1], order[n]);
}

// frmMain: the four preset buttons, their arrows and their service lists.
#include "app/frmMain.h"

#include "config/IniLib.h"
#include "config/settings.h"
#include "platform/conversions.h"
#include "platform/error_trap.h"
#include "platform/program_folder.h"
#include "services/desktop/service_list.h"
#include "services/service_catalogue.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == fraContactInformation && type == QEvent::MouseButtonPress) {
        fraContactInformation_Click();
        return false;
    }
    if (watched == cmdGO && (type == QEvent::FocusIn || type == QEvent::FocusOut))
        describeGo();
    if (type == QEvent::FocusIn)
        for (int i = 0; i < SlotCount; ++i)
            if (watched == txtField[i])
                txtField_GotFocus(i);
    for (int i = 0; i < 4; ++i) {
        if (watched == chkServices[i] && type == QEvent::MouseButtonPress) {
            const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
            chkServices_MouseDown(i, button);
            // Only the left button presses a preset button.
            return button != Qt::LeftButton;
        }
        if (watched == chkdropdown[i] &&
            (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)) {
            chkdropdown_MouseDown(i);
            return true;
        }
        if (watched == lstServices[i] &&
            (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) &&
            lstServices_KeyPress(i, *static_cast<QKeyEvent*>(event)))
            return true;
        if (watched == lstServices[i] && type == QEvent::FocusIn)
            lstServices_GotFocus(i);
        if (watched == lstServices[i] && type == QEvent::FocusOut)
            lstServices_LostFocus(i);
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::chkdropdown_MouseDown(int i)
{
    trapErrors(subIn(u"frmMain", "chkdropdown_MouseDown"), [&] {
        chkdropdown[i]->setChecked(false);
        // The list must be visible before it can take the focus, and gaining the focus is what
        // fills it through lstServices_GotFocus.
        lstServices[i]->setVisible(true);
        lstServices[i]->raise();
        lstServices[i]->setFocus(Qt::MouseFocusReason);
    });
}

void frmMain::lstServices_GotFocus(int i)
{
    trapErrors(subIn(u"frmMain", "lstServices_GotFocus"), [&] {
        lstServices[i]->clear();
        const QString path = joinPath(sPresetsDir, buttonService(i) + QStringLiteral(".isf"));
        const QString name = GetKeyValue(ServiceKey::Section, ServiceKey::Name, QString(), path);
        // The preselection chooses nothing: only a click or Enter does.
        Fill_Service_List(*lstServices[i], sPresetsDir, name);
    });
}

bool frmMain::lstServices_KeyPress(int i, QKeyEvent& key)
{
    // As a drop-down on the desktop: the arrows only move, Enter or Space chooses, Escape
    // closes with nothing chosen. The keys are the list's, not the window's (Enter is GO).
    const int code = key.key();
    const bool chooses = code == Qt::Key_Return || code == Qt::Key_Enter || code == Qt::Key_Space;
    if (!chooses && code != Qt::Key_Escape)
        return false;
    if (key.type() == QEvent::ShortcutOverride) {
        key.accept();
        return false;
    }
    if (chooses) {
        lstServices_Click(i);
        // The focus comes back to the preset, which now names its new service.
        if (!lstServices[i]->isVisible() && chkServices[i]->isVisible())
            chkServices[i]->setFocus(Qt::OtherFocusReason);
    } else {
        lstServices[i]->setVisible(false);
        chkdropdown[i]->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

void frmMain::lstServices_LostFocus(int i)
{
    trapErrors(subIn(u"frmMain", "lstServices_LostFocus"),
               [&] { lstServices[i]->setVisible(false); });
}

void frmMain::lstServices_Click(int i)
{
    trapErrors(subIn(u"frmMain", "lstServices_Click"), [&] {
        if (bLoading)
            return;
        QListWidgetItem* chosen = lstServices[i]->currentItem();
        if (!chosen)
            return;
        const QString text = chosen->text();
        // Hidden before the focus leaves it: a list that is gone keeps no focused entry.
        lstServices[i]->setVisible(false);
        if (cmdGO->isVisible())
            cmdGO->setFocus();
        WriteKey(QStringLiteral("Buttons"), QString::number(i + 1), toFileNameForm(text),
                 sSettingsFile);
        setButtonCaption(i, text.left(22));
        showPresetPressed(i, true);
        chkServices_Click(i);
    });
}

void frmMain::chkServices_MouseDown(int, Qt::MouseButton button)
{
    trapErrors(subIn(u"frmMain", "chkServices_MouseDown"), [&] {
        if (button != Qt::LeftButton)
            emit showPopupMenu();
    });
}

void frmMain::forgetUneditedSlots()
{
    // A slot that shows what was read for it holds nothing of the user's: it is read
    // afresh under the new option. Edits and grabs keep their slot.
    for (int i = 0; i < SlotCount; ++i)
        if (txtField[i]->text() == m_readFromContact[i])
            m_reading.sFieldCode[i].clear();
}

void frmMain::showPresetPressed(int i, bool pressed)
{
    const QSignalBlocker byTheProgram(chkServices[i]);
    chkServices[i]->setChecked(pressed);
}

void frmMain::chkServices_Click(int i)
{
    trapErrors(subIn(u"frmMain", "chkServices_Click"), [&] {
        if (buttonCaption(i).isEmpty()) {
            // A button without a service cannot stay pressed.
            showPresetPressed(i, false);
            if (cmdGO->isEnabled())
                cmdGO->setFocus();
            return;
        }
        // The program's own changes of a button run no reaction (showPresetPressed), so a
        // button released here was the pressed one, clicked again: it stays pressed.
        if (!chkServices[i]->isChecked()) {
            showPresetPressed(i, true);
            if (cmdGO->isEnabled())
                cmdGO->setFocus();
            return;
        }
        storeSetting(SettingKey::Pressed, i);
        cmdGO->setEnabled(true);
        if (cmdGO->isVisible())
            cmdGO->setFocus();
        for (int j = 0; j < 4; ++j)
            if (j != i)
                showPresetPressed(j, false);
        chkdropdown[i]->setChecked(false);
        // The kept values of an update name the fields of the service it was made with.
        forgetUpdateRecord();
        sServiceFile = joinPath(sPresetsDir, buttonService(i) + QStringLiteral(".isf"));
        iPressedButton = qint16(i);
        // The preset's option stands before the one read of its slots: the remembered
        // one, or Custom when the phone list, filled at the first phone-based preset,
        // selects its remembered phone.
        const int optionBefore = m_options->checkedId();
        {
            const QScopedValueRollback applying(m_applyingPresetOption, true);
            Refresh_Labels();
            Resize_Form(toInt16(GetKeyValue(ServiceKey::Section, ServiceKey::Base,
                                            QStringLiteral("0"), sServiceFile)));
        }
        if (m_options->checkedId() != optionBefore)
            forgetUneditedSlots();
        Get_Contact(false);
        describeGo(); // another service asks another request of the same slots
    });
}

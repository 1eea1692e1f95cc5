// frmMain: Update Contact, New Contact and the undo command.
#include "app/frmMain.h"

#include "platform/error_trap.h"
#include "platform/prompter.h"
#include "writeback/contact_writeback.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString undoUpdateCaption = QStringLiteral("Undo Update ACT!");
const QString undoGrabCaption = QStringLiteral("Undo last grab");

// Clears a flag however the scope is left.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

} // namespace

WritebackSlots frmMain::writebackSlots() const
{
    WritebackSlots states;
    for (int i = 0; i < SlotCount; ++i) {
        states.text[i] = txtField[i]->text();
        states.code[i] = m_reading.sFieldCode[i];
        states.grabEnabled[i] = cmdGrab[i]->isEnabled();
    }
    return states;
}

void frmMain::forgetUpdateRecord()
{
    m_updateRecord = UpdateRecord{};
    if (mnuUndo->text() == undoUpdateCaption)
        mnuUndo->setEnabled(false);
}

void frmMain::cmdUpdateACT_Click()
{
    const EventGate::Scope handler(m_gate);
    trapErrors(subIn(u"frmMain", "cmdUpdateACT_Click"), [&] {
        unload_SmartParser();
        if (!confirm(QStringLiteral("Are you sure you want to update ACT! current contact?")))
            return;
        updateContact(m_act.objects(), writebackSlots(), m_updateRecord);
        mnuUndo->setText(undoUpdateCaption);
        mnuUndo->setEnabled(true);
    });
}

void frmMain::cmdNewContact_Click()
{
    const EventGate::Scope handler(m_gate);
    trapErrors(subIn(u"frmMain", "cmdNewContact_Click"), [&] {
        unload_SmartParser();
        const WritebackSlots states = writebackSlots();
        // The saved values of an update belong to the contact it was made on.
        forgetUpdateRecord();
        FlagScope creating(bNewContact);
        newContact(m_act.objects(), states);
    });
}

void frmMain::mnuUndo_Click()
{
    const EventGate::Scope handler(m_gate);
    trapErrors(subIn(u"frmMain", "mnuUndo_Click"), [&] {
        if (mnuUndo->text() == undoUpdateCaption) {
            // Only onto the contact and the fields the values were taken from.
            if (!m_updateRecord.valid || m_updateRecord.codes != m_reading.sFieldCode ||
                m_updateRecord.contactId != m_act.oActContact->GetCurrentID()) {
                forgetUpdateRecord();
                return;
            }
            undoUpdate(*m_act.oActContact, *m_act.oActFields, m_updateRecord);
            m_updateRecord = UpdateRecord{};
        } else {
            emit restoreLastGrab();
        }
        mnuUndo->setEnabled(false);
    });
}

void frmMain::unload_SmartParser()
{
    trapErrors(subIn(u"frmMain", "unload_SmartParser"), [&] {
        if (bSmartParserOn)
            emit closeSmartParser();
        bSmartParserOn = false;
    });
}

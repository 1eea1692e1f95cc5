// frmMain: the grab and clear buttons, "Clear all fields" and the Smart Data Collector.
#include "app/frmMain.h"

#include "capture/browser_grab.h"
#include "capture/frmSmartParser.h"
#include "capture/grab_rules.h"
#include "platform/error_trap.h"
#include "writeback/phone_format.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>

namespace {

const PhoneFormatting phoneFormatting{
    [](const QString& code) { return isPhone(*oActFields, code); },
    [](const QString& text) { return PhoneFormat(actObjects(), text); }};

} // namespace

GrabSlots frmMain::grabSlots() const
{
    GrabSlots shown = m_grabRecord;
    for (int i = 0; i < SlotCount; ++i)
        shown.text[i] = txtField[i]->text();
    return shown;
}

void frmMain::applyGrabSlots(const GrabSlots& shown)
{
    m_grabRecord = shown;
    for (int i = 0; i < SlotCount; ++i)
        if (txtField[i]->text() != shown.text[i])
            txtField[i]->setText(shown.text[i]);
}

void frmMain::cmdGrab_Click(int Index)
{
    const EventGate::Scope handler(m_gate);
    trapErrors(subIn(u"frmMain", "cmdGrab_Click"), [&] {
        GrabSlots shown = grabSlots();
        // Whatever a failing step leaves, the slots written so far and the record stay.
        auto keep = qScopeGuard([&] { applyGrabSlots(shown); });
        startGrabRecord(shown, Index);
        if (!bSmartParserOn) {
            sGrabbed = grabBrowserText(WindowHandle(winId()));
            if (!isMultiLine(sGrabbed))
                sGrabbed =
                    writeBrowserGrab(shown, sGrabbed, Index, sFieldCode[Index], phoneFormatting);
            else
                m_collector = openSmartParser(this, sGrabbed, bSmartParserOn);
        } else if (m_collector) {
            const bool selected = m_collector->txtCurrent->hasSelectedText();
            const QString text = selected ? m_collector->txtCurrent->selectedText()
                                          : m_collector->txtCurrent->text();
            Update_Contact_Info(shown, text, Index, sFieldCode[Index], phoneFormatting);
            keep.dismiss();
            applyGrabSlots(shown);
            m_collector->RemoveText(selected);
        }
        mnuUndo->setText(QStringLiteral("Undo last grab"));
        mnuUndo->setEnabled(true);
        PlaceWindow(true);
    });
}

void frmMain::cmdClear_Click(int Index)
{
    GrabSlots shown = grabSlots();
    ::cmdClear_Click(
        shown, Index, [] { return oActViews->GetActive()->Type(); }, sFieldValue[Index]);
    applyGrabSlots(shown);
}

void frmMain::mnuClearAll_Click()
{
    GrabSlots shown = grabSlots();
    ::mnuClearAll_Click(shown);
    applyGrabSlots(shown);
}

void frmMain::connectGrabbing()
{
    for (int i = 0; i < SlotCount; ++i) {
        connect(cmdGrab[i], &QPushButton::clicked, this, [this, i] { cmdGrab_Click(i); });
        connect(cmdClear[i], &QPushButton::clicked, this, [this, i] { cmdClear_Click(i); });
        txtField[i]->installEventFilter(this);
    }
    // Ctrl+1 .. Ctrl+9 and Ctrl+0 grab into slots 1 to 10 from any of the program's
    // windows, the Smart Data Collector's too; a modal dialog keeps them off.
    for (int i = 0; i < SlotCount; ++i) {
        const Qt::Key digit = Qt::Key(Qt::Key_0 + (i + 1) % 10);
        auto* key = new QShortcut(QKeySequence(Qt::CTRL | digit), this);
        key->setContext(Qt::ApplicationShortcut);
        connect(key, &QShortcut::activated, this, [this, i] {
            if (cmdGrab[i]->isEnabled() && cmdGrab[i]->isVisibleTo(this))
                cmdGrab[i]->click();
        });
        // The clear buttons are no Tab stops, which would double the walk through the
        // slots: Ctrl+Shift and the slot's digit press them.
        auto* clearKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | digit), this);
        connect(clearKey, &QShortcut::activated, this, [this, i] {
            if (cmdClear[i]->isEnabled() && cmdClear[i]->isVisibleTo(this))
                cmdClear[i]->click();
        });
    }
    connect(this, &frmMain::restoreLastGrab, this, [this] {
        GrabSlots shown = grabSlots();
        ::restoreLastGrab(shown);
        applyGrabSlots(shown);
    });
    connect(this, &frmMain::closeSmartParser, this,
            [this] { ::unload_SmartParser(m_collector, bSmartParserOn); });
    connect(this, &frmMain::smartParserNextLine, this, [this] {
        if (m_collector)
            m_collector->cmdUp_Click();
    });
}

void frmMain::txtField_GotFocus(int Index)
{
    trapErrors(subIn(u"frmMain", "txtField_GotFocus"), [&] {
        // After the focus event the line edit places its cursor; select once that is done.
        QLineEdit* box = txtField[Index];
        QMetaObject::invokeMethod(
            box, [box] { box->selectAll(); }, Qt::QueuedConnection);
    });
}

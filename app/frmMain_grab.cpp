// frmMain: the grab and clear buttons, "Fill from page", "Clear all fields" and the Smart
// Data Collector.
#include "app/frmMain.h"

#include "app/page_fill.h"
#include "capture/desktop/browser_grab.h"
#include "capture/desktop/frmSmartParser.h"
#include "capture/grab_rules.h"
#include "capture/page_entity.h"
#include "config/IniLib.h"
#include "platform/conversions.h"
#include "platform/error_trap.h"
#include "platform/prompter.h"
#include "services/field_list.h"
#include "services/phone_format.h"
#include "services/service_file.h"

#include <QHash>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>

namespace {

// The counterpart of each field a service can name, by the field's label and type.
std::function<PageField(qint32)> contactFieldsOnPage(ActFields& fields, int base)
{
    // The labels are gathered once, so each later lookup is a hash read. QHash::insert replaces,
    // so if two entries share a code, the later caption is kept.
    QHash<qint32, QString> labels;
    for (const FieldListEntry& entry : fieldListEntries(fields, EditorFieldFilter, 0, base))
        labels.insert(entry.code, entry.caption);
    // The returned function owns its copy of the labels but holds fields by reference, so it must
    // not outlive them. A code that is not in the list gets an empty label.
    return [&fields, labels](qint32 id) {
        return pageFieldOf(id, labels.value(id), isPhone(fields, QString::number(id)));
    };
}

// Several entities, one after another, their lines for the Smart Data Collector.
QString collectorText(const QList<PageEntity>& entities)
{
    QStringList blocks;
    for (const PageEntity& entity : entities)
        blocks.append(entityLines(entity).join(QStringLiteral("\r\n")));
    // A blank line separates the entities: one with lines a, b and one with line c give a, b, an
    // empty line, c.
    return blocks.join(QStringLiteral("\r\n\r\n"));
}

} // namespace

// Pairs the stored record with what the boxes hold now, because the user may have typed since
// m_grabRecord was last set. Callers change the returned copy; nothing shows until applyGrabSlots
// takes it back.
GrabSlots frmMain::grabSlots() const
{
    GrabSlots shown = m_grabRecord;
    for (int i = 0; i < SlotCount; ++i)
        shown.text[i] = txtField[i]->text();
    return shown;
}

void frmMain::applyGrabSlots(const GrabSlots& shown)
{
    // The record is stored before the boxes change, so whatever reacts to a text change already
    // finds the new one. Boxes with equal text are skipped, since setText would still move the
    // cursor and drop the selection and the box's own undo history.
    m_grabRecord = shown;
    for (int i = 0; i < SlotCount; ++i)
        if (txtField[i]->text() != shown.text[i])
            txtField[i]->setText(shown.text[i]);
}

// Without a collector, text comes from the browser: a single line goes straight into slot Index,
// while several lines open the collector and leave the slot for a later click. With the collector
// on, the slot takes its current line or the part selected there.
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
                sGrabbed = writeBrowserGrab(shown, sGrabbed, Index, m_reading.sFieldCode[Index],
                                            m_act.objects());
            else
                m_collector = openSmartParser(this, sGrabbed, bSmartParserOn);
        } else if (m_collector) {
            // Read once, before the slot is written, so that RemoveText later removes the same
            // portion that was taken: the selection or the whole line.
            const bool selected = m_collector->txtCurrent->hasSelectedText();
            const QString text = selected ? m_collector->txtCurrent->selectedText()
                                          : m_collector->txtCurrent->text();
            Update_Contact_Info(shown, text, Index, m_reading.sFieldCode[Index], m_act.objects());
            // The slots are applied by hand here so that the boxes hold the text before the
            // collector gives it up. Dismissing the guard first keeps it from applying them a
            // second time on the way out.
            keep.dismiss();
            applyGrabSlots(shown);
            m_collector->RemoveText(selected);
        }
        mnuUndo->setText(QStringLiteral("Undo last grab"));
        mnuUndo->setEnabled(true);
        PlaceWindow(true);
    });
}

void frmMain::mnuFillFromPage_Click()
{
    const EventGate::Scope handler(m_gate);
    trapErrors(subIn(u"frmMain", "mnuFillFromPage_Click"), [&] {
        // Runs on each way out, the early returns and a thrown error included.
        auto onTop = qScopeGuard([&] { PlaceWindow(true); });
        const std::optional<QJsonObject> answer =
            askFrontBrowser(PageQuestion::Page, WindowHandle(winId()));
        if (!answer) {
            showMessage(QStringLiteral("No browser page answered. \"Fill from page\" needs the "
                                       "Tressaline extension in the browser (see the manual) "
                                       "and the page in the browser's front tab."),
                        PromptIcon::Exclamation);
            return;
        }
        const QList<PageEntity> entities = pageEntities(*answer);
        if (entities.isEmpty()) {
            showMessage(QStringLiteral("The page in the browser holds no contact data to fill "
                                       "the fields from."),
                        PromptIcon::Information);
            return;
        }
        // With two or more entities no slot is written here. A collector already open is closed
        // first, and the new one gets the lines of them all.
        if (entities.size() > 1) {
            // The collector offers every entity's lines; each grab from it is one undo.
            unload_SmartParser();
            m_collector = openSmartParser(this, collectorText(entities), bSmartParserOn);
            return;
        }
        // A service without this key counts as base 0. The same base goes to pageSlotTexts and to
        // the label lookup, so both work from the same numbering.
        const int base = toInt16(
            GetKeyValue(ServiceKey::Section, ServiceKey::Base, QStringLiteral("0"), sServiceFile));
        const auto texts =
            pageSlotTexts(*m_act.oActFields, entities.front(), m_reading.sFieldCode, base,
                          readingChoice(), contactFieldsOnPage(*m_act.oActFields, base));
        // All changes go to this local copy. If nothing fits or a step throws, it is dropped, and
        // the boxes and the previous undo record stay as they were.
        GrabSlots shown = grabSlots();
        startFillRecord(shown);
        bool filled = false;
        for (int i = 0; i < SlotCount; ++i) {
            // A slot takes what a grab into it may take.
            if (!texts[i] || !cmdGrab[i]->isEnabled() || !cmdGrab[i]->isVisibleTo(this))
                continue;
            // Text that cleaning leaves empty neither overwrites the slot nor counts as filled.
            if (const QString text = RemoveInvalidChar(*texts[i], 32, QString()); !text.isEmpty()) {
                Write_Info(shown, text, i, m_reading.sFieldCode[i], m_act.objects());
                filled = true;
            }
        }
        if (!filled) {
            showMessage(QStringLiteral("The contact data on the page fits none of the fields "
                                       "of this service."),
                        PromptIcon::Information);
            return;
        }
        applyGrabSlots(shown);
        mnuUndo->setText(QStringLiteral("Undo last grab"));
        mnuUndo->setEnabled(true);
    });
}

void frmMain::cmdClear_Click(int Index)
{
    GrabSlots shown = grabSlots();
    // The view type is passed as a function, so the active view is asked only if clearGrabSlot
    // calls it.
    clearGrabSlot(
        shown, Index, [this] { return m_act.oActViews->GetActive()->Type(); },
        m_reading.sFieldValue[Index]);
    applyGrabSlots(shown);
}

void frmMain::mnuClearAll_Click()
{
    GrabSlots shown = grabSlots();
    clearAllGrabSlots(shown);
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
        // The remainder puts slot 10 on the 0 key: i = 0 gives 1, i = 8 gives 9, i = 9 gives 10 %
        // 10 = 0. An eleventh slot would repeat Ctrl+1 and make both shortcuts ambiguous.
        const Qt::Key digit = Qt::Key(Qt::Key_0 + (i + 1) % 10);
        auto* key = new QShortcut(QKeySequence(Qt::CTRL | digit), this);
        key->setContext(Qt::ApplicationShortcut);
        // click() ignores a disabled button but not a hidden one, hence the visibility test.
        // isVisibleTo(this) disregards whether the main window itself is showing.
        connect(key, &QShortcut::activated, this, [this, i] {
            if (cmdGrab[i]->isEnabled() && cmdGrab[i]->isVisibleTo(this))
                cmdGrab[i]->click();
        });
        // The clear buttons are no Tab stops, which would double the walk through the
        // slots: Ctrl+Shift and the slot's digit press them.
        auto* clearKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | digit), this);
        // This shortcut keeps the default window context, so unlike the grab keys it does not work
        // from the collector's window.
        connect(clearKey, &QShortcut::activated, this, [this, i] {
            if (cmdClear[i]->isEnabled() && cmdClear[i]->isVisibleTo(this))
                cmdClear[i]->click();
        });
    }
    // The global qualifier below is needed: inside this class the plain name would find the signal
    // and not the free function.
    connect(this, &frmMain::restoreLastGrab, this, [this] {
        GrabSlots shown = grabSlots();
        ::restoreLastGrab(shown);
        applyGrabSlots(shown);
    });
    connect(this, &frmMain::closeSmartParser, this,
            [this] { closeCollector(m_collector, bSmartParserOn); });
    // The signal may arrive with no collector open, and then does nothing.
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
        // The box is also the context object, so the queued call is dropped if the box is
        // destroyed first.
        QMetaObject::invokeMethod(
            box, [box] { box->selectAll(); }, Qt::QueuedConnection);
    });
}

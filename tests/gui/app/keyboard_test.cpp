// The main window from the keyboard: Ctrl+1 .. Ctrl+0 grab into slots 1 to 10 as the
// grab buttons do, also from the Smart Data Collector, and Tab follows the layout.
#include "tests/gui/app/main_window_fixture.h"

#include "capture/desktop/frmSmartParser.h"
#include "platform/desktop/alt_letters.h"
#include "platform/desktop/tab_selection.h"
#include "services/service_catalogue.h"
#include "tests/support/fake_window_system.h"
#include "tests/support/recording_opener.h"
#include "tests/support/tab_order.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The fixture adds a fake browser whose selection the grab keys read, and helpers to activate the
// window and press Ctrl with a digit. Most tests send their keys to a widget other than the one
// they check, to show that the key and not the focus picks the slot.
class Keyboard : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        windows.add({QStringLiteral("Tressaline"), true, 0, 0, false, std::nullopt});
        browser = windows.add({QStringLiteral("Lookup - Chromium"), true, 0, 0, false, QString()});
    }
    // Waits for the window to be active, as focus and shortcuts depend on it. The check is an
    // EXPECT because an ASSERT returns without a value, which a function returning a reference
    // cannot do.
    frmMain& startActive()
    {
        frmMain& w = start();
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
    void select(const QString& text) { windows.window(browser).selection = text; }
    // Takes the digit on the key, not the slot's index: press(target, 3) sends Ctrl+3, which is
    // for slot index 2. The sum works because Qt numbers the digit keys in sequence from Key_0.
    static void press(QWidget* target, int digit)
    {
        QTest::keyClick(target, Qt::Key(Qt::Key_0 + digit), Qt::ControlModifier);
    }

    FakeWindowSystem windows;
    WindowHandle browser = 0;
};

TEST_F(Keyboard, CtrlDigitGrabsIntoItsSlotAndPutsTheWindowOnTop)
{
    // F9 gives the last slot a field. Without one its grab button is hidden, and Ctrl+0 would then
    // grab nothing.
    writeService(QStringLiteral("All"), "F0=26\r\nF1=25\r\nF7=26\r\nF8=25\r\nF9=30\r\n");
    assignButtons({QStringLiteral("All")});
    frmMain& w = startActive();
    // Slot n is Ctrl+n, the tenth Ctrl+0.
    const int digits[SlotCount] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (slot == 4 || slot == 5)
            continue; // State and Zip split their text: below
        // The text differs for each slot, so one left over from an earlier round cannot pass for
        // this one.
        const QString text = QStringLiteral("grabbed %1").arg(slot);
        select(text);
        // Takes the window off the top first, so that the flag checked below comes from this grab
        // and not from the round before.
        w.PlaceWindow(false);
        press(txtField(w, 0), digits[slot]);
        EXPECT_EQ(txtField(w, slot)->text(), text) << "Ctrl+" << digits[slot];
        EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint) << slot;
    }
    select(QStringLiteral("Shelbyville, KY 40065"));
    // Ctrl+6 is for slot index 5, the zip, and fills slots 3 to 5 as its button does. It is sent
    // to GO to show that the key works outside the text boxes too.
    press(cmdGO(w), 6);
    EXPECT_EQ(txtField(w, 3)->text(), QStringLiteral("Shelbyville"));
    EXPECT_EQ(txtField(w, 4)->text(), QStringLiteral("KY"));
    EXPECT_EQ(txtField(w, 5)->text(), QStringLiteral("40065"));
    EXPECT_EQ(mnuUndo(w)->text(), QStringLiteral("Undo last grab"));
    EXPECT_TRUE(mnuUndo(w)->isEnabled());
}

TEST_F(Keyboard, NoKeyGrabsWhereTheButtonCannotBePressed)
{
    // Slot 2 holds a pseudo-field (its grab button is disabled); custom slots are hidden.
    writeService(QStringLiteral("Street"), "F2=778\r\n");
    assignButtons({QStringLiteral("Street")});
    frmMain& w = startActive();
    ASSERT_FALSE(cmdGrab(w, 2)->isEnabled());
    ASSERT_FALSE(cmdGrab(w, 9)->isVisibleTo(&w));
    const QStringList before = slotTexts();
    // There is text ready to be grabbed, so unchanged slots mean that the keys were refused.
    // Ctrl+3 is for the disabled button of slot 2, Ctrl+0 for the hidden one of slot 9.
    select(QStringLiteral("taken"));
    press(txtField(w, 0), 3);
    press(txtField(w, 0), 0);
    EXPECT_EQ(slotTexts(), before);
    EXPECT_FALSE(mnuUndo(w)->isEnabled());
}

TEST_F(Keyboard, AModalDialogKeepsTheGrabKeysOff)
{
    writeService(QStringLiteral("All"), "F0=26\r\n");
    assignButtons({QStringLiteral("All")});
    frmMain& w = startActive();
    select(QStringLiteral("taken"));
    QDialog dialog(&w);
    dialog.setModal(true);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The same Ctrl+1 is pressed again after the dialog has closed and then does grab, which shows
    // that the dialog held it back and that the key comes back afterwards.
    press(&dialog, 1);
    EXPECT_EQ(txtField(w, 0)->text(), QStringLiteral("Ann Smith"));
    dialog.close();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    press(txtField(w, 3), 1);
    EXPECT_EQ(txtField(w, 0)->text(), QStringLiteral("taken"));
}

TEST_F(Keyboard, KeysGrabTheCollectorsLinesWhileItHasTheFocus)
{
    writeService(QStringLiteral("All"), "F0=26\r\nF7=26\r\n");
    assignButtons({QStringLiteral("All")});
    frmMain& w = startActive();
    select(QStringLiteral("Acme Widgets Ltd\r\n12 Harbour Road"));
    // The first key only opens the collector on the two lines. The next Ctrl+2 puts the first line
    // into slot 1, and Ctrl+8 puts the second into slot 7, which ends the collector.
    press(txtField(w, 0), 2);
    ASSERT_TRUE(w.smartParser());
    frmSmartParser* collector = w.smartParser();
    QApplication::setActiveWindow(collector);
    ASSERT_TRUE(QTest::qWaitForWindowActive(collector));
    // The collector is a window of its own, yet a key pressed in its box still fills the main
    // window's slots.
    press(collector->txtCurrent, 2);
    EXPECT_EQ(txtField(w, 1)->text(), QStringLiteral("Acme Widgets Ltd"));
    press(collector->txtCurrent, 8);
    EXPECT_EQ(txtField(w, 7)->text(), QStringLiteral("12 Harbour Road"));
    EXPECT_FALSE(w.smartParserOn());
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(Keyboard, TabGoesRowByRowLeftToRight)
{
    // Every slot is looked for below, so the preset names fields for the custom slots too;
    // otherwise they could be hidden and not be Tab stops.
    writeService(QStringLiteral("Phones"), "Base=1\r\nF7=26\r\nF8=25\r\nF9=30\r\n");
    assignButtons({QStringLiteral("Phones")});
    frmMain& w = startActive();
    const QList<QWidget*> visited = tab_order::visit(chkServices(w, 0));
    // After a full round the focus is back on the widget the walk began with. If it is elsewhere,
    // the list is no complete round and its order proves nothing.
    ASSERT_EQ(QApplication::focusWidget(), visited.first()) << "Tab never comes round";
    EXPECT_EQ(tab_order::againstLayout(visited, w), QStringList());
    // Every slot's box and grab button is a stop, and so are the buttons at the foot.
    for (int slot = 0; slot < SlotCount; ++slot) {
        EXPECT_TRUE(visited.contains(txtField(w, slot))) << slot;
        EXPECT_TRUE(visited.contains(cmdGrab(w, slot))) << slot;
    }
    // The casts give the list a single element type, which a braced list in a range-for needs.
    for (QWidget* control :
         {static_cast<QWidget*>(cboPhone(w)), static_cast<QWidget*>(chkClose(w)),
          static_cast<QWidget*>(cmdGO(w)), static_cast<QWidget*>(cmdNewContact(w)),
          static_cast<QWidget*>(chkdropdown(w, 3))})
        EXPECT_TRUE(visited.contains(control)) << control->metaObject()->className();
}

TEST_F(Keyboard, CtrlShiftDigitClearsItsSlotLikeTheClearButton)
{
    writeService(QStringLiteral("All"), "F0=26\r\nF3=30\r\nF7=26\r\nF8=25\r\nF9=30\r\n");
    assignButtons({QStringLiteral("All")});
    frmMain& w = startActive();
    const int digits[SlotCount] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    for (int slot = 0; slot < SlotCount; ++slot) {
        // The slot must hold something first, because on an empty slot the same key would read the
        // contact instead of clearing.
        txtField(w, slot)->setText(QStringLiteral("typed"));
        QTest::keyClick(txtField(w, 0), Qt::Key(Qt::Key_0 + digits[slot]),
                        Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(txtField(w, slot)->text(), QString()) << "Ctrl+Shift+" << digits[slot];
    }
    // On an empty slot it reads the slot again from the contact, as the button does.
    QTest::keyClick(cmdGO(w), Qt::Key_4, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(txtField(w, 3)->text(), QStringLiteral("Springfield"));
    // Still no Tab stops of their own.
    EXPECT_EQ(cmdClear(w, 3)->focusPolicy(), Qt::NoFocus);
}

TEST_F(Keyboard, AltWithALetterTypesNothingAndAltAloneReachesTheMenuBar)
{
    writeService(QStringLiteral("All"), "F0=26\r\n");
    assignButtons({QStringLiteral("All")});
    frmMain& w = startActive();
    QLineEdit* city = txtField(w, 3);
    city->setText(QStringLiteral("Utrecht"));
    city->setFocus(Qt::TabFocusReason);
    // With the whole text selected, a single letter that got through would replace Utrecht and be
    // noticed. The plain O further down does just that and leaves "o".
    city->selectAll();
    for (Qt::Key letter : {Qt::Key_O, Qt::Key_E, Qt::Key_C, Qt::Key_H})
        QTest::keyClick(city, letter, Qt::AltModifier);
    EXPECT_EQ(city->text(), QStringLiteral("Utrecht"));
    // A typed letter can move a combo box to an entry that begins with it, so its text is compared
    // before and after.
    const QString phoneField = cboPhone(w)->currentText();
    QTest::keyClick(cboPhone(w), Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(cboPhone(w)->currentText(), phoneField);
    // A letter without Alt still types.
    QTest::keyClick(city, Qt::Key_O);
    EXPECT_EQ(city->text(), QStringLiteral("o"));

    QMenuBar* bar = w.menuBar();
    ASSERT_EQ(bar->activeAction(), nullptr);
    // Alt goes down and up with no other key between; such a tap is what opens the menu bar.
    QTest::keyPress(city, Qt::Key_Alt);
    QTest::keyRelease(city, Qt::Key_Alt, Qt::AltModifier);
    ASSERT_NE(bar->activeAction(), nullptr) << "Alt did not reach the menu bar";
    EXPECT_EQ(bar->activeAction(), bar->actions().first());
    // Escape goes to whatever has the focus after the tap, and the box's text must come through
    // unchanged.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(city->text(), QStringLiteral("o"));
}

TEST_F(Keyboard, AnAltTapHandedBackByAScreenReaderStillLeavesTheMenuBarOpen)
{
    writeService(QStringLiteral("All"), "F0=26\r\n");
    assignButtons({QStringLiteral("All")});
    frmMain& w = startActive();
    QObject program;
    takeEachAltTapOnce(program);
    txtField(w, 3)->setFocus(Qt::TabFocusReason);
    QMenuBar* bar = w.menuBar();
    // As a screen reader's bridge does: the real tap first, its copies once the reader has
    // seen them, posted to the window.
    const auto tapAlt = [&] {
        // The focus is looked up anew for each event because a tap moves it: the first tap starts
        // in slot 3's box, the second on the menu bar.
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
        // Posted events have to be allocated with new, as the event queue deletes them after
        // delivery.
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(w.windowHandle(),
                                        new QKeyEvent(type, Qt::Key_Alt, Qt::AltModifier));
        // Delivers the copies at once, so that the real tap and its copy are both over when tapAlt
        // returns.
        QCoreApplication::sendPostedEvents();
    };
    tapAlt();
    ASSERT_EQ(bar->activeAction(), bar->actions().first()) << "the copy left the menu bar";
    ASSERT_EQ(QApplication::focusWidget(), bar);
    // An arrow key shows that the bar really takes the keyboard, beyond having an entry marked as
    // active.
    QTest::keyClick(bar, Qt::Key_Right);
    EXPECT_EQ(bar->activeAction(), bar->actions().at(1));
    // A second tap leaves it, once.
    tapAlt();
    // If the copy counted as a tap of its own, it would open the bar again here. The focus also
    // has to return to the box it came from.
    EXPECT_EQ(bar->activeAction(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), txtField(w, 3));
}

// Needs no main window: two line edits in a plain dialog are enough to see when Tab selects the
// text.
TEST(TabIntoALineEdit, StillSelectsItsTextOnceTheFocusIsTold)
{
    QObject program;
    selectAfterTheFocusIsTold(program);
    QDialog dialog;
    auto* first = new QLineEdit(&dialog);
    auto* city = new QLineEdit(QStringLiteral("Utrecht"), &dialog);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // Starting in the first box lets a real Tab press carry the focus into city, since selecting
    // the text belongs to arriving by Tab.
    first->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), city);
    // Not yet while the focus news is told; then as on any desktop.
    EXPECT_FALSE(city->hasSelectedText());
    // The selection comes later, from the event loop, so the test waits for it, for ten seconds at
    // most.
    EXPECT_TRUE(QTest::qWaitFor([&] { return city->selectedText() == city->text(); }, 10000));
    // Typing over the selection leaves "a" alone; without a selection the letter would be added to
    // Utrecht.
    QTest::keyClick(city, Qt::Key_A);
    EXPECT_EQ(city->text(), QStringLiteral("a"));
}

// Keys pressed on whatever has the focus, as the keyboard sends them.
void pressKeys(std::initializer_list<Qt::Key> keys)
{
    // The focus is read before each key, since the key before it may have moved it, as Space does
    // when it opens a list.
    for (Qt::Key key : keys)
        QTest::keyClick(QApplication::focusWidget(), key);
}

TEST_F(Keyboard, APresetsListMovesWithTheArrowsChoosesWithEnterOrSpaceAndEscapeLeavesIt)
{
    // Two choices of two rows each lead from row 0 to 2 and then to 4, so at least five services
    // are needed.
    for (int n = 1; n <= 6; ++n)
        writeService(QStringLiteral("Service %1").arg(n), "F0=26\r\n");
    // The list shows the services in the folder's order; the preset has the first.
    const QStringList listed = Get_Service_Files(home.file(QStringLiteral("Presets")));
    ASSERT_EQ(listed.size(), 6);
    assignButtons({listed[0]});
    frmMain& w = startActive();
    RecordingOpener opened;
    QListWidget* list = lstServices(w, 0);
    // Opens the list from its arrow; the row it opens on.
    const auto openList = [&] {
        // Goes to the arrow by focus and Space, with no mouse, and returns the row the list opens
        // on so that callers can check it.
        chkdropdown(w, 0)->setFocus(Qt::TabFocusReason);
        pressKeys({Qt::Key_Space});
        EXPECT_TRUE(list->isVisibleTo(&w));
        EXPECT_EQ(QApplication::focusWidget(), list);
        return list->currentRow();
    };
    const int first = openList();
    ASSERT_EQ(list->count(), 6);
    ASSERT_EQ(first, 0);
    const QString service = list->item(first)->text();

    pressKeys({Qt::Key_Down, Qt::Key_Down});
    EXPECT_TRUE(list->isVisibleTo(&w)) << "an arrow key closed the list";
    // The arrow keys move the row in the list only; the preset keeps its service until one is
    // chosen.
    EXPECT_EQ(w.buttonCaption(0), service);
    // Escape is pressed with the list on row 2 and must drop that row: the caption stays, and the
    // next opening has to start at row 0 again.
    pressKeys({Qt::Key_Escape});
    EXPECT_FALSE(list->isVisibleTo(&w));
    EXPECT_EQ(w.buttonCaption(0), service);
    EXPECT_EQ(QApplication::focusWidget(), chkdropdown(w, 0));

    // Enter, then Space, choose the entry two rows below the preset's.
    int row = first;
    for (Qt::Key choose : {Qt::Key_Return, Qt::Key_Space}) {
        ASSERT_EQ(openList(), row) << "the list opens on the preset's service";
        // Keeps item(row + 2) within the list, as item returns null for a row that does not exist.
        ASSERT_LT(row + 2, list->count());
        const QString target = list->item(row + 2)->text();
        pressKeys({Qt::Key_Down, Qt::Key_Down, choose});
        EXPECT_EQ(w.buttonCaption(0), target) << QKeySequence(choose).toString().toStdString();
        EXPECT_TRUE(chkServices(w, 0)->isChecked());
        EXPECT_FALSE(list->isVisibleTo(&w));
        // The focus is on the preset alone, which is named by its new service.
        EXPECT_EQ(QApplication::focusWidget(), chkServices(w, 0));
        EXPECT_EQ(chkServices(w, 0)->accessibleName(), target);
        // The chosen service is now the preset's, so the next opening must start on its row: 2
        // after Enter.
        row += 2;
    }
    // The keys that chose pressed nothing else (Enter is GO's elsewhere).
    EXPECT_EQ(opened.opened, QList<QUrl>());
    EXPECT_TRUE(prompts.prompts.isEmpty());
}

} // namespace

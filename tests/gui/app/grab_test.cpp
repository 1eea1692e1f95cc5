// Grabbing from the browser into the slots through the main window: City/State/Zip,
// phones, "Undo last grab", the clear buttons and the Smart Data Collector.
#include "tests/gui/app/main_window_fixture.h"

#include "capture/desktop/frmSmartParser.h"
#include "services/phone_format.h"
#include "tests/support/fake_window_system.h"
#include "tests/support/phone_formats.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Tests here set the fake browser's selection, press a slot's grab button and read the slots back.
// A change to the selection counts only at the next grab that reads the browser.
class Grabbing : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        writeService(QStringLiteral("Addr"),
                     "F0=26\r\nF3=30\r\nF4=31\r\nF5=32\r\nF7=35\r\nF8=778\r\n");
        assignButtons({QStringLiteral("Addr")});
        windows.add(
            {QStringLiteral("Tressaline"), true, 0, 0, false, std::nullopt}); // the top, skipped
        browser =
            windows.add({QStringLiteral("Lookup - Mozilla Firefox"), true, 0, 0, false, QString()});
        // With this single mask the ten digits of 217.555.0142 become (217) 555-0142. It is in
        // place before a test calls start().
        actPath = writePhoneFormats(phoneFolder, "1\t(###) ###-####\r\n");
    }
    void select(const QString& text) { windows.window(browser).selection = text; }

    FakeWindowSystem windows;
    WindowHandle browser = 0;
    TempFolder phoneFolder;
};

TEST_F(Grabbing, ZipGrabFillsCityStateAndZipAndUndoRestoresThem)
{
    frmMain& w = start();
    // One grab through slot 5 is split over three slots: the town before the comma goes to slot 3,
    // KY to slot 4 and 40065 to slot 5. Undo therefore has to put back all three.
    select(QStringLiteral("Shelbyville, KY 40065"));
    cmdGrab(w, 5)->click();
    EXPECT_EQ(txtField(w, 3)->text(), QStringLiteral("Shelbyville"));
    EXPECT_EQ(txtField(w, 4)->text(), QStringLiteral("KY"));
    EXPECT_EQ(txtField(w, 5)->text(), QStringLiteral("40065"));
    EXPECT_EQ(mnuUndo(w)->text(), QStringLiteral("Undo last grab"));
    ASSERT_TRUE(mnuUndo(w)->isEnabled());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    mnuUndo(w)->trigger();
    EXPECT_EQ(txtField(w, 3)->text(), QStringLiteral("Springfield"));
    EXPECT_EQ(txtField(w, 4)->text(), QStringLiteral("IL"));
    EXPECT_EQ(txtField(w, 5)->text(), QStringLiteral("62701"));
    EXPECT_FALSE(mnuUndo(w)->isEnabled());
    // Neither the grab nor its undo writes to the contact; both stay within the window's slots.
    EXPECT_TRUE(host.state().calls.filter(QStringLiteral("SetField")).isEmpty());
}

TEST_F(Grabbing, PhoneSlotIsFormattedAndAnEmptyGrabChangesNothing)
{
    frmMain& w = start();
    select(QStringLiteral("217.555.0142\t"));
    cmdGrab(w, 7)->click();
    EXPECT_EQ(txtField(w, 7)->text(), QStringLiteral("(217) 555-0142"));
    // With nothing selected, the grab leaves slot 0 alone and shows no message. It also keeps the
    // undo of the phone grab before it, which is why the menu item is still enabled below.
    select(QString());
    cmdGrab(w, 0)->click();
    EXPECT_EQ(txtField(w, 0)->text(), QStringLiteral("Ann Smith"));
    EXPECT_TRUE(mnuUndo(w)->isEnabled());
    EXPECT_TRUE(prompts.prompts.isEmpty()) << prompts.prompts.value(0).text.toStdString();
}

TEST_F(Grabbing, ClearEmptiesAndThenRefillsFromTheContact)
{
    frmMain& w = start();
    // The same button does two things: on a filled slot it empties it, on an empty one it reads
    // the contact's value again. Slot 3 goes from Springfield to empty and back.
    cmdClear(w, 3)->click();
    EXPECT_EQ(txtField(w, 3)->text(), QString());
    cmdClear(w, 3)->click();
    EXPECT_EQ(txtField(w, 3)->text(), QStringLiteral("Springfield"));
    mnuClearAll(w)->trigger();
    EXPECT_EQ(slotTexts(), QStringList(SlotCount, QString()));
}

TEST_F(Grabbing, SeveralLinesGoThroughTheCollectorOneGrabAtATime)
{
    frmMain& w = start();
    // Three lines with text and one blank line. The first click only opens the collector; the next
    // three take one line each, and the blank one costs no grab. Slot 7 drops the label in front
    // of the phone number, while slots 0 and 3 keep their lines as they are.
    select(QStringLiteral("Name: Jean Tremblay\r\nPhone: (514) 555-0100\r\n\r\nCity Montreal"));
    cmdGrab(w, 0)->click();
    ASSERT_TRUE(w.smartParserOn());
    ASSERT_TRUE(w.smartParser());
    EXPECT_EQ(txtField(w, 0)->text(), QStringLiteral("Ann Smith")); // no slot changes yet
    cmdGrab(w, 0)->click();
    EXPECT_EQ(txtField(w, 0)->text(), QStringLiteral("Name: Jean Tremblay"));
    cmdGrab(w, 7)->click();
    EXPECT_EQ(txtField(w, 7)->text(), QStringLiteral("(514) 555-0100"));
    cmdGrab(w, 3)->click();
    EXPECT_EQ(txtField(w, 3)->text(), QStringLiteral("City Montreal"));
    // Taking the last line ends the collector, so no further click is needed to get back to the
    // browser.
    EXPECT_FALSE(w.smartParserOn());
    // The next grab reads the browser again.
    select(QStringLiteral("Laval"));
    cmdGrab(w, 3)->click();
    EXPECT_EQ(txtField(w, 3)->text(), QStringLiteral("Laval"));
}

TEST_F(Grabbing, ClickOnTheWindowShowsTheCollectorsNextLine)
{
    frmMain& w = start();
    select(QStringLiteral("first\r\nsecond\r\nthird"));
    cmdGrab(w, 0)->click();
    ASSERT_TRUE(w.smartParser());
    EXPECT_EQ(w.smartParser()->txtCurrent->text(), QStringLiteral("first"));
    // A click on the form or on the contact frame moves on by one line without putting any into a
    // slot: first, second, third.
    w.Form_Click();
    EXPECT_EQ(w.smartParser()->txtCurrent->text(), QStringLiteral("second"));
    w.fraContactInformation_Click();
    EXPECT_EQ(w.smartParser()->txtCurrent->text(), QStringLiteral("third"));
}

TEST_F(Grabbing, UpdateClosesTheCollectorFirst)
{
    frmMain& w = start();
    select(QStringLiteral("one\r\ntwo"));
    cmdGrab(w, 0)->click();
    ASSERT_TRUE(w.smartParserOn());
    // The collector closes even though the update itself is refused.
    cmdUpdateACT(w)->click(); // answered No
    EXPECT_FALSE(w.smartParserOn());
    // The collector may be gone or just hidden; either passes.
    EXPECT_FALSE(w.smartParser() && w.smartParser()->isVisible());
}

} // namespace

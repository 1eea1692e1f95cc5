// Start-up and shutdown: the refusals and their messages, the order of the start,
// the saved window state, the events that follow the contact manager, the restart road.
#include "tests/gui/app/main_window_fixture.h"

#include "platform/desktop/screen_twips.h"
#include "platform/single_instance.h"
#include "tests/support/recording_opener.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Starts the main window under prepared settings, service files and host states, and checks what
// it shows, calls and saves until it closes. start() returns the window even when the start was
// refused, so the tests ask startAborted() to tell the two apart. The host double records its
// calls in order, which is how the sequence of start-up and restart is checked. Events of the
// contact manager are emitted directly on ActEvent1(), and the callback given to start() marks the
// end of the program.
TEST_F(MainWindowTest, SecondCopyIsRefusedAndSavesNothing)
{
    SingleInstance first(QStringLiteral("tressaline"));
    ASSERT_TRUE(first.tryAcquire());
    settings.values.insert(QStringLiteral("Left"), QStringLiteral("1500"));
    frmMain& w = start();
    ASSERT_EQ(prompts.prompts.size(), 1);
    EXPECT_EQ(prompts.prompts[0],
              (Prompt{QStringLiteral("An instance of this program is already open!"),
                      QStringLiteral("Tressaline"), PromptButtons::Ok, PromptIcon::None,
                      PromptAnswer::Ok}));
    EXPECT_TRUE(w.startAborted());
    EXPECT_FALSE(w.isVisible());
    w.close();
    // The whole hash is compared, so any key added by closing would fail, and Left must still be
    // the value set above.
    EXPECT_EQ(settings.values,
              (QHash<QString, QString>{{QStringLiteral("Left"), QStringLiteral("1500")}}));
    // The refusal has to come before the window attaches to the contact manager.
    EXPECT_FALSE(host.state().calls.contains(QStringLiteral("AttachEvents 0")));
}

TEST_F(MainWindowTest, NoDatabaseAndNoLinkGiveTheirMessages)
{
    struct Case {
        bool databaseOpen;
        QString text;
        PromptIcon icon;
    };
    const Case cases[] = {
        {false, QStringLiteral("Please open an ACT database prior to running Tressaline!"),
         PromptIcon::Exclamation},
        {true,
         QStringLiteral("Unable to communicate with ACT!\nPlease run actreg.exe located in the ACT "
                        "folder and try again"),
         PromptIcon::Critical},
    };
    for (const Case& c : cases) {
        prompts.prompts.clear();
        // Attaching fails in both cases; databaseOpen alone then picks the message, false for the
        // request to open a database and true for the one about the link.
        host.state().attachResult = 0;
        host.state().databaseOpen = c.databaseOpen;
        frmMain& w = start();
        ASSERT_EQ(prompts.prompts.size(), 1);
        EXPECT_EQ(prompts.prompts[0].text, c.text);
        EXPECT_EQ(prompts.prompts[0].icon, c.icon);
        EXPECT_TRUE(w.startAborted());
        // The trailing space is part of the recorded call, since contains() on a list compares
        // whole entries. In a good start this call follows the attaching, so its absence shows
        // that the start stopped there.
        EXPECT_FALSE(host.state().calls.contains(QStringLiteral("OpenFile ")));
        // Destroys the refused window, so that the next case starts without it.
        window.reset();
    }
    EXPECT_TRUE(settings.values.isEmpty());
}

TEST_F(MainWindowTest, StartsInOrderAtTheDefaultPlace)
{
    writeService(QStringLiteral("Maps"), "URL=maps.example.com/?\r\nF3=30\r\nV3=city\r\n");
    assignButtons({QStringLiteral("Maps")});
    frmMain& w = start();
    EXPECT_TRUE(prompts.prompts.isEmpty()) << prompts.prompts.value(0).text.toStdString();
    EXPECT_FALSE(w.isLoading());
    const QStringList& calls = host.state().calls;
    ASSERT_GE(calls.size(), 3);
    // Only the first three calls are fixed; the reads that come after them are left open.
    EXPECT_EQ(calls.mid(0, 3),
              (QStringList{QStringLiteral("AttachEvents 0"), QStringLiteral("OpenFile "),
                           QStringLiteral("OpenEx ")}));
    EXPECT_EQ(w.settingsFile(), home.file(QStringLiteral("Settings.ini")));
    EXPECT_EQ(w.presetsDir(), home.file(QStringLiteral("Presets")));
    EXPECT_EQ(w.serviceFile(), home.file(QStringLiteral("Presets/Maps.isf")));
    EXPECT_EQ(txtField(w, 3)->text(), QStringLiteral("Springfield"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    // Neither Left nor Top is stored, so the default of 100 twips applies. At 15 twips a pixel
    // that is no whole number of pixels, and the rounding is left to twipsToPixels.
    EXPECT_EQ(w.pos(), QPoint(twipsToPixels(100), twipsToPixels(100)));
    EXPECT_EQ(w.width(), 354);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tressaline"));
    EXPECT_TRUE(chkServices(w, 0)->isChecked());
    EXPECT_EQ(chkServices(w, 0)->text(), QStringLiteral("Maps"));
}

TEST_F(MainWindowTest, BlankStartComputesTheValuesButLeavesTheBoxesEmpty)
{
    writeService(QStringLiteral("Maps"), "F0=26\r\nF3=30\r\n");
    assignButtons({QStringLiteral("Maps")});
    // "1" asks for the blank start; the other tests leave the key out and get filled boxes.
    settings.values.insert(QStringLiteral("Startup"), QStringLiteral("1"));
    const frmMain& w = start();
    EXPECT_EQ(slotTexts(), QStringList(SlotCount, QString()));
    // The contact was read all the same: its values are held apart from the texts in the boxes.
    EXPECT_EQ(w.fieldValues()[0], QStringLiteral("Ann Smith"));
    EXPECT_EQ(w.fieldValues()[3], QStringLiteral("Springfield"));
}

TEST_F(MainWindowTest, ShutdownSavesPositionPressedOptionAndClose)
{
    writeService(QStringLiteral("Maps"), "F0=26\r\n");
    // Button 0 gets no service, so the start depends on the stored Pressed to reach button 1.
    assignButtons({QString(), QStringLiteral("Maps")});
    settings.values.insert(QStringLiteral("Pressed"), QStringLiteral("1"));
    frmMain& w = start();
    w.move(150, 75);
    chkClose(w)->setChecked(true);
    w.close();
    // The place is saved in twips, 15 to a pixel: 150 * 15 = 2250 and 75 * 15 = 1125.
    EXPECT_EQ(settings.values.value(QStringLiteral("Left")), QStringLiteral("2250"));
    EXPECT_EQ(settings.values.value(QStringLiteral("Top")), QStringLiteral("1125"));
    EXPECT_EQ(settings.values.value(QStringLiteral("Close")), QStringLiteral("1"));
    EXPECT_EQ(settings.values.value(QStringLiteral("Pressed")), QStringLiteral("1"));
    EXPECT_EQ(settings.values.value(QStringLiteral("Option")), QStringLiteral("0"));
    // The phone list was never filled, so no phone is remembered.
    EXPECT_FALSE(settings.values.contains(QStringLiteral("ComboPhone")));
}

TEST_F(MainWindowTest, NoPressedButtonLeavesTheStoredPressedAlone)
{
    writeService(QStringLiteral("Maps"), "F0=26\r\n");
    assignButtons({QStringLiteral("Maps")});
    settings.values.insert(QStringLiteral("Pressed"), QStringLiteral("2"));
    frmMain& w = start();
    // The remembered button is pressed at start-up even without a service; it then
    // loses its caption, and a press on it releases it.
    EXPECT_TRUE(chkServices(w, 2)->isChecked());
    EXPECT_TRUE(cmdGO(w)->isEnabled());
    EXPECT_EQ(w.buttonCaption(2), QString());
    QTest::mouseClick(chkServices(w, 2), Qt::LeftButton);
    EXPECT_FALSE(chkServices(w, 2)->isChecked());
    w.close();
    // No button is pressed at closing, so there is no index to save and the "2" from before the
    // start stays.
    EXPECT_EQ(settings.values.value(QStringLiteral("Pressed")), QStringLiteral("2"));
}

TEST_F(MainWindowTest, ReleasingAnEmptyButtonDoesNotSwallowTheNextPress)
{
    writeService(QStringLiteral("Maps"), "F0=26\r\n");
    assignButtons({QStringLiteral("Maps")});
    settings.values.insert(QStringLiteral("Pressed"), QStringLiteral("2"));
    frmMain& w = start();
    // This press only releases button 2, which has no service; the press on button 0 below must
    // still count as a new one.
    QTest::mouseClick(chkServices(w, 2), Qt::LeftButton);
    // Emptied, so that the name checked at the end can only come from a read that the next press
    // caused.
    txtField(w, 0)->clear();
    QTest::mouseClick(chkServices(w, 0), Qt::LeftButton);
    EXPECT_TRUE(chkServices(w, 0)->isChecked());
    // The window is still open, so this value was written by the press and not by closing.
    EXPECT_EQ(settings.values.value(QStringLiteral("Pressed")), QStringLiteral("0"));
    EXPECT_EQ(txtField(w, 0)->text(), QStringLiteral("Ann Smith"));
}

TEST_F(MainWindowTest, ContactEventsReReadAndCloseEventsEndTheWindow)
{
    writeService(QStringLiteral("Maps"), "F0=26\r\nF3=30\r\n");
    assignButtons({QStringLiteral("Maps")});
    frmMain& w = start();
    txtField(w, 3)->setText(QStringLiteral("typed"));
    // The current contact is switched before the event is sent, because the event makes the window
    // read whichever contact is current at that moment.
    host.state().current = 1;
    Q_EMIT w.ActEvent1()->OnContactPosChange(QStringLiteral("x"));
    EXPECT_EQ(txtField(w, 0)->text(), QStringLiteral("Bob Jones"));
    // A change of contact also replaces text the user had typed into a slot.
    EXPECT_EQ(txtField(w, 3)->text(), QStringLiteral("Toronto"));
    // The bus's signals come through the event loop: one emitted before it came round
    // would count as piled up behind the read and wait for that turn.
    QCoreApplication::processEvents();

    // A lookup change that comes while New Contact fills the new contact, here once its
    // fields are written and the user has moved on in the contact manager.
    bool movedOn = false;
    host.state().onCall = [&](const QString& call) {
        if (call != QStringLiteral("Command 104"))
            return;
        movedOn = true;
        host.state().current = 0;
        Q_EMIT w.ActEvent1()->OnContactLookupChange();
    };
    cmdNewContact(w)->click();
    host.state().onCall = nullptr;
    ASSERT_TRUE(movedOn);
    // The host is back at Ann Smith already, but the lookup event came while New Contact was still
    // at work and was ignored. The slots keep Bob Jones until the next contact event.
    EXPECT_EQ(txtField(w, 0)->text(), QStringLiteral("Bob Jones"));
    Q_EMIT w.ActEvent1()->OnContactChange(QString());
    EXPECT_EQ(txtField(w, 0)->text(), QStringLiteral("Ann Smith"));
    QCoreApplication::processEvents();

    w.move(30, 45);
    Q_EMIT w.ActEvent1()->OnDatabaseClose();
    EXPECT_TRUE(host.state().calls.contains(QStringLiteral("DetachEvents")));
    EXPECT_FALSE(w.isVisible());
    // 30 * 15 = 450: an end that comes from the contact manager saves the place just as closing by
    // hand does.
    EXPECT_EQ(settings.values.value(QStringLiteral("Left")), QStringLiteral("450"));
}

TEST_F(MainWindowTest, RestartClosesTheHostReopensItsDatabaseAndEndsOnTheSecondTick)
{
    // Records what the restart opens through the desktop.
    RecordingOpener opened;
    int ended = 0;
    frmMain& w = start([&] { ++ended; });
    w.agreeToRestartACT();
    Q_EMIT w.ActEvent1()->OnActUserWantsToClose();
    EXPECT_TRUE(w.isVisible()); // a restart's own timer ends the program
    w.Form_Unload();
    const QStringList& calls = host.state().calls;
    const qsizetype name = calls.indexOf(QStringLiteral("GetOpenDBName"));
    ASSERT_GE(name, 0);
    // The name of the open database has to be asked for before this command closes the host, as it
    // is needed for the reopening. The check demands that the two calls follow each other
    // directly.
    EXPECT_EQ(calls.indexOf(QStringLiteral("Command 150")), name + 1);
    ASSERT_EQ(opened.opened.size(), 1);
    EXPECT_EQ(opened.opened[0], QUrl::fromLocalFile(host.state().openDatabase));
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(tmr1(w)->isActive());
    EXPECT_EQ(tmr1(w)->interval(), 1000);
    // The handler is called by hand, which spares the test the 1000 ms between ticks. The first
    // tick leaves the timer running; the second stops it and calls the callback once.
    w.tmr1_Timer();
    EXPECT_TRUE(tmr1(w)->isActive());
    EXPECT_EQ(ended, 0);
    w.tmr1_Timer();
    EXPECT_FALSE(tmr1(w)->isActive());
    EXPECT_EQ(w.timerTicks(), 2);
    EXPECT_EQ(ended, 1);
}

} // namespace

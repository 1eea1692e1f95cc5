// The preset buttons: pressing, pressing again, choosing in a button's list, the
// right button, and choices made while the window loads.
#include "tests/gui/app/main_window_fixture.h"

#include "config/IniLib.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Drives the main window with mouse and key events and checks which preset button stays pressed,
// which service file is loaded and what reaches the settings. SetUp puts the service Alpha on
// button 0 and Beta~x on button 1, and tests that need other services change this before start().
// Results are read back from the window itself, from the settings double and, through buttonsKey,
// from the Buttons section of Settings.ini.
class PresetButtons : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        writeService(QStringLiteral("Alpha"), "F0=26\r\n");
        writeService(QStringLiteral("Beta~x"), "F0=26\r\nF3=30\r\n");
        // A dot inside the base name: the list test expects only Alpha and Beta.x, so this file
        // must not turn up as an entry.
        home.write(QStringLiteral("Presets/old.copy.isf"), "[Settings]\r\nName=old\r\n");
        assignButtons({QStringLiteral("Alpha"), QStringLiteral("Beta~x")});
    }
    QString buttonsKey(int key)
    {
        // The keys count from 1 while the buttons count from 0, so button 1 is read with key 2. A
        // key that was never written reads as an empty string.
        return GetKeyValue(QStringLiteral("Buttons"), QString::number(key), QString(),
                           home.file(QStringLiteral("Settings.ini")));
    }
};

TEST_F(PresetButtons, PressingAButtonSelectsItsServiceAndReleasesTheOthers)
{
    frmMain& w = start();
    ASSERT_TRUE(chkServices(w, 0)->isChecked());
    QTest::mouseClick(chkServices(w, 1), Qt::LeftButton);
    EXPECT_TRUE(chkServices(w, 1)->isChecked());
    EXPECT_FALSE(chkServices(w, 0)->isChecked());
    EXPECT_EQ(w.serviceFile(), home.file(QStringLiteral("Presets/Beta~x.isf")));
    // The pressed button is stored by its index from 0, unlike the keys of the Buttons section.
    EXPECT_EQ(settings.values.value(QStringLiteral("Pressed")), QStringLiteral("1"));
    // Only Beta~x has F3=30, the city, so this text shows that the new service was read.
    EXPECT_EQ(txtField(w, 3)->text(), QStringLiteral("Springfield"));

    // Pressing the pressed button keeps it pressed and reads nothing again.
    const qsizetype calls = host.state().calls.size();
    QTest::mouseClick(chkServices(w, 1), Qt::LeftButton);
    EXPECT_TRUE(chkServices(w, 1)->isChecked());
    EXPECT_EQ(host.state().calls.size(), calls);

    // A button without a service cannot stay pressed.
    QTest::mouseClick(chkServices(w, 3), Qt::LeftButton);
    EXPECT_FALSE(chkServices(w, 3)->isChecked());
    EXPECT_TRUE(chkServices(w, 1)->isChecked());

    // The right button changes nothing.
    QTest::mouseClick(chkServices(w, 0), Qt::RightButton);
    EXPECT_FALSE(chkServices(w, 0)->isChecked());
    EXPECT_TRUE(chkServices(w, 1)->isChecked());
    EXPECT_TRUE(prompts.prompts.isEmpty());
}

TEST_F(PresetButtons, ListPreselectsTheButtonsServiceAndAChoiceAssignsIt)
{
    frmMain& w = start();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // A press without a release: the list has to open on the press already.
    QTest::mousePress(chkdropdown(w, 1), Qt::LeftButton);
    QListWidget* list = lstServices(w, 1);
    ASSERT_TRUE(list->isVisible());
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->item(i)->text();
    // Sorted, so that the check does not depend on the order in which the list was filled.
    entries.sort();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta.x")}));
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Beta.x"));
    EXPECT_FALSE(chkServices(w, 1)->isChecked()); // preselection is no choice
    EXPECT_EQ(buttonsKey(2), QStringLiteral("Beta~x"));

    // Choosing "Beta.x" in button 0's list assigns, presses and loads it.
    QTest::mousePress(chkdropdown(w, 0), Qt::LeftButton);
    QListWidget* first = lstServices(w, 0);
    const QList<QListWidgetItem*> beta =
        first->findItems(QStringLiteral("Beta.x"), Qt::MatchExactly);
    ASSERT_EQ(beta.size(), 1);
    // The click goes to the viewport because visualItemRect gives its rectangle in viewport
    // coordinates.
    QTest::mouseClick(first->viewport(), Qt::LeftButton, {},
                      first->visualItemRect(beta[0]).center());
    EXPECT_EQ(buttonsKey(1), QStringLiteral("Beta~x"));
    EXPECT_EQ(w.buttonCaption(0), QStringLiteral("Beta.x"));
    EXPECT_TRUE(chkServices(w, 0)->isChecked());
    EXPECT_FALSE(chkServices(w, 1)->isChecked());
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(w.serviceFile(), home.file(QStringLiteral("Presets/Beta~x.isf")));
}

TEST_F(PresetButtons, ChoosingWhileLoadingChangesNothing)
{
    // The choice comes while the start-up still reads the contact.
    bool chosen = false;
    // Runs inside a call of the host double, in the middle of start(), which has not returned its
    // reference yet; hence the use of window. The flag is set before the key is sent, so a
    // GetField caused by the choice itself cannot send it again.
    host.state().onCall = [&](const QString& call) {
        if (chosen || !call.startsWith(QStringLiteral("GetField")))
            return;
        chosen = true;
        lstServices(*window, 2)->addItem(QStringLiteral("Alpha"));
        lstServices(*window, 2)->setCurrentRow(0);
        QTest::keyClick(lstServices(*window, 2), Qt::Key_Return);
    };
    frmMain& w = start();
    // The hook refers to a local variable of this test and must not outlive it.
    host.state().onCall = nullptr;
    // Without this check the test would also pass if no GetField had ever come.
    ASSERT_TRUE(chosen);
    EXPECT_EQ(buttonsKey(3), QString());
    EXPECT_FALSE(chkServices(w, 2)->isChecked());
}

TEST_F(PresetButtons, LongNamesAreCutTo22AndShareTheirRememberedOption)
{
    writeService(QStringLiteral("Directory~of~businesses~East"), "F0=26\r\n");
    writeService(QStringLiteral("Directory~of~businesses~West"), "F0=26\r\n");
    assignButtons({QStringLiteral("Directory~of~businesses~East"),
                   QStringLiteral("Directory~of~businesses~West")});
    frmMain& w = start();
    // "Directory.of.businesses" has 23 characters, so the cut at 22 drops its last s and all that
    // tells East from West.
    EXPECT_EQ(w.buttonCaption(0), QStringLiteral("Directory.of.businesse"));
    optOption(w, 1)->setChecked(true);
    QTest::mouseClick(chkServices(w, 1), Qt::LeftButton);
    // No option was ever chosen for West; it takes East's because both cut names give the same
    // settings key.
    EXPECT_TRUE(optOption(w, 1)->isChecked());
    EXPECT_EQ(settings.values.value(QStringLiteral("Directory.of.businesse_option")),
              QStringLiteral("1"));
}

} // namespace

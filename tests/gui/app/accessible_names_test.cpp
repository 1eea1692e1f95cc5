// What a screen reader says for the main window's controls: every control named, no two
// alike, the slots' names from their captions as shown, the presets' from their services.
#include "tests/gui/app/main_window_fixture.h"

#include "tests/support/accessible_names.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

class AccessibleNames : public MainWindowTest {
protected:
    static QString nameOf(QWidget* widget)
    {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    }
    // The names of a slot's text box, clear button and grab button.
    static QStringList slotNames(frmMain& w, int slot)
    {
        return {nameOf(txtField(w, slot)), nameOf(cmdClear(w, slot)), nameOf(cmdGrab(w, slot))};
    }
};

TEST_F(AccessibleNames, EverySlotIsNamedByItsCaptionAndItsLabelIsTheBuddy)
{
    writeService(QStringLiteral("Maps"),
                 "F7=26\r\nF8=25\r\nF9=30\r\nL7=Fax & Telex:\r\nV5=zip\r\n");
    assignButtons({QStringLiteral("Maps")});
    frmMain& w = start();
    const QStringList captions = {"Contact", "Company", "Address",     "City",    "State",
                                  "Zip",     "Country", "Fax & Telex", "Custom2", "Custom3"};
    for (int slot = 0; slot < SlotCount; ++slot) {
        EXPECT_EQ(slotNames(w, slot), (QStringList{captions[slot], "Clear " + captions[slot],
                                                   "Grab into " + captions[slot]}))
            << slot;
        EXPECT_EQ(lblField(w, slot)->buddy(), txtField(w, slot)) << slot;
    }
    // The buddy shows a caption's "&" as it is written, not as an accelerator.
    EXPECT_EQ(lblField(w, 7)->text(), QStringLiteral("Fax && Telex:"));
    EXPECT_EQ(nameOf(imgPoint(w, 5)), QStringLiteral("Zip is sent to the service"));
    // Icon-only buttons keep their tooltips.
    EXPECT_EQ(cmdGrab(w, 5)->toolTip(), QStringLiteral("Grab the selection from the browser"));
    EXPECT_EQ(cmdClear(w, 5)->toolTip(), QStringLiteral("Clear"));
}

TEST_F(AccessibleNames, CustomNamesFollowTheLabelsWhenAnotherServiceIsChosen)
{
    writeService(QStringLiteral("First"), "F7=26\r\nL7=Website\r\n");
    writeService(QStringLiteral("Second"), "F7=26\r\nL7=Department\r\n");
    assignButtons({QStringLiteral("First"), QStringLiteral("Second")});
    frmMain& w = start();
    ASSERT_EQ(slotNames(w, 7), (QStringList{"Website", "Clear Website", "Grab into Website"}));
    chkServices(w, 1)->click();
    EXPECT_EQ(slotNames(w, 7),
              (QStringList{"Department", "Clear Department", "Grab into Department"}));
    chkServices(w, 0)->click();
    EXPECT_EQ(nameOf(cmdGrab(w, 7)), QStringLiteral("Grab into Website"));
}

TEST_F(AccessibleNames, PresetsAndTheirArrowsAreNamedByTheirServices)
{
    writeService(QStringLiteral("Open~Street & Map"), "F0=26\r\n");
    assignButtons({QStringLiteral("Open~Street & Map"), QString()});
    frmMain& w = start();
    EXPECT_EQ(nameOf(chkServices(w, 0)), QStringLiteral("Open.Street & Map"));
    EXPECT_EQ(nameOf(chkdropdown(w, 0)), QStringLiteral("Services for Open.Street & Map"));
    EXPECT_EQ(nameOf(lstServices(w, 0)), QStringLiteral("Service list for Open.Street & Map"));
    // A button without a service is told by its place.
    EXPECT_EQ(nameOf(chkServices(w, 1)), QStringLiteral("Preset 2"));
    EXPECT_EQ(nameOf(chkdropdown(w, 3)), QStringLiteral("Services for preset 4"));
}

TEST_F(AccessibleNames, NoControlIsNamelessAndNoTwoShownShareAName)
{
    writeService(QStringLiteral("Phones"), "Base=1\r\nF7=26\r\nF8=25\r\nF9=30\r\n");
    writeService(QStringLiteral("Other"), "Base=2\r\nF7=26\r\n");
    assignButtons({QStringLiteral("Phones"), QStringLiteral("Other")});
    frmMain& w = start();
    for (int preset : {0, 1}) {
        chkServices(w, preset)->click();
        chkdropdown(w, preset)->click(); // its list open too
        ASSERT_TRUE(lstServices(w, preset)->isVisibleTo(&w));
        EXPECT_EQ(accessible_names::nameless(w), QStringList()) << preset;
        EXPECT_EQ(accessible_names::shared(w), QStringList()) << preset;
        EXPECT_EQ(accessible_names::unspokenEntries(w), QStringList()) << preset;
    }
}

} // namespace

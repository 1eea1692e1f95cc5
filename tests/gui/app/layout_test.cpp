// The window's layout for each service type and number of custom slots, its captions,
// pointer icons, colour schemes and the phone list.
#include "tests/gui/app/main_window_fixture.h"

#include "platform/desktop/screen_twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// One row of the size table. The layout figures are in twips and are converted where the test
// compares them with widget geometry in pixels; customShown counts the visible custom slots from
// slot 7 upwards.
struct SizeCase {
    const char* base;
    const char* customCodes; // F7..F9 lines
    int layoutHeight, frameTop, frameHeight, closeTop, goTop;
    int customShown;
};

TEST_F(MainWindowTest, SizeTableForEveryTypeAndCustomSlotCount)
{
    // Each custom row adds 360 twips to the window, the frame and the tops of the controls below
    // it: with base 0 the height goes 5570, 5930, 6290, 6650. The highest slot in use decides how
    // many rows show, and F9=0 counts as unused, so F8=25 with F9=0 shows two. Base 2 shows no
    // options frame and is 600 twips shorter.
    const SizeCase cases[] = {
        {"0", "F7=26\r\nF8=25\r\nF9=30\r\n", 6650, 1500, 3510, 5500, 5150, 3},
        {"1", "F7=888\r\nF8=25\r\n", 6290, 1500, 3150, 5140, 4790, 2},
        {"0", "F7=26\r\n", 5930, 1500, 2790, 4780, 4430, 1},
        {"0", "", 5570, 1500, 2430, 4420, 4070, 0},
        {"2", "F9=30\r\n", 6050, 840, 3510, 4900, 4550, 3}, // F9 alone shows all three
        {"2", "F8=25\r\nF9=0\r\n", 5690, 840, 3150, 4540, 4190, 2},
        {"2", "F7=26\r\n", 5330, 840, 2790, 4180, 3830, 1},
        {"2", "", 4970, 840, 2430, 3820, 3470, 0},
    };
    int n = 0;
    for (const SizeCase& c : cases) {
        const QString name = QStringLiteral("S%1").arg(n++);
        writeService(name, QByteArray("Base=") + c.base + "\r\n" + c.customCodes);
        assignButtons({name});
        frmMain& w = start();
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(w.LayoutHeight(), c.layoutHeight);
        // The table's height is the window's outer one, its frame included.
        EXPECT_EQ(w.frameGeometry().height(), twipsToPixels(c.layoutHeight));
        EXPECT_EQ(w.width(), 354);
        EXPECT_EQ(fraContactInformation(w)->y(), twipsToPixels(c.frameTop));
        EXPECT_EQ(fraContactInformation(w)->height(), twipsToPixels(c.frameHeight));
        EXPECT_EQ(chkClose(w)->y(), twipsToPixels(c.closeTop));
        EXPECT_EQ(cmdGO(w)->y(), twipsToPixels(c.goTop));
        EXPECT_EQ(cmdNewContact(w)->y(), twipsToPixels(c.goTop));
        // With one custom slot shown, slot 7 gives 0 < 1 and must be visible, while slot 8 gives 1
        // < 1 and must not.
        for (int slot = 7; slot < 10; ++slot)
            EXPECT_EQ(txtField(w, slot)->isVisibleTo(&w), slot - 7 < c.customShown) << slot;
        // Set TRESSALINE_SCREENSHOT_DIR to look at every layout of the table.
        const QString shots = qEnvironmentVariable("TRESSALINE_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            w.grab().save(shots + u'/' + name + QStringLiteral(".png"));
        // QByteArray compares the characters; two plain const char pointers would be compared by
        // address.
        const bool options = QByteArray(c.base) != "2";
        EXPECT_EQ(fraOptions(w)->isVisibleTo(&w), options);
        EXPECT_EQ(cboPhone(w)->isVisibleTo(&w), QByteArray(c.base) == "1");
        // start() builds the new window before its assignment destroys the old one, so without
        // this two windows would exist side by side. The reference w is dead from here on.
        window.reset();
    }
    EXPECT_TRUE(prompts.prompts.isEmpty()) << prompts.prompts.value(0).text.toStdString();
}

TEST_F(MainWindowTest, CaptionsLabelsAndPointers)
{
    writeService(QStringLiteral("Yellow~Pages~Directory~Search"),
                 "Base=0\r\nF8=25\r\nL8=Fax\r\nV0=name\r\nV5=&zip\r\n");
    writeService(QStringLiteral("Maps"), "");
    // The second button is left empty and the fourth names a service that has no file; both must
    // end up with an empty caption.
    assignButtons({QStringLiteral("Yellow~Pages~Directory~Search"), QString(),
                   QStringLiteral("Maps"), QStringLiteral("Gone")});
    frmMain& w = start();
    EXPECT_EQ(chkServices(w, 0)->text(), QStringLiteral("Yellow.Pages.Directory"));
    EXPECT_EQ(w.buttonCaption(1), QString());
    EXPECT_EQ(w.buttonCaption(2), QStringLiteral("Maps"));
    EXPECT_EQ(w.buttonCaption(3), QString());
    // Only L8 is set, so slots 7 and 9 fall back to their numbered default labels.
    EXPECT_EQ(lblField(w, 7)->text(), QStringLiteral("Custom1"));
    EXPECT_EQ(lblField(w, 8)->text(), QStringLiteral("Fax"));
    EXPECT_EQ(lblField(w, 9)->text(), QStringLiteral("Custom3"));
    // The pointer icon shows just for the slots with a V line, here V0 and V5, whether or not the
    // value starts with an ampersand.
    for (int slot = 0; slot < SlotCount; ++slot)
        EXPECT_EQ(imgPoint(w, slot)->isVisibleTo(&w), slot == 0 || slot == 5) << slot;
    EXPECT_EQ(fraOptions(w)->title(), QStringLiteral("Address:"));
}

TEST_F(MainWindowTest, ColourSchemeFollowsTheSettingAndBadValuesAreReported)
{
    const std::pair<const char*, QColor> cases[] = {
        {"1", QColor(255, 255, 255)}, {"0", QColor(0, 0, 0)}, {"2", QColor(0, 0, 0)}};
    for (const auto& [value, background] : cases) {
        // The colours are checked right after start-up, so the setting has to be in the store
        // before start().
        settings.values.insert(QStringLiteral("ColorStandard"), QString::fromLatin1(value));
        frmMain& w = start();
        EXPECT_EQ(txtField(w, 4)->palette().color(QPalette::Base), background) << value;
        if (background == QColor(0, 0, 0)) {
            EXPECT_EQ(txtField(w, 4)->palette().color(QPalette::Text), QColor(0, 255, 0));
        }
        window.reset();
    }
    // The prompts are not cleared after the loop, so finding this error at index 0 also proves
    // that the three numeric values were accepted without a message.
    settings.values.insert(QStringLiteral("ColorStandard"), QStringLiteral("blue"));
    start();
    ASSERT_FALSE(prompts.prompts.isEmpty());
    EXPECT_TRUE(prompts.prompts[0].text.startsWith(QStringLiteral("Error 13: 'Type mismatch'")));
    EXPECT_TRUE(prompts.prompts[0].text.contains(QStringLiteral("in frmMain: Sub Refresh_Colors")));
    // The bad value is reported, but start-up still goes on to show the window.
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, PhoneServiceFillsThePhoneListOnceWithTheRememberedPhone)
{
    writeService(QStringLiteral("Phone"), "Base=1\r\nF7=888\r\n");
    assignButtons({QStringLiteral("Phone")});
    // The remembered value is a field code, the same number each list entry carries as its item
    // data, and not a position in the list.
    settings.values.insert(QStringLiteral("ComboPhone"), QStringLiteral("38"));
    frmMain& w = start();
    EXPECT_EQ(fraOptions(w)->title(), QStringLiteral("Phone number:"));
    QStringList captions;
    for (int i = 0; i < cboPhone(w)->count(); ++i)
        captions << cboPhone(w)->itemText(i);
    EXPECT_EQ(captions,
              (QStringList{QStringLiteral("_None"), QStringLiteral("->Street number"),
                           QStringLiteral("->Address w/o Street number"),
                           QStringLiteral("->City, State"), QStringLiteral("Phone"),
                           QStringLiteral("Home Phone"), QStringLiteral("Mobile Phone")}));
    EXPECT_EQ(cboPhone(w)->currentData().toInt(), 38);
    // Index 4 is the entry "Phone", whose item data is field 35.
    cboPhone(w)->setCurrentIndex(4);
    // Laying out the form a second time must neither append the entries again nor fall back to the
    // remembered 38.
    w.Resize_Form(1);
    EXPECT_EQ(cboPhone(w)->count(), 7);
    EXPECT_EQ(cboPhone(w)->currentData().toInt(), 35);
    // Choosing a phone selects Custom, and the next full read uses that phone.
    EXPECT_TRUE(optOption(w, 2)->isChecked());
    w.mnuLoadAll_Click();
    EXPECT_EQ(txtField(w, 7)->text(), QStringLiteral("2175550101"));
}

} // namespace

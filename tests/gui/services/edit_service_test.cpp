// The edit dialog: loading a service, saving it back, the defaults for missing keys,
// the country values, OK without a service and the country dialog opened by the timer.
#include "tests/gui/services/service_editor_fixture.h"

#include "config/desktop/frmCountry.h"
#include "config/IniLib.h"
#include "platform/desktop/screen_twips.h"
#include "services/desktop/frmEdit.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// This service has one row for each case the loading code must tell apart. It is type 1. F4, L9
// and several V keys are missing, F7 is a phone row with its format, and F8=25 is no phone row but
// still has a PhFormat8 line. F9 holds a code that no list offers. The comment line and the Extra
// key are there to show that saving leaves lines it does not know in place.
const QByteArray lookupService = "[Settings]\r\n"
                                 "; kept as it is\r\n"
                                 "Name=Look~up\r\n"
                                 "URL=http://example.test/q?x=1\r\n"
                                 "Base=1\r\n"
                                 "CountryFile=Countries.txt\r\n"
                                 "DefaultCountry=FR\r\n"
                                 "F0=26\r\nF1=0\r\nF2=27\r\nF3=30\r\nF5=32\r\nF6=33\r\n"
                                 "F7=888\r\nF8=25\r\nF9=12345\r\n"
                                 "V0=name\r\nV3=&city\r\nV7=tel\r\n"
                                 "L7=Phone\r\nL8=Firm\r\n"
                                 "PhFormat7=4,5,6\r\nPhFormat8=9,9\r\n"
                                 "Extra=unknown key\r\n";

// Each test writes its service files first, then calls open, and from there works on the dialog's
// own widgets and slots. The dialog is not shown by open, so the tests ask isVisibleTo(&d), which
// tells whether a control would show with the dialog; isVisible would be false for every control
// of a hidden window.
class EditService : public ServiceEditorTest {
protected:
    // Service files must be on disk before this call, as the returned dialog has already loaded
    // them. A second call replaces the dialog and destroys the earlier one, so a reference from an
    // earlier call must not be used after it.
    frmEdit& open(const QString& currentButton, bool openCountryWindow = false)
    {
        dialog = std::make_unique<frmEdit>(fields(), paths(), currentButton);
        // The flag has to be set before Form_Load, which acts on it: the timer test finds it
        // already cleared and the timer running when open returns.
        dialog->bOpenCountryWindow = openCountryWindow;
        dialog->Form_Load();
        return *dialog;
    }
    std::unique_ptr<frmEdit> dialog;
};

// With an empty button name no service is preselected, so the country values are read from and
// stored in Settings.ini. CH comes from that file, and c.txt goes back into it.
TEST_F(EditService, WithNoServiceChosenTheCountryDialogWorksOnTheSettingsFile)
{
    home.write(QStringLiteral("Settings.ini"), "[Settings]\r\nDefaultCountry=CH\r\n");
    writeService(QStringLiteral("Alpha.isf"), "[Settings]\r\nName=Alpha\r\n");
    frmEdit& d = open(QString());
    ASSERT_TRUE(d.sFileName.isEmpty());
    bool shown = false;
    // The handler is installed before the click because the country dialog opens and closes within
    // it; `shown` is tested on the next line. Without that flag, a dialog that never opened would
    // skip the expectations inside the handler unnoticed.
    onCountryDialog([&](frmCountry& country) {
        shown = true;
        EXPECT_EQ(country.txtDefault->text(), QStringLiteral("CH"));
        country.txtFile->setText(QStringLiteral("c.txt"));
        country.cmdOK_Click();
    });
    QTest::mouseClick(d.cmdCountry, Qt::LeftButton);
    ASSERT_TRUE(shown);
    const QString settingsFile = home.file(QStringLiteral("Settings.ini"));
    EXPECT_EQ(GetKeyValue(QStringLiteral("Settings"), QStringLiteral("CountryFile"), QString(),
                          settingsFile),
              QStringLiteral("c.txt"));
    EXPECT_EQ(GetKeyValue(QStringLiteral("Settings"), QStringLiteral("DefaultCountry"), QString(),
                          settingsFile),
              QStringLiteral("CH"));
    // The only service in the folder must stay byte for byte as written, since none was chosen.
    EXPECT_EQ(readService(QStringLiteral("Alpha.isf")), "[Settings]\r\nName=Alpha\r\n");
}

TEST_F(EditService, LoadsTheServiceNamedByTheMainWindow)
{
    writeService(QStringLiteral("Alpha.isf"), "[Settings]\r\nName=Alpha\r\n");
    writeService(QStringLiteral("Look~up.isf"), lookupService);
    frmEdit& d = open(QStringLiteral("Look~up"));

    EXPECT_EQ(d.windowTitle(), QStringLiteral("Edit a service"));
    EXPECT_EQ(d.cboPresets->count(), 2);
    // A tilde in the stored name is shown as a dot, in the list and in the name box, while
    // sFileName keeps the tilde of the file on disk. Code that looks up an entry by its text must
    // therefore use Look.up.
    EXPECT_EQ(d.cboPresets->currentText(), QStringLiteral("Look.up"));
    EXPECT_EQ(d.sFileName, home.file(QStringLiteral("Presets/Look~up.isf")));
    EXPECT_EQ(d.txtName->text(), QStringLiteral("Look.up"));
    EXPECT_EQ(d.txtURL->text(), QStringLiteral("http://example.test/q?x=1"));
    EXPECT_TRUE(d.optType[1]->isChecked());
    EXPECT_FALSE(d.lbl1[2]->isVisibleTo(&d));
    EXPECT_EQ(d.sCountryFile, QStringLiteral("Countries.txt"));
    EXPECT_EQ(d.sDefaultCountry, QStringLiteral("FR"));

    // The expected code of each row, by slot. Slot 4 is 0 because F4 is missing, which loads as
    // _None. Slot 9 is -1, a marker of this test for no selection: 12345 is not in the list, so
    // the combo box stays at index -1.
    const int codes[SlotCount] = {26, 0, 27, 30, 0, 32, 33, 888, 25, -1};
    for (int n = 0; n < SlotCount; ++n) {
        if (codes[n] < 0)
            EXPECT_EQ(d.cboField[n]->currentIndex(), -1) << "a code the list lacks";
        else
            EXPECT_EQ(d.cboField[n]->currentData().toInt(), codes[n]) << n;
    }
    EXPECT_EQ(d.cboField[4]->currentText(), QStringLiteral("_None")); // F4 missing
    EXPECT_EQ(d.txtVar[3]->text(), QStringLiteral("&city"));
    // The pointer follows the variable of its row: V3 is &city, so it shows, while V4 is missing
    // and its pointer stays hidden.
    EXPECT_TRUE(d.imgPoint[3]->isVisibleTo(&d));
    EXPECT_FALSE(d.imgPoint[4]->isVisibleTo(&d));
    EXPECT_EQ(d.txtCustom[7]->text(), QStringLiteral("Phone"));
    EXPECT_EQ(d.txtCustom[9]->text(), QString()); // no L9: an empty caption
    EXPECT_EQ(d.txtPhoneFormat[7]->text(), QStringLiteral("4,5,6"));
    EXPECT_TRUE(d.txtPhoneFormat[7]->isVisibleTo(&d));
    // A phone row gives up 780 twips of its list to make room for the format box. At 96 DPI, with
    // 15 twips to a pixel, that is 132 pixels for row 7 against 184 for row 8.
    EXPECT_EQ(d.cboField[7]->width(), twipsToPixels(1980));
    EXPECT_EQ(d.cboField[8]->width(), twipsToPixels(2760));
    // The field code alone decides whether the box shows. The file has PhFormat8=9,9, but F8 is 25
    // and not 888.
    EXPECT_FALSE(d.txtPhoneFormat[8]->isVisibleTo(&d));
    EXPECT_TRUE(prompts.prompts.isEmpty());
    saveScreenshot(d, QStringLiteral("frmEdit"));
}

TEST_F(EditService, SavingWritesBackWhatWasLoaded)
{
    writeService(QStringLiteral("Look~up.isf"), lookupService);
    frmEdit& d = open(QStringLiteral("look~UP")); // preselection ignores case
    ASSERT_EQ(d.cboPresets->currentIndex(), 0);
    // Emptying a variable must write V0= over the old value in its place; the key is not removed.
    d.txtVar[0]->clear();
    d.cmdOK_Click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.prompts.isEmpty());

    // Keys are replaced where they stand and the missing ones appended in order; F9,
    // whose code the list does not offer, and unknown lines stay as they were.
    EXPECT_EQ(QString::fromLatin1(readService(QStringLiteral("Look~up.isf"))),
              QStringLiteral("[Settings]\r\n"
                             "; kept as it is\r\n"
                             "Name=Look~up\r\n"
                             "URL=http://example.test/q?x=1\r\n"
                             "Base=1\r\n"
                             "CountryFile=Countries.txt\r\n"
                             "DefaultCountry=FR\r\n"
                             "F0=26\r\nF1=0\r\nF2=27\r\nF3=30\r\nF5=32\r\nF6=33\r\n"
                             "F7=888\r\nF8=25\r\nF9=12345\r\n"
                             "V0=\r\nV3=&city\r\nV7=tel\r\n"
                             "L7=Phone\r\nL8=Firm\r\n"
                             "PhFormat7=4,5,6\r\nPhFormat8=9,9\r\n"
                             "Extra=unknown key\r\n"
                             "F4=0\r\nV1=\r\nV2=\r\nV4=\r\nV5=\r\nV6=\r\nV8=\r\nV9=\r\nL9=\r\n"));
    EXPECT_EQ(presetFiles(), QStringList{QStringLiteral("Look~up.isf")});
}

// A file with only a name shows the whole order of appended keys: URL, the two country keys, Base,
// then the F, V and L groups. This differs from the New Service dialog, which writes Base before
// the country keys. No PhFormat key appears, as no row is a phone row.
TEST_F(EditService, NewKeysAreAppendedInTheEditorsOrder)
{
    writeService(QStringLiteral("Bare.isf"), "[Settings]\r\nName=Bare\r\n");
    frmEdit& d = open(QStringLiteral("Bare"));
    EXPECT_TRUE(d.optType[0]->isChecked()); // no Base: address-based
    EXPECT_EQ(d.cboField[0]->currentText(), QStringLiteral("_None"));
    d.cboField[0]->setCurrentIndex(d.cboField[0]->findData(779));
    d.cmdOK_Click();
    EXPECT_EQ(QString::fromLatin1(readService(QStringLiteral("Bare.isf"))),
              QStringLiteral("[Settings]\r\nName=Bare\r\nURL=\r\nCountryFile=\r\n"
                             "DefaultCountry=\r\nBase=0\r\n"
                             "F0=779\r\nF1=0\r\nF2=0\r\nF3=0\r\nF4=0\r\nF5=0\r\nF6=0\r\n"
                             "F7=0\r\nF8=0\r\nF9=0\r\n"
                             "V0=\r\nV1=\r\nV2=\r\nV3=\r\nV4=\r\nV5=\r\nV6=\r\nV7=\r\n"
                             "V8=\r\nV9=\r\nL7=\r\nL8=\r\nL9=\r\n"));
}

// Changing the type discards unsaved edits in the rows: the typed texts are replaced by name and
// Firm from the file.
TEST_F(EditService, ATypeChangeReloadsTheRowsFromTheFile)
{
    writeService(QStringLiteral("Look~up.isf"), lookupService);
    frmEdit& d = open(QStringLiteral("Look~up"));
    d.txtVar[0]->setText(QStringLiteral("changed"));
    d.txtCustom[8]->setText(QStringLiteral("changed"));
    QTest::mouseClick(d.optType[0], Qt::LeftButton);
    EXPECT_EQ(d.txtVar[0]->text(), QStringLiteral("name"));
    EXPECT_EQ(d.txtCustom[8]->text(), QStringLiteral("Firm"));
    // Here a missing key is treated differently than on loading. The first load gave _None for F4,
    // whereas after a change of type the row gets the default of its slot.
    EXPECT_EQ(d.cboField[4]->currentData().toInt(), 31); // missing F4: the slot default
    EXPECT_EQ(d.cboField[7]->currentIndex(), -1);        // 888 is not offered address-based
    EXPECT_TRUE(d.lbl1[2]->isVisibleTo(&d));
}

// The country dialog writes to the chosen service as soon as its OK is pressed, so cancelling the
// edit dialog afterwards does not take the new default country back.
TEST_F(EditService, CountryValuesSurviveASaveAndTheCountryDialogStoresAtOnce)
{
    writeService(QStringLiteral("Look~up.isf"), lookupService);
    frmEdit& d = open(QStringLiteral("Look~up"));
    bool shown = false;
    onCountryDialog([&](frmCountry& country) {
        shown = true;
        EXPECT_EQ(country.txtFile->text(), QStringLiteral("Countries.txt"));
        EXPECT_EQ(country.txtDefault->text(), QStringLiteral("FR"));
        country.txtDefault->setText(QStringLiteral(" BE "));
        country.cmdOK_Click();
    });
    QTest::mouseClick(d.cmdCountry, Qt::LeftButton);
    ASSERT_TRUE(shown);
    EXPECT_EQ(d.sDefaultCountry, QStringLiteral(" BE "));
    d.cmdCancel_Click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    // Stored as typed, before and whatever the edit dialog does.
    EXPECT_TRUE(readService(QStringLiteral("Look~up.isf")).contains("\r\nDefaultCountry= BE \r\n"));
    EXPECT_EQ(key(QStringLiteral("Look~up.isf"), QStringLiteral("CountryFile")),
              QStringLiteral("Countries.txt"));
}

TEST_F(EditService, OkWithoutAChosenServiceSaysSoAndStaysOpen)
{
    writeService(QStringLiteral("Alpha.isf"), "[Settings]\r\nName=Alpha\r\n");
    // Two ways to end up without a selection: no name at all, and a name that matches no service.
    // Both must give index -1 and an empty file name.
    for (const QString& currentButton : {QString(), QStringLiteral("Gone")}) {
        frmEdit& d = open(currentButton);
        EXPECT_EQ(d.cboPresets->currentIndex(), -1);
        EXPECT_TRUE(d.sFileName.isEmpty());
        d.txtName->setText(QStringLiteral("Beta"));
        d.cmdOK_Click();
        EXPECT_NE(d.result(), QDialog::Accepted);
        ASSERT_EQ(prompts.prompts.size(), 1);
        EXPECT_EQ(prompts.prompts[0].text,
                  QStringLiteral("Please choose the service to edit first."));
        // The list of prompts outlives the dialog, so it is emptied here for the second pass to
        // count one prompt again.
        prompts.prompts.clear();
        EXPECT_EQ(presetFiles(), QStringList{QStringLiteral("Alpha.isf")});
        EXPECT_EQ(readService(QStringLiteral("Alpha.isf")), "[Settings]\r\nName=Alpha\r\n");
    }
}

TEST_F(EditService, ChoosingAnotherServiceLoadsIt)
{
    writeService(QStringLiteral("Alpha.isf"), "[Settings]\r\nName=Alpha\r\nURL=a\r\n");
    writeService(QStringLiteral("Look~up.isf"), lookupService);
    frmEdit& d = open(QString());
    EXPECT_TRUE(d.txtName->text().isEmpty());
    d.cboPresets->setCurrentIndex(d.cboPresets->findText(QStringLiteral("Alpha")));
    EXPECT_EQ(d.txtURL->text(), QStringLiteral("a"));
    d.cboPresets->setCurrentIndex(d.cboPresets->findText(QStringLiteral("Look.up")));
    EXPECT_EQ(d.txtName->text(), QStringLiteral("Look.up"));
    EXPECT_EQ(d.sFileName, home.file(QStringLiteral("Presets/Look~up.isf")));
}

TEST_F(EditService, OpensTheCountryDialogASecondAfterLoadingWhenAsked)
{
    writeService(QStringLiteral("Look~up.isf"), lookupService);
    QElapsedTimer clock;
    // The clock starts before the dialog loads, so the measured time includes the loading and
    // cannot be shorter than the timer's own wait.
    clock.start();
    frmEdit& d = open(QStringLiteral("Look~up"), true);
    EXPECT_FALSE(d.bOpenCountryWindow);
    EXPECT_TRUE(d.tmrCountry.isActive());
    EXPECT_EQ(d.tmrCountry.interval(), 1000);
    EXPECT_TRUE(d.tmrCountry.isSingleShot());

    // The value -1 means not opened yet; the wait below ends once the handler stores a time of
    // zero or more.
    qint64 openedAfter = -1;
    QString shownFile;
    // Installing the handler after open is early enough: the timer can fire only when events are
    // processed, which first happens in qWaitFor.
    onCountryDialog([&](frmCountry& country) {
        openedAfter = clock.elapsed();
        shownFile = country.txtFile->text();
        country.cmdCancel_Click();
    });
    // The 15 seconds are only an upper limit for a slow machine; the wait returns as soon as the
    // dialog has opened.
    ASSERT_TRUE(QTest::qWaitFor([&] { return openedAfter >= 0; }, 15000));
    // The one-second timer (a coarse timer may fire up to 5 % early), not at once.
    EXPECT_GE(openedAfter, 950);
    EXPECT_EQ(shownFile, QStringLiteral("Countries.txt"));
    EXPECT_FALSE(d.tmrCountry.isActive());

    // Without the flag no timer runs.
    frmEdit& plain = open(QStringLiteral("Look~up"));
    EXPECT_FALSE(plain.tmrCountry.isActive());
}

} // namespace

// The New Service dialog: what it writes and in which order, the field lists per type,
// the field choice of the custom rows, the phone format keys and the pointer icons.
#include "tests/gui/services/service_editor_fixture.h"

#include "config/desktop/frmCountry.h"
#include "platform/desktop/screen_twips.h"
#include "services/desktop/frmNew.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

// Each test opens a fresh dialog, fills its widgets directly and then reads the written service
// file or the state of the widgets. Nothing has to be on disk beforehand. The window stays hidden
// except in the keyboard test, so visibility is asked relative to the dialog.
class NewService : public ServiceEditorTest {
protected:
    frmNew& open()
    {
        dialog = std::make_unique<frmNew>(fields(), paths());
        dialog->Form_Load();
        return *dialog;
    }
    // Selects by field code because the position of an entry changes with the service type. A code
    // the current list lacks makes findData return -1, which clears the selection, so the type has
    // to be set first.
    static void choose(QComboBox* list, int code) { list->setCurrentIndex(list->findData(code)); }

    std::unique_ptr<frmNew> dialog;
};

// Covers the file as a whole: the key order, the defaults of rows left alone, and the conversion
// of the name. The dot in Phone.book becomes a tilde in both the Name key and the file name.
TEST_F(NewService, WritesEveryKeyInOrder)
{
    frmNew& d = open();
    d.txtName->setText(QStringLiteral("Phone.book"));
    d.txtURL->setText(QStringLiteral("http://example.test/find?lang=en"));
    // The type comes before the field choices, since changing it puts the rows back to their
    // defaults and 888 is offered only for this type.
    QTest::mouseClick(d.optType[1], Qt::LeftButton);
    // Row 1 already has 25 as its default, so F0 and F1 end up with the same code; a field may be
    // used in more than one row.
    choose(d.cboField[0], 25);
    choose(d.cboField[8], 888);
    d.txtPhoneFormat[8]->setText(QStringLiteral("4,5,6"));
    d.txtPhoneFormat[9]->setText(QStringLiteral("1,2")); // row 9 is no phone row: not written
    d.txtVar[0]->setText(QStringLiteral("who"));
    d.txtVar[8]->setText(QStringLiteral("&tel"));
    d.txtCustom[8]->setText(QStringLiteral("Tel"));
    d.setCountryValues(QStringLiteral("Countries.txt"), QStringLiteral("DE"));
    saveScreenshot(d, QStringLiteral("frmNew"));
    d.cmdOK_Click();

    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.prompts.isEmpty());
    EXPECT_EQ(presetFiles(), QStringList{QStringLiteral("Phone~book.isf")});
    // PhFormat8 stands directly behind F8, not in a group of its own. Rows 7 and 9 keep code 0,
    // and their captions keep the preset texts Custom1 and Custom3.
    EXPECT_EQ(QString::fromLatin1(readService(QStringLiteral("Phone~book.isf"))),
              QStringLiteral("[Settings]\r\nName=Phone~book\r\n"
                             "URL=http://example.test/find?lang=en\r\nBase=1\r\n"
                             "CountryFile=Countries.txt\r\nDefaultCountry=DE\r\n"
                             "F0=25\r\nF1=25\r\nF2=27\r\nF3=30\r\nF4=31\r\nF5=32\r\nF6=33\r\n"
                             "F7=0\r\nF8=888\r\nPhFormat8=4,5,6\r\nF9=0\r\n"
                             "V0=who\r\nV1=\r\nV2=\r\nV3=\r\nV4=\r\nV5=\r\nV6=\r\nV7=\r\n"
                             "V8=&tel\r\nV9=\r\nL7=Custom1\r\nL8=Tel\r\nL9=Custom3\r\n"));
}

// Creating a service does not merge with an existing file of that name. Neither the old URL nor
// the Extra key is found afterwards, unlike in the edit dialog, which keeps lines it does not
// know. F0 is 26 because row 0 was left at its default.
TEST_F(NewService, ReplacesAServiceOfTheSameNameWithoutAsking)
{
    writeService(QStringLiteral("Alpha.isf"),
                 "[Settings]\r\nName=Alpha\r\nURL=old\r\nExtra=kept?\r\n");
    frmNew& d = open();
    d.txtName->setText(QStringLiteral("Alpha"));
    d.cmdOK_Click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.prompts.isEmpty());
    EXPECT_EQ(key(QStringLiteral("Alpha.isf"), QStringLiteral("URL")), QStringLiteral("<missing>"));
    EXPECT_EQ(key(QStringLiteral("Alpha.isf"), QStringLiteral("Extra")),
              QStringLiteral("<missing>"));
    EXPECT_EQ(key(QStringLiteral("Alpha.isf"), QStringLiteral("F0")), QStringLiteral("26"));
}

// The type decides which entries lead the list and whether single phone fields are in it. With the
// 21 common fields this gives 25 entries for type 0 (four leading ones), 20 for type 1 (two
// leading ones, three phone fields removed) and 22 for type 2 (only _None in front). Order counts,
// as whole lists are compared.
TEST_F(NewService, FieldListsFollowTheType)
{
    frmNew& d = open();
    const QStringList fieldsOfAllowedTypes = {
        "Company",       "Contact",      "Address 1", "Address 2",      "Address 3",
        "City",          "State",        "Zip",       "Country",        "Phone",
        "Home Phone",    "Mobile Phone", "Salary",    "Home Address 1", "Home Address 2",
        "Home City",     "Home State",   "Home Zip",  "Home Country",   "Record Creator",
        "Last Edited By"};
    QStringList nonPhone = fieldsOfAllowedTypes;
    nonPhone.removeAll(QStringLiteral("Phone"));
    nonPhone.removeAll(QStringLiteral("Home Phone"));
    nonPhone.removeAll(QStringLiteral("Mobile Phone"));

    // The dialog opens address-based, with the slot defaults chosen.
    EXPECT_TRUE(d.optType[0]->isChecked());
    EXPECT_EQ(
        entryCaptions(*d.cboField[3]),
        QStringList({"_None", "->Street number", "->Address w/o Street number", "->City, State"}) +
            fieldsOfAllowedTypes);
    for (int n = 0; n < SlotCount; ++n)
        EXPECT_EQ(d.cboField[n]->currentData().toInt(), defaultFieldCode(n)) << n;
    EXPECT_TRUE(d.lbl1[0]->isVisibleTo(&d));
    // The row captions start at 435 twips for the address type and at 255 for type 1, where lbl1
    // is hidden. At 96 DPI that is 29 and 17 pixels.
    EXPECT_EQ(d.lblField[3]->x(), twipsToPixels(435));
    saveScreenshot(d, QStringLiteral("frmNew-address"));

    // A code other than the default is chosen first, so that the later check for 26 proves the
    // change of type reset the row.
    choose(d.cboField[0], 41);
    QTest::mouseClick(d.optType[1], Qt::LeftButton);
    // The first row, a middle one and a custom row stand for the rest.
    for (int n : {0, 6, 9})
        EXPECT_EQ(entryCaptions(*d.cboField[n]),
                  QStringList({"_None", "->Phone Numbers"}) + nonPhone)
            << n;
    EXPECT_EQ(d.cboField[0]->currentData().toInt(), 26); // back to the default
    EXPECT_FALSE(d.lbl1[0]->isVisibleTo(&d));
    EXPECT_FALSE(d.lin2[1]->isVisibleTo(&d));
    EXPECT_EQ(d.lblField[3]->x(), twipsToPixels(255));
    EXPECT_EQ(d.lblField[0]->x(), twipsToPixels(255));

    QTest::mouseClick(d.optType[2], Qt::LeftButton);
    EXPECT_EQ(entryCaptions(*d.cboField[5]), QStringList({"_None"}) + fieldsOfAllowedTypes);
    EXPECT_EQ(d.currentType(), 2);
}

// Choosing 888 in a custom row takes 780 twips from its list and shows the format box together
// with the common heading. The effect stays within the row: row 7 keeps its width and its box
// stays hidden. Choosing another field undoes all of it, the heading too once no phone row is
// left.
TEST_F(NewService, PhoneNumbersNarrowTheListAndShowThePhoneFormat)
{
    frmNew& d = open();
    QTest::mouseClick(d.optType[1], Qt::LeftButton);
    EXPECT_EQ(d.cboField[8]->width(), twipsToPixels(2760));
    EXPECT_FALSE(d.txtPhoneFormat[8]->isVisibleTo(&d));
    EXPECT_FALSE(d.lblPhoneFormat->isVisibleTo(&d));

    choose(d.cboField[8], 888);
    EXPECT_EQ(d.cboField[8]->width(), twipsToPixels(1980));
    EXPECT_TRUE(d.txtPhoneFormat[8]->isVisibleTo(&d));
    EXPECT_TRUE(d.lblPhoneFormat->isVisibleTo(&d));
    EXPECT_FALSE(d.txtPhoneFormat[7]->isVisibleTo(&d));
    EXPECT_EQ(d.cboField[7]->width(), twipsToPixels(2760));

    // Rows 0 to 6 have no phone format.
    choose(d.cboField[2], 888);
    EXPECT_EQ(d.cboField[2]->width(), twipsToPixels(2760));

    choose(d.cboField[8], 25);
    EXPECT_EQ(d.cboField[8]->width(), twipsToPixels(2760));
    EXPECT_FALSE(d.txtPhoneFormat[8]->isVisibleTo(&d));
    EXPECT_FALSE(d.lblPhoneFormat->isVisibleTo(&d));
}

TEST_F(NewService, PhoneFormatTakesOnlyDigitsAndCommas)
{
    frmNew& d = open();
    QTest::mouseClick(d.optType[1], Qt::LeftButton);
    choose(d.cboField[8], 888);
    // This test needs a shown and active window, because the box must hold the focus and Enter
    // must find the default button.
    d.show();
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QLineEdit* box = d.txtPhoneFormat[8];
    box->setFocus();

    // The letter is refused with one beep and the rest arrives, giving 3,4. Backspace then removes
    // the 4 without a beep, so control keys pass the filter. Of the next four characters the dot
    // and the space are refused, which leaves 3,56 and brings the count to three.
    QTest::keyClicks(box, QStringLiteral("3a,4"));
    EXPECT_EQ(box->text(), QStringLiteral("3,4"));
    EXPECT_EQ(beeps.count, 1);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("5. 6"));
    EXPECT_EQ(box->text(), QStringLiteral("3,56"));
    EXPECT_EQ(beeps.count, 3);

    // Enter still reaches the dialog's default button.
    d.txtName->setText(QStringLiteral("Tel"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(key(QStringLiteral("Tel.isf"), QStringLiteral("PhFormat8")), QStringLiteral("3,56"));
    EXPECT_EQ(beeps.count, 3);
}

// The pointer follows the text as it changes, without saving or reloading, and only in the row
// that was edited. The pixmap is tested too, since a label without a picture could count as
// visible.
TEST_F(NewService, PointerShowsBesideEveryRowWithAVariable)
{
    frmNew& d = open();
    EXPECT_FALSE(d.imgPoint[4]->isVisibleTo(&d));
    d.txtVar[4]->setText(QStringLiteral("st"));
    EXPECT_TRUE(d.imgPoint[4]->isVisibleTo(&d));
    EXPECT_FALSE(d.imgPoint[4]->pixmap().isNull());
    EXPECT_FALSE(d.imgPoint[3]->isVisibleTo(&d));
    d.txtVar[4]->clear();
    EXPECT_FALSE(d.imgPoint[4]->isVisibleTo(&d));
}

// The New Service dialog keeps the country values in its own members until its OK writes them to
// the file. The country dialog does not get them back: its boxes open empty although
// sDefaultCountry holds CA.
TEST_F(NewService, CountryValuesStartEmptyAndComeFromTheCountryDialog)
{
    frmNew& d = open();
    bool shown = false;
    onCountryDialog([&](frmCountry& country) {
        shown = true;
        EXPECT_TRUE(country.txtFile->text().isEmpty());
        country.txtFile->setText(QStringLiteral("Countries.txt"));
        country.txtDefault->setText(QStringLiteral("CA"));
        country.cmdOK_Click();
    });
    d.cmdCountry_Click();
    ASSERT_TRUE(shown);
    EXPECT_EQ(d.sCountryFile, QStringLiteral("Countries.txt"));
    EXPECT_EQ(d.sDefaultCountry, QStringLiteral("CA"));

    // The boxes are empty at every opening, also after an earlier OK.
    shown = false;
    onCountryDialog([&](frmCountry& country) {
        shown = true;
        EXPECT_TRUE(country.txtFile->text().isEmpty());
        EXPECT_TRUE(country.txtDefault->text().isEmpty());
        country.cmdCancel_Click();
    });
    d.cmdCountry_Click();
    ASSERT_TRUE(shown);
    // Cancelling with empty boxes must not overwrite the values accepted earlier.
    EXPECT_EQ(d.sDefaultCountry, QStringLiteral("CA"));
    EXPECT_TRUE(presetFiles().isEmpty()); // the country dialog of a new service writes nothing
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("Settings.ini"))));

    // Only now are the values stored, in the new service's own file.
    d.txtName->setText(QStringLiteral("Post"));
    d.cmdOK_Click();
    EXPECT_EQ(key(QStringLiteral("Post.isf"), QStringLiteral("CountryFile")),
              QStringLiteral("Countries.txt"));
    EXPECT_EQ(key(QStringLiteral("Post.isf"), QStringLiteral("DefaultCountry")),
              QStringLiteral("CA"));
}

} // namespace

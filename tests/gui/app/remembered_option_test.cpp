// The slots are read under the option that is selected: at start-up under the preset's
// remembered option, after a preset press under that preset's. A slot whose code is
// "0" keeps what the user typed into it, as every slot with an unchanged code does.
#include "tests/gui/app/main_window_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QByteArray addressService =
    "Base=0\r\nF0=26\r\nF2=27\r\nF3=30\r\nF4=31\r\nF5=32\r\nF6=33\r\nF7=0\r\n";

class RememberedOption : public MainWindowTest {
protected:
    QStringList addressSlots() const { return slotTexts().mid(2, 4); }
    const QStringList business{QStringLiteral("12 Main Street"), QStringLiteral("Springfield"),
                               QStringLiteral("IL"), QStringLiteral("62701")};
    const QStringList home{QStringLiteral("7 Elm Road"), QStringLiteral("Chatham"),
                           QStringLiteral("NJ"), QStringLiteral("07928")};
};

TEST_F(RememberedOption, StartUpReadsUnderThePresetsRememberedOption)
{
    writeService(QStringLiteral("Addr"), addressService);
    assignButtons({QStringLiteral("Addr")});
    settings.values[QStringLiteral("Addr_option")] = QStringLiteral("1");
    frmMain& w = start();
    ASSERT_TRUE(optOption(w, 1)->isChecked());
    EXPECT_EQ(addressSlots(), home);
    EXPECT_EQ(txtField(w, 0)->text(), QStringLiteral("Ann Smith"));
}

TEST_F(RememberedOption, PresetPressReadsUnderItsOwnOptionAndKeepsEdits)
{
    // Both services name the same fields; only their remembered options differ.
    writeService(QStringLiteral("Work"), addressService);
    writeService(QStringLiteral("Private"), addressService);
    assignButtons({QStringLiteral("Work"), QStringLiteral("Private")});
    settings.values[QStringLiteral("Private_option")] = QStringLiteral("1");
    frmMain& w = start();
    ASSERT_TRUE(optOption(w, 0)->isChecked());
    ASSERT_EQ(addressSlots(), business);
    txtField(w, 4)->setText(QStringLiteral("KY"));

    chkServices(w, 1)->click();
    ASSERT_TRUE(optOption(w, 1)->isChecked());
    EXPECT_EQ(addressSlots(), (QStringList{home[0], home[1], QStringLiteral("KY"), home[3]}));

    // Back to the first preset: Business again; the edit still stays.
    chkServices(w, 0)->click();
    ASSERT_TRUE(optOption(w, 0)->isChecked());
    EXPECT_EQ(addressSlots(),
              (QStringList{business[0], business[1], QStringLiteral("KY"), business[3]}));
    // The option of each preset was left as it was remembered.
    EXPECT_EQ(settings.values.value(QStringLiteral("Private_option")), QStringLiteral("1"));
    EXPECT_EQ(settings.values.value(QStringLiteral("Work_option")), QStringLiteral("0"));
}

TEST_F(RememberedOption, PresetPressWithTheSameOptionKeepsWhatTheSlotsShow)
{
    writeService(QStringLiteral("Work"), addressService);
    writeService(QStringLiteral("Other"), addressService);
    assignButtons({QStringLiteral("Work"), QStringLiteral("Other")});
    frmMain& w = start();
    host.state().calls.clear();
    chkServices(w, 1)->click();
    EXPECT_EQ(addressSlots(), business);
    // Every code is unchanged: nothing is read again.
    EXPECT_TRUE(host.state().calls.filter(QStringLiteral("GetField")).isEmpty())
        << qPrintable(host.state().calls.join(u' '));
}

// The first press of a phone-based preset fills the phone list, and its remembered phone
// chooses Custom: the phone slot shows that phone, the one GO sends, at the first press
// as at every later one.
TEST_F(RememberedOption, FirstPressOfAPhonePresetShowsThePhoneOfTheOptionItChooses)
{
    writeService(QStringLiteral("Addr"), addressService);
    writeService(QStringLiteral("Canada411 Reverse"), "Base=1\r\nF0=888\r\nF1=26\r\n");
    assignButtons({QStringLiteral("Addr"), QStringLiteral("Canada411 Reverse")});
    frmMain& w = start();
    ASSERT_EQ(cboPhone(w)->count(), 0);
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        chkServices(w, 1)->click();
        ASSERT_TRUE(optOption(w, 2)->isChecked());
        ASSERT_EQ(cboPhone(w)->currentData().toInt(), 37);
        EXPECT_EQ(txtField(w, 0)->text(), QStringLiteral("2175550102")); // the home phone
        EXPECT_EQ(txtField(w, 1)->text(), QStringLiteral("Ann Smith"));
        chkServices(w, 0)->click();
    }
    EXPECT_EQ(settings.values.value(QStringLiteral("Canada411 Reverse_option")),
              QStringLiteral("2"));
}

TEST_F(RememberedOption, SlotWithCodeZeroKeepsTheUsersText)
{
    struct Case {
        const char* name;
        QByteArray service;
        std::function<void(frmMain&)> change;
    };
    const QList<Case> cases{
        {"option click", addressService, [](frmMain& w) { optOption(w, 1)->setChecked(true); }},
        {"phone list", "Base=1\r\nF0=26\r\nF7=0\r\n",
         [](frmMain& w) { cboPhone(w)->setCurrentIndex(cboPhone(w)->count() - 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeService(QStringLiteral("Svc"), c.service);
        assignButtons({QStringLiteral("Svc")});
        frmMain& w = start();
        ASSERT_EQ(w.fieldCodes()[7], QStringLiteral("0"));
        txtField(w, 7)->setText(QStringLiteral("met at the fair"));
        c.change(w);
        ASSERT_TRUE(optOption(w, c.service.startsWith("Base=1") ? 2 : 1)->isChecked());
        EXPECT_EQ(txtField(w, 7)->text(), QStringLiteral("met at the fair"));
        // A contact change reads every slot afresh: code 0 names no field.
        Q_EMIT w.ActEvent1()->OnContactChange(QString());
        EXPECT_EQ(txtField(w, 7)->text(), QString());
        window.reset();
    }
}

} // namespace

// Reading the contact into the slots: the reading table for Business, Home and Custom,
// contact view and list view, the keep rule, the grab buttons and the phone shaping.
#include "tests/gui/app/main_window_fixture.h"

#include <algorithm>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QByteArray addressService =
    "Base=0\r\nF0=26\r\nF1=25\r\nF2=27\r\nF3=30\r\nF4=31\r\nF5=32\r\nF6=33\r\n";

TEST_F(MainWindowTest, BusinessAndHomeReadTheFieldsFixedBySlot)
{
    writeService(QStringLiteral("Addr"), addressService);
    assignButtons({QStringLiteral("Addr")});
    frmMain& w = start();
    EXPECT_EQ(slotTexts(),
              (QStringList{QStringLiteral("Ann Smith"), QStringLiteral("Smith & Co"),
                           QStringLiteral("12 Main Street"), QStringLiteral("Springfield"),
                           QStringLiteral("IL"), QStringLiteral("62701"), QStringLiteral("USA"),
                           QString(), QString(), QString()}));
    // An option click keeps what the slots show; a contact change reads Home afresh.
    optOption(w, 1)->setChecked(true);
    EXPECT_EQ(txtField(w, 2)->text(), QStringLiteral("12 Main Street"));
    EXPECT_EQ(settings.values.value(QStringLiteral("Addr_option")), QStringLiteral("1"));
    Q_EMIT w.ActEvent1()->OnContactChange(QString());
    EXPECT_EQ(txtField(w, 2)->text(), QStringLiteral("7 Elm Road"));
    EXPECT_EQ(txtField(w, 3)->text(), QStringLiteral("Chatham"));
    EXPECT_EQ(txtField(w, 5)->text(), QStringLiteral("07928"));
}

TEST_F(MainWindowTest, TypedTextSurvivesAnOptionClickButNotLoadAll)
{
    writeService(QStringLiteral("Addr"), addressService);
    assignButtons({QStringLiteral("Addr")});
    frmMain& w = start();
    txtField(w, 3)->setText(QStringLiteral("Shelbyville"));
    optOption(w, 2)->setChecked(true);
    EXPECT_EQ(txtField(w, 3)->text(), QStringLiteral("Shelbyville"));
    w.mnuLoadAll_Click();
    EXPECT_EQ(txtField(w, 3)->text(), QStringLiteral("Springfield"));
    EXPECT_FALSE(w.isLoadingAll());
}

TEST_F(MainWindowTest, PseudoFieldsComposeStreetCityStateAndPhone)
{
    writeService(QStringLiteral("Pseudo"),
                 "Base=0\r\nF1=778\r\nF2=28\r\nF3=777\r\nF6=779\r\nF7=888\r\nF8=37\r\nF9=78\r\n");
    assignButtons({QStringLiteral("Pseudo")});
    frmMain& w = start();
    EXPECT_EQ(txtField(w, 1)->text(), QStringLiteral("Main Street"));
    EXPECT_EQ(txtField(w, 2)->text(), QStringLiteral("12 Main Street")); // fixed by the slot
    EXPECT_EQ(txtField(w, 3)->text(), QStringLiteral("12"));
    EXPECT_EQ(txtField(w, 6)->text(), QStringLiteral("Springfield, IL"));
    EXPECT_EQ(txtField(w, 7)->text(), QStringLiteral("(217) 555-0101"));
    // A phone field loses its bracketed country part and the blank after it.
    EXPECT_EQ(txtField(w, 8)->text(), QStringLiteral("217 555 0102"));
    EXPECT_EQ(txtField(w, 9)->text(), QStringLiteral("admin"));
    for (int slot : {1, 3, 6, 7, 9})
        EXPECT_FALSE(cmdGrab(w, slot)->isEnabled()) << slot;
    for (int slot : {0, 2, 4, 5, 8})
        EXPECT_TRUE(cmdGrab(w, slot)->isEnabled()) << slot;

    optOption(w, 1)->setChecked(true);
    w.mnuLoadAll_Click();
    EXPECT_EQ(txtField(w, 6)->text(), QStringLiteral("Chatham, NJ"));
    EXPECT_EQ(txtField(w, 3)->text(), QStringLiteral("7"));
    EXPECT_EQ(txtField(w, 7)->text(), QStringLiteral("217 555 0102")); // the home phone
    // With Custom the address line is the service's F2; a line other than 27 or 65 has
    // no city and state.
    optOption(w, 2)->setChecked(true);
    w.mnuLoadAll_Click();
    EXPECT_EQ(txtField(w, 6)->text(), QString());
    EXPECT_EQ(txtField(w, 2)->text(), QString()); // field 28 itself, empty for this contact
    EXPECT_TRUE(prompts.prompts.isEmpty());
}

TEST_F(MainWindowTest, PhoneBasedServiceKeepsTheDigitsAndItsPattern)
{
    writeService(QStringLiteral("Phone"),
                 "Base=1\r\nF7=888\r\nF8=888\r\nPhFormat8=4,5,6,7,8,9,10\r\n");
    assignButtons({QStringLiteral("Phone")});
    frmMain& w = start();
    EXPECT_EQ(txtField(w, 7)->text(), QStringLiteral("2175550101"));
    EXPECT_EQ(txtField(w, 8)->text(), QStringLiteral("5550101"));
}

TEST_F(MainWindowTest, BadPhonePatternReportsAndKeepsTheDigitsSoFar)
{
    writeService(QStringLiteral("Phone"), "Base=1\r\nF7=888\r\nPhFormat7=2,3,\r\n");
    assignButtons({QStringLiteral("Phone")});
    frmMain& w = start();
    EXPECT_EQ(txtField(w, 7)->text(), QStringLiteral("17"));
    ASSERT_FALSE(prompts.prompts.isEmpty());
    EXPECT_TRUE(prompts.prompts[0].text.contains(
        QStringLiteral("in frmMain: Function Custom_Phone - Line # ")));
}

TEST_F(MainWindowTest, ListViewReadsTheCurrentRowAndEnablesEveryGrab)
{
    writeService(QStringLiteral("Pseudo"), "Base=0\r\nF0=26\r\nF3=777\r\nF9=78\r\n");
    assignButtons({QStringLiteral("Pseudo")});
    host.state().activeView = 2;
    host.state().current = 1;
    frmMain& w = start();
    EXPECT_EQ(txtField(w, 0)->text(), QStringLiteral("Bob Jones"));
    EXPECT_EQ(txtField(w, 3)->text(), QStringLiteral("400"));
    EXPECT_TRUE(host.state().calls.contains(QStringLiteral("GetField 26 row 2")));
    for (int i = 0; i < SlotCount; ++i)
        EXPECT_TRUE(cmdGrab(w, i)->isEnabled());
}

TEST_F(MainWindowTest, ListViewAbsorbsAFailingReadAndGoesOn)
{
    writeService(QStringLiteral("Addr"), "F0=26\r\nF1=25\r\nF3=30\r\n");
    assignButtons({QStringLiteral("Addr")});
    host.state().activeView = 2;
    host.state().failing.insert(QStringLiteral("GetField 25 row 1"));
    frmMain& w = start();
    EXPECT_TRUE(prompts.prompts.isEmpty());
    EXPECT_EQ(txtField(w, 0)->text(), QStringLiteral("Ann Smith"));
    EXPECT_EQ(txtField(w, 1)->text(), QString());
    EXPECT_EQ(txtField(w, 3)->text(), QStringLiteral("Springfield"));
}

TEST_F(MainWindowTest, ContactViewErrorIsReportedAndLeavesTheBoxes)
{
    writeService(QStringLiteral("Addr"), "F0=26\r\nF1=25\r\n");
    assignButtons({QStringLiteral("Addr")});
    frmMain& w = start();
    prompts.prompts.clear();
    txtField(w, 0)->setText(QStringLiteral("kept"));
    host.state().failing.insert(QStringLiteral("GetField 25"));
    Q_EMIT w.ActEvent1()->OnContactChange(QString());
    ASSERT_EQ(prompts.prompts.size(), 1);
    EXPECT_TRUE(
        prompts.prompts[0].text.contains(QStringLiteral("in frmMain: Sub Get_Contact - Line # ")));
    EXPECT_EQ(txtField(w, 0)->text(), QStringLiteral("kept"));
    EXPECT_FALSE(w.hasContactChanged());
}

TEST_F(MainWindowTest, UnassignedSlotsGetAnEmptyCodeAfterAServiceChange)
{
    writeService(QStringLiteral("A"), "F0=26\r\nF1=25\r\n");
    writeService(QStringLiteral("B"), "F0=26\r\n");
    assignButtons({QStringLiteral("A"), QStringLiteral("B")});
    frmMain& w = start();
    EXPECT_EQ(w.fieldCodes()[1], QStringLiteral("25"));
    chkServices(w, 1)->setChecked(true);
    EXPECT_EQ(w.fieldCodes()[1], QString());
    EXPECT_EQ(txtField(w, 1)->text(), QString());
    EXPECT_EQ(txtField(w, 0)->text(), QStringLiteral("Ann Smith"));
}

// contactbook answers several fields at once: the slots read as they do one field at a
// time, a failure is still the failing field's own, and each read asks once.
qsizetype callsStartingWith(const QStringList& calls, const QString& start)
{
    return std::count_if(calls.begin(), calls.end(),
                         [&](const QString& call) { return call.startsWith(start); });
}

TEST_F(MainWindowTest, FieldsAskedAtOnceFillTheSlotsAsSingleReadsDo)
{
    host.state().answersFieldsAtOnce = true;
    writeService(QStringLiteral("Pseudo"),
                 "Base=0\r\nF1=778\r\nF2=28\r\nF3=777\r\nF6=779\r\nF7=888\r\nF8=37\r\nF9=78\r\n");
    assignButtons({QStringLiteral("Pseudo")});
    frmMain& w = start();
    EXPECT_EQ(slotTexts(), (QStringList{QString(), QStringLiteral("Main Street"),
                                        QStringLiteral("12 Main Street"), QStringLiteral("12"),
                                        QString(), QString(), QStringLiteral("Springfield, IL"),
                                        QStringLiteral("(217) 555-0101"),
                                        QStringLiteral("217 555 0102"), QStringLiteral("admin")}));
    EXPECT_EQ(callsStartingWith(host.state().calls, QStringLiteral("GetFields ")), 1);
    EXPECT_EQ(callsStartingWith(host.state().calls, QStringLiteral("GetField ")), 0);

    // Home, read afresh: the fields asked follow the option.
    optOption(w, 1)->setChecked(true);
    host.state().calls.clear();
    w.mnuLoadAll_Click();
    EXPECT_EQ(txtField(w, 6)->text(), QStringLiteral("Chatham, NJ"));
    EXPECT_EQ(txtField(w, 7)->text(), QStringLiteral("217 555 0102"));
    const QStringList asked = host.state().calls.filter(QStringLiteral("GetFields "));
    ASSERT_EQ(asked.size(), 1);
    QStringList ids = asked[0].mid(10).split(u',');
    ids.sort();
    EXPECT_EQ(ids, (QStringList{QStringLiteral("37"), QStringLiteral("65"), QStringLiteral("67"),
                                QStringLiteral("68"), QStringLiteral("78")}));
    EXPECT_EQ(callsStartingWith(host.state().calls, QStringLiteral("GetField ")), 0);
    EXPECT_TRUE(prompts.prompts.isEmpty());
}

TEST_F(MainWindowTest, AFieldThatFailsAmongOthersFailsOnItsOwn)
{
    host.state().answersFieldsAtOnce = true;
    writeService(QStringLiteral("Addr"), "F0=26\r\nF1=25\r\nF3=30\r\n");
    assignButtons({QStringLiteral("Addr")});
    host.state().failing.insert(QStringLiteral("GetField 25"));
    frmMain& w = start();
    // Contact view: reported, and the slots stay as they were.
    ASSERT_EQ(prompts.prompts.size(), 1);
    EXPECT_TRUE(prompts.prompts[0].text.contains(QStringLiteral("GetField 25")))
        << prompts.prompts[0].text.toStdString();
    EXPECT_EQ(slotTexts().mid(0, 4), (QStringList{QString(), QString(), QString(), QString()}));
    // The batch's answer is the error: the field is not asked again.
    EXPECT_EQ(callsStartingWith(host.state().calls, QStringLiteral("GetField ")), 0);

    // List view: absorbed, and every other slot is read.
    prompts.prompts.clear();
    host.state().activeView = 2;
    host.state().failing = {QStringLiteral("GetField 25 row 1")};
    w.mnuLoadAll_Click();
    EXPECT_TRUE(prompts.prompts.isEmpty());
    EXPECT_EQ(callsStartingWith(host.state().calls, QStringLiteral("GetField ")), 0);
    EXPECT_EQ(slotTexts().mid(0, 4), (QStringList{QStringLiteral("Ann Smith"), QString(), QString(),
                                                  QStringLiteral("Springfield")}));
}

} // namespace

// Update Contact, undo and New Contact against the real contactbook: what its database
// holds afterwards, phones laid into the Phone.fmt mask of the contact's country with
// their country code kept; and phones read into the slots from the bracketed form.
#include "tests/integration/app/linked_window_fixture.h"

#include "app/contact_reading.h"
#include "contactbook/store/field_catalogue.h"
#include "tests/integration/contactbook/navigation.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class LinkedWriteback : public LinkedWindowTest {
protected:
    // Makes a contact with a North American phone current and returns its id.
    qint64 goToNorthAmericanContact(frmMain& w)
    {
        for (qint64 id : store->contactIds())
            if (store->phone(id, FieldId::Phone).countryCode == QStringLiteral("1") &&
                id != currentContact()) {
                navigate(QStringLiteral("GoToContact"), {QString::number(id)});
                const bool followed = QTest::qWaitFor(
                    [&] { return txtField(w, 0)->text() == store->value(id, FieldId::Contact); },
                    5000);
                return followed ? id : -1;
            }
        return -1;
    }
    std::unique_ptr<ContactStore> reopened() { return ContactStore::open(database); }
    // Answers Yes to the update question and presses Update Contact.
    void update(frmMain& w)
    {
        prompts.answers = {PromptAnswer::Yes};
        cmdUpdateACT(w)->click();
    }
    // The messages shown other than the update question.
    QStringList otherMessages() const
    {
        QStringList texts;
        for (const auto& prompt : prompts.prompts)
            if (prompt.text !=
                QStringLiteral("Are you sure you want to update ACT! current contact?"))
                texts << prompt.text;
        return texts;
    }
};

TEST_F(LinkedWriteback, UpdateStoresTheSlotsAndUndoBringsTheOldValuesBack)
{
    useService(QStringLiteral("Addr"), "F0=26\r\nF3=30\r\nF4=31\r\nF5=32\r\nF7=35\r\n");
    frmMain& w = start();
    const qint64 id = goToNorthAmericanContact(w);
    ASSERT_GT(id, 0);
    const QString oldCity = store->value(id, FieldId::City);
    const QString oldPhone = store->value(id, FieldId::Phone);
    txtField(w, 3)->setText(QStringLiteral("Springfield"));
    txtField(w, 4)->setText(QStringLiteral("IL"));
    txtField(w, 5)->setText(QStringLiteral("62701"));
    txtField(w, 7)->setText(QStringLiteral("217.555.0142"));
    prompts.answers = {PromptAnswer::Yes};
    cmdUpdateACT(w)->click();
    ASSERT_EQ(prompts.prompts.size(), 1) << qPrintable(prompts.prompts.last().text);

    auto after = reopened();
    EXPECT_EQ(after->value(id, FieldId::City), QStringLiteral("Springfield"));
    EXPECT_EQ(after->value(id, FieldId::State), QStringLiteral("IL"));
    EXPECT_EQ(after->value(id, FieldId::Zip), QStringLiteral("62701"));
    EXPECT_EQ(after->phone(id, FieldId::Phone),
              (PhoneNumber{QStringLiteral("1"), QStringLiteral("(217) 555-0142")}));

    ASSERT_TRUE(mnuUndo(w)->isEnabled());
    mnuUndo(w)->trigger();
    EXPECT_EQ(prompts.prompts.size(), 1);
    auto undone = reopened();
    EXPECT_EQ(undone->value(id, FieldId::City), oldCity);
    EXPECT_EQ(undone->value(id, FieldId::Phone), oldPhone);
}

TEST_F(LinkedWriteback, NewContactAddsOneContactWithTheGrabbableSlots)
{
    useService(QStringLiteral("Addr"), "F0=26\r\nF2=27\r\nF3=30\r\nF6=779\r\n");
    frmMain& w = start();
    const qint64 before = store->contactCount();
    txtField(w, 0)->setText(QStringLiteral("Dana Whitfield"));
    txtField(w, 2)->setText(QStringLiteral("9 Harbour Lane"));
    cmdNewContact(w)->click();
    ASSERT_TRUE(prompts.prompts.isEmpty()) << qPrintable(prompts.prompts.value(0).text);
    auto after = reopened();
    EXPECT_EQ(after->contactCount(), before + 1);
    const qint64 created = currentContact();
    EXPECT_EQ(after->value(created, FieldId::Contact), QStringLiteral("Dana Whitfield"));
    EXPECT_EQ(after->value(created, FieldId::Address1), QStringLiteral("9 Harbour Lane"));
    EXPECT_FALSE(w.isCreatingNewContact());
    // The slots were not reloaded from the half-written contact.
    EXPECT_EQ(txtField(w, 2)->text(), QStringLiteral("9 Harbour Lane"));
}

TEST_F(LinkedWriteback, UpdatesOfAnUnchangedPhoneKeepItsCodeAndItsCountrysMask)
{
    useService(QStringLiteral("Phone"), "F0=26\r\nF7=35\r\n");
    frmMain& w = start();
    const qint64 id = currentContact();
    const struct {
        const char* code;
        const char* number;
        const char* laid; // into the mask Phone.fmt holds for the code
    } cases[] = {
        {"31", "30 482 8138", "30 482 8138"},
        {"1", "613-028-9049", "(613) 028-9049"},
        {"44", "20 7946 0018", "207 946 0018"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const PhoneNumber given{QString::fromUtf8(c.code), QString::fromUtf8(c.number)};
        const PhoneNumber laid{given.countryCode, QString::fromUtf8(c.laid)};
        store->setPhone(id, FieldId::Phone, given, QStringLiteral("test"));
        w.mnuLoadAll_Click();
        ASSERT_EQ(txtField(w, 7)->text(), given.number);

        // Undo writes the number back under its code.
        update(w);
        EXPECT_EQ(reopened()->phone(id, FieldId::Phone), laid);
        mnuUndo(w)->trigger();
        EXPECT_EQ(reopened()->phone(id, FieldId::Phone), given);

        w.mnuLoadAll_Click();
        for (int round = 1; round <= 3; ++round) {
            update(w);
            EXPECT_EQ(reopened()->phone(id, FieldId::Phone), laid) << "update " << round;
            w.mnuLoadAll_Click();
            EXPECT_EQ(txtField(w, 7)->text(), laid.number) << "update " << round;
        }
    }
    EXPECT_EQ(otherMessages(), QStringList{});
}

TEST_F(LinkedWriteback, ANewContactsPhoneTakesTheUsersCountryCodeAndMask)
{
    const qint64 user = store->setting(QStringLiteral("user_id")).toLongLong();
    store->setPhone(user, FieldId::Phone, {QStringLiteral("31"), QStringLiteral("20 555 0100")},
                    QStringLiteral("test"));
    useService(QStringLiteral("Phone"), "F0=26\r\nF7=35\r\n");
    frmMain& w = start();
    ASSERT_GT(goToNorthAmericanContact(w), 0);
    txtField(w, 0)->setText(QStringLiteral("Sanne Visser"));
    txtField(w, 7)->setText(QStringLiteral("304828138"));
    cmdNewContact(w)->click();
    EXPECT_EQ(otherMessages(), QStringList{});
    const qint64 created = currentContact();
    auto after = reopened();
    EXPECT_EQ(after->value(created, FieldId::Contact), QStringLiteral("Sanne Visser"));
    EXPECT_EQ(after->phone(created, FieldId::Phone),
              (PhoneNumber{QStringLiteral("31"), QStringLiteral("30 482 8138")}));
}

// The current contact with three phones of three countries.
class LinkedPhoneReading : public LinkedWriteback {
protected:
    void givePhones()
    {
        id = store->setting(QStringLiteral("current_id")).toLongLong();
        const std::pair<int, PhoneNumber> phones[] = {
            {FieldId::Phone, {QStringLiteral("31"), QStringLiteral("30 482 8138")}},
            {FieldId::HomePhone, {QStringLiteral("44"), QStringLiteral("20 7946 0018")}},
            {FieldId::Mobile, {QStringLiteral("1"), QStringLiteral("613-028-9049")}},
        };
        for (const auto& [field, phone] : phones)
            store->setPhone(id, field, phone, QStringLiteral("test"));
    }
    qint64 id = 0;
};

TEST_F(LinkedPhoneReading, AddressServiceSlotsReadPhonesWithoutTheirCode)
{
    givePhones();
    useService(QStringLiteral("Addr"), "Base=0\r\nF0=26\r\nF3=38\r\nF7=35\r\nF8=888\r\nF9=38\r\n");
    frmMain& w = start();
    ASSERT_EQ(currentContact(), id);
    const struct {
        AddressOption option;
        int view;
        const char* slot3; // 38 through an address slot
        const char* slot8; // the phone pseudo-field
    } cases[] = {
        {AddressOption::Business, 1, "", "30 482 8138"},
        {AddressOption::Home, 1, "", "20 7946 0018"},
        // A custom address slot in the contact view shows the field as it is.
        {AddressOption::Custom, 1, "[+1] 613-028-9049", "613-028-9049"},
        {AddressOption::Custom, 2, "613-028-9049", "613-028-9049"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.option) << " in view " << c.view);
        ASSERT_EQ(
            navigate(QStringLiteral("SetActiveView"), {QVariant::fromValue(qint16(c.view))}).type(),
            QDBusMessage::ReplyMessage);
        optOption(w, int(c.option))->setChecked(true);
        w.mnuLoadAll_Click();
        if (c.option == AddressOption::Custom) {
            EXPECT_EQ(txtField(w, 3)->text(), QString::fromUtf8(c.slot3));
        }
        EXPECT_EQ(txtField(w, 7)->text(), QStringLiteral("30 482 8138"));
        EXPECT_EQ(txtField(w, 8)->text(), QString::fromUtf8(c.slot8));
        EXPECT_EQ(txtField(w, 9)->text(), QStringLiteral("613-028-9049"));
    }
    EXPECT_TRUE(prompts.prompts.isEmpty()) << qPrintable(prompts.prompts.value(0).text);
}

TEST_F(LinkedPhoneReading, PhoneServiceSlotsReadTheNumbersDigitsWithoutTheCode)
{
    givePhones();
    useService(QStringLiteral("Dial"), "Base=1\r\nF7=888\r\nF8=888\r\nPhFormat8=3,4,5\r\n");
    frmMain& w = start();
    EXPECT_EQ(txtField(w, 7)->text(), QStringLiteral("304828138"));
    EXPECT_EQ(txtField(w, 8)->text(), QStringLiteral("482"));
    EXPECT_TRUE(prompts.prompts.isEmpty()) << qPrintable(prompts.prompts.value(0).text);
}

} // namespace

// An error box during Update Contact and New Contact, shown as a real modal box whose
// event loop delivers the contactbook's contact events: the handler ends, Tressaline
// goes on and shows the contact that is current afterwards.
#include "tests/integration/app/linked_window_fixture.h"
#include "tests/support/modal_box_prompter.h"

#include "contactbook/store/field_catalogue.h"
#include "tests/integration/contactbook/navigation.h"
#include "writeback/phone_format.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A phone without a country code and without a blank: the database object answers it
// without the blank that ends a code, so the phone mask cannot be found.
const QString unformattablePhone = QStringLiteral("[] 5551234567");

class ErrorBoxReentry : public LinkedWindowTest {
protected:
    // The contact's phone set over the bus, as another program would.
    void setPhoneOverTheBus()
    {
        window->act().oActViews->Create(1, QStringLiteral("CV"))->SetField(35, unformattablePhone);
    }
    bool followed(frmMain& w, qint64 id)
    {
        return QTest::qWaitFor(
            [&] { return txtField(w, 0)->text() == reopened()->value(id, FieldId::Contact); },
            5000);
    }
    std::unique_ptr<ContactStore> reopened() { return ContactStore::open(database); }
    qint64 someOtherContact()
    {
        const qint64 current = currentContact();
        for (qint64 id : store->contactIds())
            if (id != current)
                return id;
        return -1;
    }
    static bool isPhoneMaskError(const Prompt& prompt)
    {
        return prompt.text.startsWith(QStringLiteral("Error 5: ")) &&
               prompt.text.contains(QStringLiteral("Function GetPhoneFormat"));
    }

    ModalBoxPrompter boxes;
};

TEST_F(ErrorBoxReentry, UpdateEndsAfterTheBoxAndFollowsTheContact)
{
    useService(QStringLiteral("Phone"), "F0=26\r\nF3=30\r\nF7=35\r\n");
    frmMain& w = start();
    const qint64 id = currentContact();
    setPhoneOverTheBus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !txtField(w, 7)->text().isEmpty(); }, 30000));
    txtField(w, 3)->setText(QStringLiteral("Springfield"));

    boxes.answers = {PromptAnswer::Yes};
    cmdUpdateACT(w)->click();

    ASSERT_GE(boxes.prompts.size(), 2);
    EXPECT_TRUE(std::any_of(boxes.prompts.begin(), boxes.prompts.end(), isPhoneMaskError))
        << qPrintable(boxes.prompts.last().text);
    // The slots written before the box stay written, and the window shows the contact
    // as it is now.
    EXPECT_EQ(reopened()->value(id, FieldId::City), QStringLiteral("Springfield"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return txtField(w, 3)->text() == QStringLiteral("Springfield"); }, 30000));
    EXPECT_EQ(txtField(w, 0)->text(), reopened()->value(id, FieldId::Contact));

    // It goes on following the contactbook.
    const qint64 other = someOtherContact();
    ASSERT_EQ(navigate(QStringLiteral("GoToContact"), {QString::number(other)}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_TRUE(followed(w, other));
}

TEST_F(ErrorBoxReentry, UpdateWhileTheUserMovesToAnotherContactDuringTheBox)
{
    useService(QStringLiteral("Phone"), "F0=26\r\nF7=35\r\n");
    frmMain& w = start();
    setPhoneOverTheBus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !txtField(w, 7)->text().isEmpty(); }, 30000));
    const qint64 other = someOtherContact();
    const QString otherPhone = store->value(other, FieldId::Phone);
    boxes.whileShown = [&](const Prompt& prompt) {
        if (isPhoneMaskError(prompt))
            navigate(QStringLiteral("GoToContact"), {QString::number(other)});
    };

    boxes.answers = {PromptAnswer::Yes};
    cmdUpdateACT(w)->click();

    ASSERT_TRUE(std::any_of(boxes.prompts.begin(), boxes.prompts.end(), isPhoneMaskError));
    EXPECT_TRUE(followed(w, other));
    // What was meant for the first contact never lands in the other one.
    EXPECT_EQ(reopened()->value(other, FieldId::Phone), otherPhone);
}

TEST_F(ErrorBoxReentry, NewContactEndsAfterTheBoxAndShowsTheNewContact)
{
    // A slot after the phone slot is written after the box.
    useService(QStringLiteral("Phone"), "F0=26\r\nF3=30\r\nF7=35\r\nF8=25\r\n");
    frmMain& w = start();
    const qint64 before = store->contactCount();
    // A new contact has no phone of its own: its mask comes from the user's record.
    const QString userId = w.act().oActApp->GetUserID();
    navigate(QStringLiteral("GoToContact"), {userId});
    ASSERT_TRUE(followed(w, userId.toLongLong()));
    setPhoneOverTheBus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !txtField(w, 7)->text().isEmpty(); }, 30000));
    txtField(w, 0)->setText(QStringLiteral("Dana Whitfield"));
    txtField(w, 3)->setText(QStringLiteral("Springfield"));
    txtField(w, 7)->setText(QStringLiteral("217 555 0142"));
    txtField(w, 8)->setText(QStringLiteral("Whitfield Marine"));
    w.act().phoneFormats.sUserPhoneFormat.clear();

    cmdNewContact(w)->click();

    ASSERT_TRUE(std::any_of(boxes.prompts.begin(), boxes.prompts.end(), isPhoneMaskError))
        << qPrintable(boxes.prompts.value(0).text);
    EXPECT_FALSE(w.isCreatingNewContact());
    auto after = reopened();
    EXPECT_EQ(after->contactCount(), before + 1);
    const qint64 created = currentContact();
    EXPECT_EQ(after->value(created, FieldId::Contact), QStringLiteral("Dana Whitfield"));
    EXPECT_EQ(after->value(created, FieldId::City), QStringLiteral("Springfield"));
    EXPECT_EQ(after->value(created, FieldId::Company), QStringLiteral("Whitfield Marine"));
    EXPECT_TRUE(followed(w, created));

    const qint64 other = someOtherContact();
    navigate(QStringLiteral("GoToContact"), {QString::number(other)});
    EXPECT_TRUE(followed(w, other));
}

} // namespace

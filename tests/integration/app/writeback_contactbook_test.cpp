// Update Contact, undo and New Contact against the real contactbook: what its database
// holds afterwards, phones laid into the Phone.fmt mask of the contact's country.
#include "linked_window_fixture.h"

#include "field_catalogue.h"
#include "navigation.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class LinkedWriteback : public LinkedWindowTest {
protected:
    // Makes a contact with a North American phone current and returns its id.
    qint64 goToNorthAmericanContact(frmMain& w)
    {
        for (qint64 id : store->contactIds())
            if (store->value(id, FieldId::Phone).startsWith(QStringLiteral("+1 ")) &&
                id != currentContact()) {
                navigate(QStringLiteral("GoToContact"), {QString::number(id)});
                const bool followed = QTest::qWaitFor(
                    [&] { return w.txtField[0]->text() == store->value(id, FieldId::Contact); },
                    5000);
                return followed ? id : -1;
            }
        return -1;
    }
    std::unique_ptr<ContactStore> reopened() { return ContactStore::open(database); }
};

TEST_F(LinkedWriteback, UpdateStoresTheSlotsAndUndoBringsTheOldValuesBack)
{
    useService(QStringLiteral("Addr"), "F0=26\r\nF3=30\r\nF4=31\r\nF5=32\r\nF7=35\r\n");
    frmMain& w = start();
    const qint64 id = goToNorthAmericanContact(w);
    ASSERT_GT(id, 0);
    const QString oldCity = store->value(id, FieldId::City);
    const QString oldPhone = store->value(id, FieldId::Phone);
    w.txtField[3]->setText(QStringLiteral("Springfield"));
    w.txtField[4]->setText(QStringLiteral("IL"));
    w.txtField[5]->setText(QStringLiteral("62701"));
    w.txtField[7]->setText(QStringLiteral("217.555.0142"));
    prompts.answers = {PromptAnswer::Yes};
    w.cmdUpdateACT->click();
    ASSERT_EQ(prompts.prompts.size(), 1) << qPrintable(prompts.prompts.last().text);

    auto after = reopened();
    EXPECT_EQ(after->value(id, FieldId::City), QStringLiteral("Springfield"));
    EXPECT_EQ(after->value(id, FieldId::State), QStringLiteral("IL"));
    EXPECT_EQ(after->value(id, FieldId::Zip), QStringLiteral("62701"));
    EXPECT_EQ(after->value(id, FieldId::Phone), QStringLiteral("(217) 555-0142"));

    ASSERT_TRUE(w.mnuUndo->isEnabled());
    w.mnuUndo->trigger();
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
    w.txtField[0]->setText(QStringLiteral("Dana Whitfield"));
    w.txtField[2]->setText(QStringLiteral("9 Harbour Lane"));
    w.cmdNewContact->click();
    ASSERT_TRUE(prompts.prompts.isEmpty()) << qPrintable(prompts.prompts.value(0).text);
    auto after = reopened();
    EXPECT_EQ(after->contactCount(), before + 1);
    const qint64 created = currentContact();
    EXPECT_EQ(after->value(created, FieldId::Contact), QStringLiteral("Dana Whitfield"));
    EXPECT_EQ(after->value(created, FieldId::Address1), QStringLiteral("9 Harbour Lane"));
    EXPECT_FALSE(w.bNewContact);
    // The slots were not reloaded from the half-written contact.
    EXPECT_EQ(w.txtField[2]->text(), QStringLiteral("9 Harbour Lane"));
}

} // namespace

// The main window follows the real contactbook: its contact in the slots, a move to
// another contact, and closing the database closing Tressaline with its position saved.
#include "tests/integration/app/linked_window_fixture.h"

#include "contactbook/store/field_catalogue.h"
#include "tests/integration/contactbook/navigation.h"

#include <QLineEdit>
#include <QTest>

namespace {

TEST_F(LinkedWindowTest, SlotsFollowTheCurrentContact)
{
    useService(QStringLiteral("Addr"),
               "F0=26\r\nF1=25\r\nF2=27\r\nF3=30\r\nF4=31\r\nF5=32\r\nF6=33\r\n");
    frmMain& w = start();
    ASSERT_TRUE(prompts.prompts.isEmpty()) << qPrintable(prompts.prompts.value(0).text);
    const qint64 first = currentContact();
    EXPECT_EQ(txtField(w, 0)->text(), store->value(first, FieldId::Contact));
    EXPECT_EQ(txtField(w, 3)->text(), store->value(first, FieldId::City));

    txtField(w, 3)->setText(QStringLiteral("typed"));
    const qint64 other = store->contactIds().at(7);
    ASSERT_EQ(navigate(QStringLiteral("GoToContact"), {QString::number(other)}).type(),
              QDBusMessage::ReplyMessage);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return txtField(w, 0)->text() == store->value(other, FieldId::Contact); }, 30000));
    EXPECT_EQ(txtField(w, 3)->text(), store->value(other, FieldId::City));
    EXPECT_EQ(txtField(w, 6)->text(), store->value(other, FieldId::Country));
}

TEST_F(LinkedWindowTest, ContactbookClosingClosesTressalineAndSavesItsPlace)
{
    useService(QStringLiteral("Addr"), "F0=26\r\n");
    frmMain& w = start();
    ASSERT_TRUE(w.isVisible());
    w.move(40, 60);
    QDBusMessage close = QDBusMessage::createMethodCall(
        ContactBookBus::service, ContactBookBus::applicationPath,
        QLatin1String(ContactBookBus::applicationInterface), QStringLiteral("Command"));
    close.setArguments({QVariant::fromValue<qint16>(150)});
    QDBusConnection::sessionBus().call(close, QDBus::Block, 3000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 30000));
    EXPECT_EQ(settings.values.value(QStringLiteral("Left")), QStringLiteral("600"));
    EXPECT_EQ(settings.values.value(QStringLiteral("Top")), QStringLiteral("900"));
    EXPECT_TRUE(peer.waitUntilGone());
}

} // namespace

// contactbook's five events, relayed by Tressaline's event control.
#include "contactbook/store/field_catalogue.h"
#include "tests/integration/contactbook/linked_fixture.h"
#include "tests/integration/contactbook/navigation.h"

#include <QSignalSpy>

namespace {

class EventsTest : public LinkedTest {
protected:
    void SetUp() override
    {
        // The base opens the database first, because AttachEvents returns less than 1 when none is
        // open.
        LinkedTest::SetUp();
        events = contactManager().createEventControl();
        ASSERT_GE(events->AttachEvents(0), 1);
    }
    std::unique_ptr<ActEvent> events;
};

TEST_F(EventsTest, ContactChangesMovesAndLookupsAreRelayed)
{
    // A spy records only what is emitted after its construction, so all three exist before the
    // first action.
    QSignalSpy changed(events.get(), &ActEvent::OnContactChange);
    QSignalSpy moved(events.get(), &ActEvent::OnContactPosChange);
    QSignalSpy lookup(events.get(), &ActEvent::OnContactLookupChange);
    EXPECT_TRUE(events->IsDatabaseOpen());

    auto view = app->Views().Create(1, QStringLiteral("CV"));
    view->SetField(FieldId::City, QStringLiteral("Graz"));
    ASSERT_TRUE(changed.wait(3000));
    EXPECT_EQ(changed[0][0].toString(), view->GetCurrentID());

    ASSERT_EQ(navigate(QStringLiteral("GoToRow"), {7}).type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(moved.wait(3000));
    // Rows count from 1 and the id list from 0, so row 7 is the contact at index 6.
    EXPECT_EQ(moved[0][0].toString(), QString::number(store->contactIds().at(6)));
    EXPECT_EQ(view->GetCurrentID(), moved[0][0].toString());

    ASSERT_EQ(navigate(QStringLiteral("SetLookup"), {QStringLiteral("Morgan")}).type(),
              QDBusMessage::ReplyMessage);
    ASSERT_TRUE(lookup.wait(3000));
    // Adding a contact raises the second lookup event. Waiting for it first gives the count of
    // moves below its meaning: still the one from GoToRow.
    view->AddNewContact();
    ASSERT_TRUE(lookup.wait(3000));
    EXPECT_EQ(lookup.count(), 2);
    EXPECT_EQ(moved.count(), 1) << "a new contact is a lookup change, not a move";
}

TEST_F(EventsTest, OpeningAnotherDatabaseClosesTheFirst)
{
    QSignalSpy closed(events.get(), &ActEvent::OnDatabaseClose);
    const QString second = peer.makeDemo(QStringLiteral("second.dbf"), 5);
    app->OpenFile(second);
    ASSERT_TRUE(closed.wait(3000));
    EXPECT_EQ(app->GetOpenDBName(), second);
}

TEST_F(EventsTest, CommandCloseAnnouncesItselfAndEndsTheProgram)
{
    QSignalSpy leaving(events.get(), &ActEvent::OnActUserWantsToClose);
    app->Command(150);
    // wait() returns true only for a signal that arrives while it runs. The event may already have
    // been delivered during Command, so the count is looked at first.
    ASSERT_TRUE(leaving.count() == 1 || leaving.wait(3000));
    events->DetachEvents();
    EXPECT_TRUE(peer.process().waitForFinished(5000));
    // NormalExit tells a program that ended by itself from one that crashed or was killed.
    EXPECT_EQ(peer.process().exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(peer.waitUntilGone());
    EXPECT_FALSE(events->IsDatabaseOpen());
}

TEST_F(EventsTest, NothingIsRelayedAfterDetaching)
{
    QSignalSpy changed(events.get(), &ActEvent::OnContactChange);
    events->DetachEvents();
    app->Views().Create(1, QStringLiteral("CV"))->SetField(FieldId::City, QStringLiteral("Linz"));
    // Silence is the expected result, so a passing run waits the full 500 ms.
    EXPECT_FALSE(changed.wait(500));
}

TEST(EventsWithoutDatabase, AttachFailsAndNoDatabaseIsReportedOpen)
{
    ContactBookPeer peer;
    // Started with no arguments, so contactbook is on the bus but has no database open.
    ASSERT_TRUE(peer.start({})) << qPrintable(peer.error());
    auto events = contactManager().createEventControl();
    EXPECT_LT(events->AttachEvents(0), 1);
    EXPECT_FALSE(events->IsDatabaseOpen());
}

TEST(EventsWithoutContactBook, AttachFailsAndNoDatabaseIsReportedOpen)
{
    ASSERT_TRUE(haveSessionBus()) << "the test must run under dbus-run-session";
    // A contactbook left on the bus would turn this into a different case, so the test stops here
    // if there is one.
    ASSERT_FALSE(contactBookOnBus());
    auto events = contactManager().createEventControl();
    EXPECT_LT(events->AttachEvents(0), 1);
    EXPECT_FALSE(events->IsDatabaseOpen());
}

} // namespace

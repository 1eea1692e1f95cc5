// A move over the bus is answered before its event goes out; a row that is not there is
// refused with no event.
#include "contactbook/store/field_catalogue.h"
#include "tests/integration/contactbook/linked_fixture.h"
#include "tests/integration/contactbook/navigation.h"

#include <QDBusPendingCallWatcher>
#include <QSignalSpy>
#include <QTest>

namespace {

// Puts the answer to a move and the contact event it raises into one list, in the order they
// arrive here, so that one comparison checks both order and content. SetUp attaches the event
// listener before a test moves anything. goToRow sends its call without waiting, and each test
// then runs the event loop until the entries it needs are in the list.
class MoveAnswerTest : public LinkedTest {
protected:
    void SetUp() override
    {
        LinkedTest::SetUp();
        events = contactManager().createEventControl();
        ASSERT_GE(events->AttachEvents(0), 1);
        QObject::connect(
            events.get(), &ActEvent::OnContactPosChange, events.get(),
            [this](const QString& id) { arrivals.append(QStringLiteral("event ") + id); });
    }

    // Sends GoToRow(row) and records its answer among the events as they arrive.
    QDBusPendingCallWatcher* goToRow(int row)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            ContactBookBus::service, ContactBookBus::navigationPath,
            QLatin1String(ContactBookBus::navigationInterface), QStringLiteral("GoToRow"));
        call << row;
        // The watcher belongs to events, so it lives until the fixture drops them, and a test may
        // ignore the returned pointer.
        auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call),
                                                    events.get());
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, events.get(),
                         [this](QDBusPendingCallWatcher* done) {
                             // A refusal is recorded by its D-Bus error name, so it can't be taken
                             // for an answer.
                             arrivals.append(done->isError() ? done->error().name()
                                                             : QStringLiteral("answer"));
                         });
        return watcher;
    }

    std::unique_ptr<ActEvent> events;
    QStringList arrivals;
};

TEST_F(MoveAnswerTest, TheAnswerComesBeforeTheEvent)
{
    goToRow(9);
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrivals.size() == 2; }, 30000))
        << qPrintable(arrivals.join(u','));
    // Rows count from 1 and the id list from 0: row 9 is index 8.
    const QString moved = QString::number(store->contactIds().at(8));
    EXPECT_EQ(arrivals, (QStringList{QStringLiteral("answer"), QStringLiteral("event ") + moved}));
    EXPECT_EQ(app->Views().Create(1, QStringLiteral("CV"))->GetCurrentID(), moved);
}

TEST_F(MoveAnswerTest, ARowThatIsNotThereIsRefusedWithoutAnEvent)
{
    const QString before = app->Views().Create(1, QStringLiteral("CV"))->GetCurrentID();
    // The demo has 50 contacts, so 51 is the first row past the end.
    goToRow(51);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !arrivals.isEmpty(); }, 30000));
    // The refusal has already arrived here; the extra wait gives a wrongly sent event time to show
    // up in the list.
    QTest::qWait(200);
    EXPECT_EQ(arrivals, QStringList{QLatin1String(ContactBookBus::errorPrefix) +
                                    QStringLiteral("OutOfRange")});
    EXPECT_EQ(app->Views().Create(1, QStringLiteral("CV"))->GetCurrentID(), before);
}

} // namespace

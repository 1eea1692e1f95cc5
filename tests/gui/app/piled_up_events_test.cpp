// Contact events that pile up while the contact is read (a user holding a key down in
// the contact manager) are read once, for the contact current by then; a single event
// is read at once. The reads are counted by the contact manager's GetActive calls, one
// per Get_Contact.
#include "tests/gui/app/main_window_fixture.h"

#include <memory>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

namespace {

class PiledUpEvents : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        for (int i = 2; i < contactCount; ++i)
            host.addContact(QStringLiteral("c%1").arg(i + 1),
                            {{26, QStringLiteral("Contact %1").arg(i + 1)},
                             {30, QStringLiteral("City %1").arg(i + 1)}});
        writeService(QStringLiteral("Addr"), "F0=26\r\nF3=30\r\n");
        assignButtons({QStringLiteral("Addr")});
    }

    // As contactbook's signals come: queued, each after its move.
    void queueMove(int contact)
    {
        QMetaObject::invokeMethod(
            host.events(),
            [this, contact] {
                ++delivered;
                host.state().current = contact;
                Q_EMIT host.events()->OnContactPosChange(QStringLiteral("x"));
                Q_EMIT host.events()->OnContactChange(QStringLiteral("x"));
            },
            Qt::QueuedConnection);
        ++moves;
    }
    qsizetype reads() { return host.state().calls.count(QStringLiteral("GetActive")); }
    // Runs the event loop until every queued move was delivered and the loop has come
    // round behind them with no further read: what the program does with the pile is done.
    void settle()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return delivered == moves; }, 30000))
            << delivered << " of " << moves << " moves delivered";
        qsizetype before = 0;
        do {
            before = reads();
            const auto cameRound = std::make_shared<bool>(false);
            QMetaObject::invokeMethod(
                host.events(), [cameRound] { *cameRound = true; }, Qt::QueuedConnection);
            ASSERT_TRUE(QTest::qWaitFor([cameRound] { return *cameRound; }, 30000));
        } while (reads() != before);
    }

    static constexpr int contactCount = 8;
    int moves = 0;
    int delivered = 0;
};

TEST_F(PiledUpEvents, AQueuedBurstIsReadOnceAfterTheFirstEvent)
{
    frmMain& w = start();
    host.state().calls.clear();
    for (int i = 1; i <= 300; ++i)
        queueMove(i % contactCount);
    settle();
    // The first move is read at once; the 299 that queued behind it, once.
    EXPECT_EQ(reads(), 2);
    EXPECT_EQ(txtField(w, 0)->text(), QStringLiteral("Contact 5")); // 300 % 8 = 4: c5
    EXPECT_EQ(txtField(w, 3)->text(), QStringLiteral("City 5"));
}

TEST_F(PiledUpEvents, MovesDuringEachReadAreReadOnceAfterIt)
{
    frmMain& w = start();
    host.state().calls.clear();
    // contactbook goes on moving while Tressaline reads: ten moves during each of the
    // first four reads.
    int busyReads = 0;
    int next = 1;
    host.state().onCall = [&](const QString& call) {
        if (call != QLatin1String("GetActive") || busyReads == 4)
            return;
        ++busyReads;
        for (int i = 0; i < 10; ++i)
            queueMove(next++ % contactCount);
    };
    Q_EMIT host.events()->OnContactPosChange(QStringLiteral("x"));
    settle();
    host.state().onCall = nullptr;
    EXPECT_EQ(moves, 40);
    EXPECT_EQ(reads(), 5);
    EXPECT_EQ(txtField(w, 0)->text(), QStringLiteral("Ann Smith")); // the 40th move: 40 % 8 = 0
    EXPECT_EQ(txtField(w, 3)->text(), QStringLiteral("Springfield"));
}

TEST_F(PiledUpEvents, ASingleEventIsReadAtOnceAndOnlyOnce)
{
    frmMain& w = start();
    txtField(w, 3)->setText(QStringLiteral("typed"));
    host.state().calls.clear();
    host.state().current = 1;
    Q_EMIT host.events()->OnContactPosChange(QStringLiteral("x"));
    EXPECT_EQ(txtField(w, 0)->text(), QStringLiteral("Bob Jones"));
    EXPECT_EQ(txtField(w, 3)->text(), QStringLiteral("Toronto"));
    EXPECT_EQ(reads(), 1);
    settle();
    EXPECT_EQ(reads(), 1);
    // Once the loop came round, the next event is read at once again.
    host.state().current = 2;
    Q_EMIT host.events()->OnContactChange(QStringLiteral("x"));
    EXPECT_EQ(txtField(w, 0)->text(), QStringLiteral("Contact 3"));
    EXPECT_EQ(reads(), 2);
}

TEST_F(PiledUpEvents, ACloseBehindABurstComesAfterItsRead)
{
    frmMain& w = start();
    host.state().calls.clear();
    for (int i = 1; i <= 20; ++i)
        queueMove(i % contactCount);
    QMetaObject::invokeMethod(
        host.events(), [this] { Q_EMIT host.events()->OnDatabaseClose(); }, Qt::QueuedConnection);
    settle();
    const QStringList& calls = host.state().calls;
    EXPECT_EQ(reads(), 2);
    ASSERT_TRUE(calls.contains(QStringLiteral("DetachEvents")));
    EXPECT_LT(calls.lastIndexOf(QStringLiteral("GetActive")),
              calls.indexOf(QStringLiteral("DetachEvents")));
    EXPECT_EQ(txtField(w, 0)->text(), QStringLiteral("Contact 5")); // 20 % 8 = 4
    EXPECT_FALSE(w.isVisible());
}

} // namespace

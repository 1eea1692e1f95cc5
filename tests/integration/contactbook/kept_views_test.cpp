// Reading the current contact over the bus asks contactbook, once its views are known,
// only for the active view and the fields: the view objects and their types are kept
// for the link. The kept answers follow a switch of the view and never hide a
// contactbook that is gone.
#include "app/contact_reading.h"
#include "contactbook/store/contact_store.h"
#include "contactmgr/contactbook_bus.h"
#include "tests/integration/contactbook/contactbook_peer.h"
#include "tests/integration/contactbook/navigation.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/scripted_prompter.h"

#include <functional>
#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

namespace {

const QList<qint32> addressFields = {26, 25, 27, 30, 31, 32, 33};

// The method calls that reach contactbook, as dbus-monitor sees them on the test's bus.
class CallMonitor {
public:
    bool start()
    {
        m_process.start(
            QStringLiteral("dbus-monitor"),
            {QStringLiteral("--session"), QStringLiteral("--profile"),
             QStringLiteral("type='method_call',destination='%1'").arg(ContactBookBus::service)});
        return m_process.waitForStarted(5000) && sync();
    }
    ~CallMonitor()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    // The members called since the last call of this, once the monitor has seen them.
    QStringList members()
    {
        if (!sync())
            return {QStringLiteral("(the monitor fell behind)")};
        QStringList seen;
        for (const QString& line : std::as_const(m_lines)) {
            const QStringList columns = line.split(u'\t');
            if (columns.value(0) == QLatin1String("mc") && columns.size() >= 8 &&
                columns.last() != QLatin1String("Ping"))
                seen.append(columns.last());
        }
        m_lines.clear();
        return seen;
    }

private:
    // A ping to contactbook, then the monitor's output up to that ping.
    bool sync()
    {
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            QDBusConnection::sessionBus().call(
                QDBusMessage::createMethodCall(ContactBookBus::service, QStringLiteral("/"),
                                               QStringLiteral("org.freedesktop.DBus.Peer"),
                                               QStringLiteral("Ping")),
                QDBus::Block, 3000);
            const QDeadlineTimer shortWait(200);
            while (!shortWait.hasExpired() && m_process.waitForReadyRead(50)) {
            }
            bool pinged = false;
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                if (line.endsWith(QLatin1String("\tPing")))
                    pinged = true;
                else
                    m_lines.append(line);
            }
            if (pinged)
                return true;
        }
        return false;
    }

    QProcess m_process;
    QStringList m_lines;
};

class KeptViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = peer.makeDemo(QStringLiteral("demo.dbf"), 50);
        ASSERT_TRUE(peer.start({database})) << qPrintable(peer.error());
        store = ContactStore::open(database);
        QByteArray service = "[Settings]\r\nName=Address\r\nBase=0\r\n";
        for (int slot = 0; slot < addressFields.size(); ++slot)
            service += QStringLiteral("F%1=%2\r\n").arg(slot).arg(addressFields[slot]).toLatin1();
        choice.serviceFile = peer.folder().write(QStringLiteral("Address.isf"), service);
        act.OpenACT();
        moveTo(1);
    }
    // Get_Contact after a contact event: every slot read afresh.
    QStringList read()
    {
        bool contactChanged = true;
        readContactIntoSlots(act, false, choice, contactChanged, false, reading, slotStates);
        return QStringList(slotStates.text.begin(), slotStates.text.begin() + addressFields.size());
    }
    // The contact of the row contactbook was moved to last (its lookup holds every contact).
    QStringList shownContact() const
    {
        return store->values(store->contactIds().value(m_row - 1), addressFields);
    }
    void moveTo(int row)
    {
        ASSERT_EQ(navigate(QStringLiteral("GoToRow"), {row}).type(), QDBusMessage::ReplyMessage);
        m_row = row;
    }
    static void showView(qint16 view)
    {
        ASSERT_EQ(navigate(QStringLiteral("SetActiveView"), {QVariant::fromValue(view)}).type(),
                  QDBusMessage::ReplyMessage);
    }

    ContactBookPeer peer;
    QString database;
    std::unique_ptr<ContactStore> store;
    MemorySettingsStore settings;
    ScriptedPrompter prompts;
    ActConnection act;
    ReadingChoice choice;
    SlotReading reading;
    SlotStates slotStates;
    int m_row = 1;
};

TEST_F(KeptViews, AReadAfterAMoveAsksForTheActiveViewAndTheFieldsOnly)
{
    CallMonitor monitor;
    ASSERT_TRUE(monitor.start()) << "dbus-monitor did not start on the test's bus";
    EXPECT_EQ(read(), shownContact());
    const QStringList first = monitor.members();
    EXPECT_TRUE(first.contains(QStringLiteral("Type"))) << qPrintable(first.join(u' '));
    EXPECT_TRUE(first.contains(QStringLiteral("Create"))) << qPrintable(first.join(u' '));

    for (int row : {7, 8, 30}) {
        moveTo(row);
        monitor.members();
        EXPECT_EQ(read(), shownContact()) << row;
        QStringList expected{QStringLiteral("GetActive")};
        for (int i = 0; i < addressFields.size(); ++i)
            expected.append(QStringLiteral("GetField"));
        EXPECT_EQ(monitor.members(), expected) << row;
    }
    EXPECT_TRUE(prompts.prompts.isEmpty());
}

TEST_F(KeptViews, TheKeptViewsFollowASwitchOfTheView)
{
    moveTo(12);
    EXPECT_EQ(read(), shownContact());
    showView(2);
    moveTo(20);
    EXPECT_EQ(read(), shownContact());
    EXPECT_EQ(act.oActViews->GetActive()->Type(), 2);
    showView(1);
    moveTo(3);
    EXPECT_EQ(read(), shownContact());
    EXPECT_EQ(act.oActViews->GetActive()->Type(), 1);
    EXPECT_TRUE(prompts.prompts.isEmpty());
}

TEST_F(KeptViews, ARefusedViewIsAskedAgain)
{
    EXPECT_THROW(act.oActViews->Create(7, QStringLiteral("CV")), AppError);
    EXPECT_THROW(act.oActViews->Create(7, QStringLiteral("CV")), AppError) << "asked again";
    EXPECT_EQ(read(), shownContact());
}

// Once the views are known, a contactbook that is gone or hangs still fails the read into
// its error trap (a hung one within the call timeout), and the slots stay as they were.
TEST_F(KeptViews, AGoneOrHungContactBookIsStillReported)
{
    const struct {
        const char* name;
        std::function<void(ContactBookPeer&)> stop;
    } cases[] = {
        {"gone",
         [](ContactBookPeer& book) {
             book.kill();
             ASSERT_TRUE(book.waitUntilGone());
         }},
        {"hung", [](ContactBookPeer& book) { book.pause(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(peer.process().state() == QProcess::Running || peer.start({database}))
            << qPrintable(peer.error());
        act.CloseACT();
        act.OpenACT();
        moveTo(4);
        EXPECT_EQ(read(), shownContact());
        c.stop(peer);
        prompts.prompts.clear();
        slotStates.text[0] = QStringLiteral("kept");
        read();
        ASSERT_EQ(prompts.prompts.size(), 1);
        EXPECT_TRUE(prompts.prompts[0].text.contains(
            QStringLiteral("in frmMain: Sub Get_Contact - Line # ")))
            << qPrintable(prompts.prompts[0].text);
        EXPECT_EQ(slotStates.text[0], QStringLiteral("kept"));
    }
    peer.resume();
}

} // namespace

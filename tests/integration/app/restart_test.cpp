// The restart road against the real contactbook and the desktop's opener: contactbook
// is told to close, its database is opened again through the .dbf association (which
// starts a new contactbook on it), and Tressaline hides and ends on its timer.
#include "tests/integration/app/linked_window_fixture.h"

#include "contactmgr/contactbook_bus.h"

#include <csignal>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QTest>

namespace {

class Restart : public LinkedWindowTest {
protected:
    void SetUp() override
    {
        LinkedWindowTest::SetUp();
        // A desktop of the test's own: contactbook opens *.dbf files, and it keeps its
        // registered commands where the first contactbook kept them.
        qputenv("XDG_DATA_HOME", xdg.file(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", peer.folder().file(QStringLiteral("config")).toUtf8());
        xdg.write(
            QStringLiteral("data/applications/contactbook.desktop"),
            "[Desktop Entry]\nType=Application\nName=contactbook\nExec=" CONTACTBOOK_EXECUTABLE
            " %f\nMimeType=application/x-dbf;\n");
        QProcess xdgMime;
        xdgMime.start(QStringLiteral("xdg-mime"),
                      {QStringLiteral("default"), QStringLiteral("contactbook.desktop"),
                       QStringLiteral("application/x-dbf")});
        ASSERT_TRUE(xdgMime.waitForFinished(10000));
        ASSERT_EQ(xdgMime.exitCode(), 0);
    }
    void TearDown() override
    {
        // The contactbook the opener started is no child of ours; it must not outlive the test.
        if (const qint64 pid = contactbookOnBus(); pid > 0 && pid != peer.process().processId())
            ::kill(pid_t(pid), SIGKILL);
        LinkedWindowTest::TearDown();
    }
    static qint64 contactbookOnBus()
    {
        const auto reply =
            QDBusConnection::sessionBus().interface()->servicePid(ContactBookBus::service);
        return reply.isValid() ? qint64(reply.value()) : 0;
    }
    TempFolder xdg;
};

TEST_F(Restart, YesRestartsContactbookOnItsDatabaseAndEndsTressaline)
{
    useService(QStringLiteral("Addr"), "F0=26\r\n");
    bool ended = false;
    frmMain& w = start([&] { ended = true; });
    ASSERT_TRUE(w.isVisible());
    const qint64 before = contactbookOnBus();
    ASSERT_GT(before, 0);

    w.agreeToRestartACT();
    w.Form_Unload();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(tmr1(w)->isActive());
    ASSERT_TRUE(peer.process().state() == QProcess::NotRunning ||
                peer.process().waitForFinished(30000))
        << "the first contactbook did not close";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const qint64 now = contactbookOnBus();
            return now > 0 && now != before;
        },
        15000))
        << "no contactbook came back on the database";

    QDBusMessage name = QDBusMessage::createMethodCall(
        ContactBookBus::service, ContactBookBus::applicationPath,
        QLatin1String(ContactBookBus::applicationInterface), QStringLiteral("GetOpenDBName"));
    const QDBusMessage reply = QDBusConnection::sessionBus().call(name, QDBus::Block, 3000);
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << qPrintable(reply.errorMessage());
    EXPECT_EQ(reply.arguments().value(0).toString(), database);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 30000));
    EXPECT_EQ(w.timerTicks(), 2);
}

} // namespace

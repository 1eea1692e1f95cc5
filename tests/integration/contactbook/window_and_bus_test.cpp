// contactbook's window and its automation service in this process, with Tressaline's
// client calling from another thread over the bus: edits typed into the window and
// written over D-Bus at the same time, and a redraw freeze whose client goes away.
#include "contactbook/demo/demo_generator.h"
#include "contactbook/service/automation_service.h"
#include "contactbook/store/field_catalogue.h"
#include "contactbook/windows/contact_form.h"
#include "contactbook/windows/main_window.h"
#include "contactmgr/act_objects.h"
#include "contactmgr/contactbook_bus.h"
#include "platform/app_error.h"
#include "tests/integration/contactbook/contactbook_peer.h"
#include "tests/support/sqlite_integrity.h"

#include <atomic>
#include <gtest/gtest.h>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QLineEdit>
#include <QTest>
#include <thread>

namespace {

const bool configIsolated = [] {
    static QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    return true;
}();

class WindowAndBusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(configIsolated);
        ASSERT_TRUE(haveSessionBus()) << "the test must run under dbus-run-session";
        makeDemoDatabase(path, 20);
        book.open(path);
        window.show();
        // The service on a connection of its own, so that calls from this process
        // travel through the bus like anyone else's.
        serviceBus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("service")));
        const QString problem = service.start(*serviceBus);
        ASSERT_TRUE(problem.isEmpty()) << qPrintable(problem);
    }
    void TearDown() override
    {
        serviceBus.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("service"));
    }

    TempFolder folder;
    QString path = folder.file(QStringLiteral("demo.dbf"));
    ContactBook book;
    AuxCommandStore aux{folder.file(QStringLiteral("aux.sqlite"))};
    MainWindow window{book, {}};
    AutomationService service{book, aux,
                              ServiceHost{[this](bool frozen) { window.freeze(frozen); }, [] {}}};
    std::unique_ptr<QDBusConnection> serviceBus;
};

TEST_F(WindowAndBusTest, EditsFromTheWindowAndOverTheBusAtOnceNeverCorruptTheDatabase)
{
    const qint64 contact = book.currentId();
    std::atomic<bool> done = false;
    QString clientError;
    std::thread client([&] {
        try {
            auto app = contactManager().createApplication();
            auto view = app->Views().Create(1, QStringLiteral("CV"));
            for (int i = 0; i < 150; ++i) {
                view->SetField(FieldId::Address2, QStringLiteral("Bus %1").arg(i));
                view->GetField(FieldId::City);
            }
            app->Command(104);
        } catch (const AppError& error) {
            clientError = error.description();
        }
        done = true;
    });
    QLineEdit* city = window.contactForm()->editor(FieldId::City);
    int edits = 0;
    QString typed;
    while (!done) {
        typed = QStringLiteral("Window %1").arg(edits++);
        city->setFocus();
        city->selectAll();
        QTest::keyClicks(city, typed);
        QTest::keyClick(city, Qt::Key_Return);
        QTest::qWait(1);
    }
    client.join();
    EXPECT_TRUE(clientError.isEmpty()) << qPrintable(clientError);
    EXPECT_GT(edits, 1);
    EXPECT_EQ(book.store().value(contact, FieldId::City), typed);
    EXPECT_EQ(city->text(), typed);
    EXPECT_EQ(book.store().value(contact, FieldId::Address2), QStringLiteral("Bus 149"));
    EXPECT_EQ(window.contactForm()->editor(FieldId::Address2)->text(), QStringLiteral("Bus 149"));

    EXPECT_EQ(sqliteIntegrity(path), QStringLiteral("ok"));
}

TEST_F(WindowAndBusTest, AFreezeEndsWhenTheClientThatAskedForItLeaves)
{
    {
        QDBusConnection locker =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("locker"));
        QDBusMessage lock =
            QDBusMessage::createMethodCall(ContactBookBus::service, ContactBookBus::applicationPath,
                                           QLatin1String(ContactBookBus::applicationInterface),
                                           QStringLiteral("LockWindowUpdate"));
        lock << true;
        QDBusPendingCall pending = locker.asyncCall(lock);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pending.isFinished(); }, 30000));
        ASSERT_FALSE(pending.isError()) << qPrintable(pending.error().message());
        EXPECT_FALSE(window.updatesEnabled());
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("locker"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.updatesEnabled(); }, 30000));
}

} // namespace

/*
 * Runs a D-Bus object on a thread of its own, so a test can block on a bus call and still be
 * answered. Construction and teardown each post a lambda to that thread and wait on a semaphore,
 * so the bus connection is opened, used and dropped there. In between, the test thread sets
 * replies and reads counts straight on the object, whose lock guards them.
 */
#include "tests/support/fake_page_bridge.h"

#include "bridge/page_bridge_bus.h"

#include "tests/support/fake_page_bridge_object.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSemaphore>
#include <QThread>

struct FakePageBridge::Server {
    QThread thread;
    PageBridgeObject* object = nullptr;
    QString connectionName;
    bool registered = false;
};

FakePageBridge::FakePageBridge(std::uint32_t browserPid, const QString& browser)
    : m_server(std::make_unique<Server>())
{
    Server& server = *m_server;
    // Named by pid, so doubles with different pids keep separate connections in one process: pid
    // 42 gives "fake-page-bridge-42".
    server.connectionName = QStringLiteral("fake-page-bridge-%1").arg(browserPid);
    server.object = new PageBridgeObject(browser, browserPid);
    server.object->moveToThread(&server.thread);
    server.thread.start();
    // The connection is made and the name taken in the serving thread, whose event loop
    // then answers the calls.
    QSemaphore ready;
    // The lambda borrows the local semaphore and the server by reference; the acquire below keeps
    // both alive until it has run.
    QMetaObject::invokeMethod(server.object, [&server, &ready, browserPid] {
        QDBusConnection bus =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, server.connectionName);
        server.object->bus = server.connectionName;
        // The chain stops at the first failure. The object goes up before the name is taken, so a
        // caller that sees the name finds the object; pid 42 ends the name in "b42".
        server.registered = bus.isConnected() &&
                            bus.registerObject(QString::fromLatin1(PageBridgePath), server.object,
                                               QDBusConnection::ExportAllSlots |
                                                   QDBusConnection::ExportAllProperties) &&
                            bus.registerService(QLatin1StringView(PageBridgeServicePrefix) + u'b' +
                                                QString::number(browserPid));
        ready.release();
    });
    ready.acquire();
}

FakePageBridge::~FakePageBridge()
{
    Server& server = *m_server;
    QSemaphore done;
    QMetaObject::invokeMethod(server.object, [&server, &done] {
        // Leaving the bus drops the name, as the bridge does when its browser closes.
        QDBusConnection::disconnectFromBus(server.connectionName);
        // Deleted in the thread it lives in, while that thread's event loop still runs; quit comes
        // only after this.
        delete server.object;
        done.release();
    });
    done.acquire();
    server.thread.quit();
    // A QThread must have finished before it is destroyed, and the server goes right after this
    // body.
    server.thread.wait();
}

bool FakePageBridge::registered() const
{
    return m_server->registered;
}

void FakePageBridge::answerSelection(const BridgeReply& reply)
{
    m_server->object->setReply(PageBridgeObject::Method::Selection, reply);
}

void FakePageBridge::answerPage(const BridgeReply& reply)
{
    m_server->object->setReply(PageBridgeObject::Method::Page, reply);
}

int FakePageBridge::selectionCalls() const
{
    return m_server->object->calls(PageBridgeObject::Method::Selection);
}

int FakePageBridge::pageCalls() const
{
    return m_server->object->calls(PageBridgeObject::Method::Page);
}

QString FakePageBridge::selectionJson(const QString& selection, bool windowFocused)
{
    // Address and title are fixed; only the selection and the focus flag vary.
    const QJsonObject answer{{QStringLiteral("url"), QStringLiteral("http://127.0.0.1/")},
                             {QStringLiteral("title"), QStringLiteral("Listing")},
                             {QStringLiteral("windowFocused"), windowFocused},
                             {QStringLiteral("selection"), selection}};
    return QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact));
}

/*
 * Runs the contactbook executable as a child process and uses its name on the session bus to tell
 * whether it is up. The constructor prepares the environment, start() launches the process and
 * polls until the name is registered, and waitUntilGone() polls until it is released. Both polls
 * wait with qWait, which keeps the test's own event loop running.
 */
#include "tests/integration/contactbook/contactbook_peer.h"

#include "contactbook/demo/demo_generator.h"
#include "contactmgr/contactbook_bus.h"

#include <csignal>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QTest>

bool haveSessionBus()
{
    return QDBusConnection::sessionBus().isConnected();
}

bool contactBookOnBus()
{
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(ContactBookBus::service);
}

ContactBookPeer::ContactBookPeer()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // With its configuration in the test's folder, the process does not pick up the settings of
    // the user running the test.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder.file(QStringLiteral("config")));
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

ContactBookPeer::~ContactBookPeer()
{
    if (m_process.state() != QProcess::NotRunning) {
        resume();
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString ContactBookPeer::makeDemo(const QString& name, int contacts)
{
    const QString path = m_folder.file(name);
    makeDemoDatabase(path, contacts);
    return path;
}

bool ContactBookPeer::start(const QStringList& arguments)
{
    // This comes before any use of contactBookOnBus(), because interface() is null without a bus
    // connection.
    if (!haveSessionBus()) {
        m_error = QStringLiteral("no session bus; the test must run under dbus-run-session");
        return false;
    }
    m_process.start(QStringLiteral(CONTACTBOOK_EXECUTABLE), arguments);
    if (!m_process.waitForStarted(5000)) {
        m_error = QStringLiteral("contactbook did not start: ") + m_process.errorString();
        return false;
    }
    const QDeadlineTimer deadline(30000);
    while (!contactBookOnBus()) {
        // A process that has already ended stops the wait at once instead of after 30 seconds.
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning) {
            m_error = QStringLiteral("contactbook never appeared on the bus: ") + output();
            return false;
        }
        QTest::qWait(20);
    }
    return true;
}

bool ContactBookPeer::waitUntilGone(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (contactBookOnBus()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

void ContactBookPeer::kill()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

void ContactBookPeer::pause()
{
    ::kill(pid_t(m_process.processId()), SIGSTOP);
}

void ContactBookPeer::resume()
{
    // processId() is 0 when nothing runs, and a signal to pid 0 goes to the caller's whole process
    // group.
    if (m_process.state() != QProcess::NotRunning)
        ::kill(pid_t(m_process.processId()), SIGCONT);
}

QString ContactBookPeer::output()
{
    // readAll() empties the process's buffer, so the text is collected in m_output and later calls
    // still return the earlier part.
    m_output += QString::fromLocal8Bit(m_process.readAll());
    return m_output;
}

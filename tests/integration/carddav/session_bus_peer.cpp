/*
 * Runs two helper daemons as child processes, each tied to the life of one object. The bus object
 * writes a configuration, starts dbus-daemon on it and puts the printed address into this
 * process's environment. The keyring object copies that environment for gnome-keyring-daemon and
 * then polls the bus until the name belongs to its own child. A bus object must therefore be built
 * first and outlive the keyring object. Failures handled here leave a text in m_error and end the
 * constructor early.
 */
#include "tests/integration/carddav/session_bus_peer.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace {

// Asks with terminate() first and kills only after 3 seconds, so a stuck daemon holds a destructor
// for about 6 seconds at most.
void endProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

} // namespace

SessionBusPeer::SessionBusPeer()
{
    const QString config = m_folder.path() + "/session.conf";
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write the bus configuration");
        return;
    }
    file.write(
        QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                       "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">"
                       "<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                       "<auth>EXTERNAL</auth><policy context=\"default\">"
                       "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                       "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>")
            .arg(m_folder.path())
            .toUtf8());
    // Closing flushes the text to disk, so the daemon started next reads a complete configuration.
    file.close();
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                    QStringLiteral("--print-address=1")});
    // The process having started does not mean the bus listens. The address line on standard
    // output does, so that is what the second wait is for.
    if (!m_daemon.waitForStarted(5000) || !m_daemon.waitForReadyRead(10000)) {
        m_error = QStringLiteral("dbus-daemon did not start: ") + m_daemon.errorString();
        return;
    }
    m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
    // Before anything in this process has used a session bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
    // sessionBus() connects on its first use and keeps that connection. On failure the address is
    // cleared again, because started() looks at nothing else.
    if (!QDBusConnection::sessionBus().isConnected()) {
        m_error = QStringLiteral("the private session bus cannot be reached at ") + m_address;
        m_address.clear();
    }
}

SessionBusPeer::~SessionBusPeer()
{
    // This runs before the members are destroyed, so the daemon has ended before m_folder removes
    // its socket.
    endProcess(m_daemon);
}

KeyringPeer::KeyringPeer(const QString& dataHome, const QByteArray& password)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    const QString runtime = dataHome + "/runtime";
    QDir().mkpath(runtime);
    // A runtime directory must be accessible to its owner alone, which is mode 0700.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    m_daemon.setProcessEnvironment(environment);
    // With both channels merged, the readAll() in the last error message also carries what the
    // daemon wrote to standard error.
    m_daemon.setProcessChannelMode(QProcess::MergedChannels);
    m_daemon.start(QStringLiteral("gnome-keyring-daemon"),
                   {QStringLiteral("--unlock"), QStringLiteral("--components=secrets"),
                    QStringLiteral("--foreground")});
    if (!m_daemon.waitForStarted(5000)) {
        m_error = QStringLiteral("gnome-keyring-daemon cannot start: ") + m_daemon.errorString();
        return;
    }
    // It reads the password up to the end of its input, before it joins the bus.
    m_daemon.write(password);
    m_daemon.waitForBytesWritten(5000);
    m_daemon.closeWriteChannel();
    // The name must be this daemon's, not one started some other way.
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && m_daemon.state() == QProcess::Running) {
        const QString name = QStringLiteral("org.freedesktop.secrets");
        if (bus->isServiceRegistered(name) &&
            qint64(bus->servicePid(name).value()) == m_daemon.processId()) {
            m_started = true;
            return;
        }
        QThread::msleep(50);
    }
    m_error = QStringLiteral("gnome-keyring-daemon did not take org.freedesktop.secrets: ") +
              QString::fromUtf8(m_daemon.readAll());
}

KeyringPeer::~KeyringPeer()
{
    endProcess(m_daemon);
}

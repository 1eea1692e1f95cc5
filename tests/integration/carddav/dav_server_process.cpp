/*
 * Launches the server process, then tries its port with a new socket each time until one connects,
 * the process ends or 30 seconds have passed.
 */
#include "tests/integration/carddav/dav_server_process.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QThread>

bool startDavServer(QProcess& process, const QString& name, quint16 port, QString& error)
{
    // Standard error joins standard output, so that readAll() below puts the server's own
    // complaints into the error text.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    if (!process.waitForStarted(5000)) {
        error = name + QStringLiteral(" cannot start: ") + process.errorString();
        return false;
    }
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && process.state() == QProcess::Running) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (socket.waitForConnected(200))
            return true;
        QThread::msleep(100);
    }
    error = QStringLiteral("%1 did not answer on port %2: %3")
                .arg(name)
                .arg(port)
                .arg(QString::fromUtf8(process.readAll()));
    return false;
}

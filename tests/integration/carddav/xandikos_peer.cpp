#include "tests/integration/carddav/xandikos_peer.h"

#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

XandikosPeer::XandikosPeer()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    m_port = probe.serverPort();
}

XandikosPeer::~XandikosPeer()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(5000);
}

bool XandikosPeer::start()
{
    if (!m_folder.isValid() || m_port == 0) {
        m_error = QStringLiteral("no temporary folder or free port for Xandikos");
        return false;
    }
    m_process.setProgram(QStringLiteral(XANDIKOS_EXECUTABLE));
    m_process.setArguments({QStringLiteral("--defaults"), QStringLiteral("-d"), m_folder.path(),
                            QStringLiteral("-l"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                            QString::number(m_port)});
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start();
    if (!m_process.waitForStarted(5000)) {
        m_error = QStringLiteral("xandikos cannot start: ") + m_process.errorString();
        return false;
    }
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_port);
        if (socket.waitForConnected(200))
            return true;
        QThread::msleep(100);
    }
    m_error = QStringLiteral("xandikos did not answer on port %1: %2")
                  .arg(m_port)
                  .arg(QString::fromUtf8(m_process.readAll()));
    return false;
}

QUrl XandikosPeer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

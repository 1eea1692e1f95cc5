/*
 * Runs Xandikos as a child process: the constructor picks a port, start() launches the server on
 * it, and url() builds addresses from it.
 */
#include "tests/integration/carddav/xandikos_peer.h"

#include "tests/integration/carddav/dav_server_process.h"

#include <QTcpServer>

XandikosPeer::XandikosPeer()
{
    QTcpServer probe;
    // Port 0 lets the system choose a free one. The probe closes when the constructor returns,
    // leaving the port for the server to bind.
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
    // The port is 0 when the probe could not listen.
    if (!m_folder.isValid() || m_port == 0) {
        m_error = QStringLiteral("no temporary folder or free port for Xandikos");
        return false;
    }
    m_process.setProgram(QStringLiteral(XANDIKOS_EXECUTABLE));
    m_process.setArguments({QStringLiteral("--defaults"), QStringLiteral("-d"), m_folder.path(),
                            QStringLiteral("-l"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                            QString::number(m_port)});
    return startDavServer(m_process, QStringLiteral("xandikos"), m_port, m_error);
}

QUrl XandikosPeer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

#include "ftp_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <QDeadlineTimer>
#include <sys/socket.h>
#include <unistd.h>

FtpPeer::FtpPeer(const QString& script, const QStringList& arguments)
{
    m_process.setProgram(QStringLiteral(TRESSALINE_TEST_PYTHON));
    m_process.setArguments(QStringList{script} + arguments);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start();
    if (!m_process.waitForStarted(5000)) {
        m_error = QStringLiteral("cannot start %1: %2").arg(script, m_process.errorString());
        return;
    }
    const QDeadlineTimer deadline(10000);
    QByteArray output;
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        m_process.waitForReadyRead(int(deadline.remainingTime()));
        output += m_process.readAllStandardOutput();
        if (const qsizetype end = output.indexOf('\n'); end >= 0) {
            const QByteArray line = output.left(end).trimmed();
            if (line.startsWith("PORT "))
                m_port = quint16(line.mid(5).toUInt());
            break;
        }
    }
    if (!m_port)
        m_error = QStringLiteral("%1 did not start: %2%3")
                      .arg(script, QString::fromUtf8(output),
                           QString::fromUtf8(m_process.readAllStandardError()));
}

FtpPeer::~FtpPeer()
{
    // Closing its input ends the server; kill it if it does not go.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(2000)) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

QString FtpPeer::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

quint16 closedLocalPort()
{
    // Bind to a free port and release it: nothing listens there afterwards.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    quint16 port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

FtpTimeouts testTimeouts()
{
    FtpTimeouts timeouts;
    timeouts.connectMs = 3000;
    timeouts.responseSeconds = 2;
    timeouts.lowSpeedSeconds = 1;
    timeouts.lowSpeedBytes = 1;
    timeouts.callMs = 20000;
    return timeouts;
}

QString fixtureServerScript()
{
    return QStringLiteral(TRESSALINE_TEST_FIXTURE_SERVER);
}
QString hostileServerScript()
{
    return QStringLiteral(TRESSALINE_TEST_HOSTILE_SERVER);
}

#include "post_server_peer.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>

PostServerPeer::PostServerPeer()
{
    const QString script = QStringLiteral(TRESSALINE_TEST_POST_SERVER);
    m_process.setProgram(QStringLiteral(TRESSALINE_TEST_PYTHON));
    m_process.setArguments({script});
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start();
    if (!m_process.waitForStarted(5000)) {
        m_error = QStringLiteral("cannot start %1: %2").arg(script, m_process.errorString());
        return;
    }
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        m_process.waitForReadyRead(int(deadline.remainingTime()));
        m_pending += m_process.readAllStandardOutput();
        if (const qsizetype end = m_pending.indexOf('\n'); end >= 0) {
            const QByteArray line = m_pending.left(end).trimmed();
            m_pending.remove(0, end + 1);
            if (line.startsWith("PORT "))
                m_port = quint16(line.mid(5).toUInt());
            break;
        }
    }
    if (!m_port)
        m_error = QStringLiteral("%1 did not start: %2%3")
                      .arg(script, QString::fromUtf8(m_pending),
                           QString::fromUtf8(m_process.readAllStandardError()));
}

PostServerPeer::~PostServerPeer()
{
    // Closing its input ends the server; kill it if it does not go.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(2000)) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

QString PostServerPeer::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

QList<ReceivedPost> PostServerPeer::takePosts(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    m_pending += m_process.readAllStandardOutput();
    while (!m_pending.contains('\n') && !deadline.hasExpired() &&
           m_process.state() == QProcess::Running) {
        m_process.waitForReadyRead(int(deadline.remainingTime()));
        m_pending += m_process.readAllStandardOutput();
    }
    QList<ReceivedPost> posts;
    qsizetype end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QJsonObject record = QJsonDocument::fromJson(m_pending.left(end)).object();
        m_pending.remove(0, end + 1);
        // The server hands the body over as Latin-1 text: one character per byte.
        posts.append({record.value("path").toString(), record.value("contentType").toString(),
                      record.value("body").toString().toLatin1()});
    }
    return posts;
}

QString PostServerPeer::errors()
{
    return QString::fromUtf8(m_process.readAllStandardError());
}

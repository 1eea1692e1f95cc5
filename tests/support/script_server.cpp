#include "tests/support/script_server.h"

#include <QDeadlineTimer>

ScriptServer::ScriptServer(const QString& python, const QString& script,
                           const QStringList& arguments)
{
    m_process.setProgram(python);
    m_process.setArguments(QStringList{script} + arguments);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start();
    if (!m_process.waitForStarted(5000)) {
        m_error = QStringLiteral("cannot start %1: %2").arg(script, m_process.errorString());
        return;
    }
    const QByteArray line = readLine(10000);
    if (line.startsWith("PORT "))
        m_port = quint16(line.mid(5).toUInt());
    if (!m_port)
        m_error = QStringLiteral("%1 did not start: %2%3")
                      .arg(script, QString::fromUtf8(line + m_pending), errors());
}

ScriptServer::~ScriptServer()
{
    // Closing its input ends the server; kill it if it does not go.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(2000)) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

QString ScriptServer::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

QByteArray ScriptServer::readLine(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    m_pending += m_process.readAllStandardOutput();
    while (!m_pending.contains('\n') && !deadline.hasExpired() &&
           m_process.state() == QProcess::Running) {
        m_process.waitForReadyRead(int(deadline.remainingTime()));
        m_pending += m_process.readAllStandardOutput();
    }
    const qsizetype end = m_pending.indexOf('\n');
    if (end < 0)
        return QByteArray();
    const QByteArray line = m_pending.left(end).trimmed();
    m_pending.remove(0, end + 1);
    return line;
}

QString ScriptServer::errors()
{
    return QString::fromUtf8(m_process.readAllStandardError());
}

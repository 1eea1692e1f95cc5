#include "tests/integration/carddav/radicale_peer.h"

#include "tests/integration/carddav/dav_server_process.h"

#include <QFile>
#include <QTcpServer>

namespace {

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

RadicalePeer::RadicalePeer()
{
    m_port = freePort();
    const QString folder = m_folder.path();
    writeFile(folder + "/users", (user() + ':' + password() + '\n').toUtf8());
    writeFile(folder + "/config", QStringLiteral("[server]\nhosts = 127.0.0.1:%1\n"
                                                 "[auth]\ntype = htpasswd\n"
                                                 "htpasswd_filename = %2/users\n"
                                                 "htpasswd_encryption = plain\n"
                                                 "[rights]\ntype = owner_only\n"
                                                 "[storage]\nfilesystem_folder = %2/storage\n"
                                                 "[web]\ntype = none\n"
                                                 "[logging]\nlevel = warning\n")
                                      .arg(m_port)
                                      .arg(folder)
                                      .toUtf8());
}

RadicalePeer::~RadicalePeer()
{
    stop();
}

bool RadicalePeer::start()
{
    if (!m_folder.isValid() || m_port == 0) {
        m_error = QStringLiteral("no temporary folder or free port for Radicale");
        return false;
    }
    m_process.setProgram(QStringLiteral("/usr/bin/radicale"));
    m_process.setArguments({QStringLiteral("--config"), m_folder.path() + "/config"});
    if (startDavServer(m_process, QStringLiteral("radicale"), m_port, m_error))
        return true;
    stop();
    return false;
}

void RadicalePeer::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(5000);
}

QUrl RadicalePeer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

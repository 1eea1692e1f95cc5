#pragma once
// An FTP server of the tests, started on 127.0.0.1 at a free port and stopped at the
// end; a server that does not come up is an error for the test to fail on.

#include "curl_ftp_client.h"

#include <QProcess>
#include <QString>
#include <QStringList>

class FtpPeer {
public:
    // Runs `script` with `arguments`; waits until it names its port.
    FtpPeer(const QString& script, const QStringList& arguments);
    ~FtpPeer();
    FtpPeer(const FtpPeer&) = delete;
    FtpPeer& operator=(const FtpPeer&) = delete;

    bool started() const { return m_port != 0; }
    // Why the server did not start, with what it wrote.
    QString error() const { return m_error; }
    // "127.0.0.1:<port>", the form of the download server setting.
    QString address() const;

private:
    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
};

// A port on 127.0.0.1 that nothing listens on.
quint16 closedLocalPort();

// Short timeouts, so that a stalled server ends a test in seconds.
FtpTimeouts testTimeouts();

QString fixtureServerScript();
QString hostileServerScript();

#pragma once
// An FTP server of the tests, started on 127.0.0.1 at a free port and stopped at the
// end; a server that does not come up is an error for the test to fail on.

#include "download/curl_ftp_client.h"
#include "tests/support/script_server.h"

#include <QProcess>
#include <QString>
#include <QStringList>

class FtpPeer final : public ScriptServer {
public:
    // Runs `script` with `arguments`; waits until it names its port.
    FtpPeer(const QString& script, const QStringList& arguments)
        : ScriptServer(QStringLiteral(TRESSALINE_TEST_PYTHON), script, arguments)
    {
    }
};

// A port on 127.0.0.1 that nothing listens on.
quint16 closedLocalPort();

// Short timeouts, so that a stalled server ends a test in seconds.
FtpTimeouts testTimeouts();

QString fixtureServerScript();
QString hostileServerScript();

/*
 * Gives the FTP tests their surroundings: a loopback port without a listener, short client
 * timeouts, and the paths of the two server scripts, which come in as macros.
 */
#include "tests/integration/download/ftp_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

quint16 closedLocalPort()
{
    // Bind to a free port and release it: nothing listens there afterwards.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which lets the system pick a free one; getsockname then tells which it
    // was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Remains 0 when a call fails, which the caller must check.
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

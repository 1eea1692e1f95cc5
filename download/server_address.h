#pragma once
// The download server setting turned into the address the FTP client connects to.

#include <QString>
#include <QUrl>

struct ServerAddress {
    QUrl url;      // "ftp://host[:port]/" or "ftps://host[:port]/"; empty on an error
    int error = 0; // internet error number when the setting is no usable server address
};

// "host", "host:port", "[v6]:port", "ftp://host[:port][/]" or "ftps://host[:port][/]".
// Any other scheme, a user, a path, a query or a fragment is refused.
ServerAddress serverAddress(const QString& setting);

// The address of `remoteName` in the server's login directory, every reserved
// character percent-encoded so that the name arrives at the server as given.
QString fileAddress(const QUrl& server, const QString& remoteName);

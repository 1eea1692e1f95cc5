#pragma once
// The FTP client the download dialog works through: open, connect, list the login
// directory, get one file, close. One libcurl implementation and test doubles.

#include "download/internet_error.h"
#include "download/transfer_progress.h"

#include <QList>
#include <QString>

class QIODevice;

enum class FtpEntryType { File, Directory, SymbolicLink, Other };

struct FtpEntry {
    QString name;
    FtpEntryType type = FtpEntryType::File;

    bool operator==(const FtpEntry&) const = default;
};

// The entries of a listing; on a failure part way through, those read before it.
struct FtpListing {
    QList<FtpEntry> entries;
    FtpStatus status;
};

class FtpClient {
public:
    virtual ~FtpClient() = default;

    // Prepares the client; nothing is sent yet.
    virtual FtpStatus open() = 0;
    // Logs in anonymously to `server` ("host", "host:port", "ftp://host[:port]" or
    // "ftps://host[:port]"), passive mode.
    virtual FtpStatus connect(const QString& server, TransferProgress* progress) = 0;
    // The login directory's entries in the server's order. An empty directory is a
    // failure with NoMoreFiles.
    virtual FtpListing list(TransferProgress* progress) = 0;
    // Copies `remoteName` (relative to the login directory) in ASCII transfer into
    // `sink`; more than `maxBytes` ends the transfer as TooLarge.
    virtual FtpStatus get(const QString& remoteName, QIODevice& sink, qint64 maxBytes,
                          TransferProgress* progress) = 0;
    // Ends the connection and the client; safe to call at any time.
    virtual void close() = 0;
};

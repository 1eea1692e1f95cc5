#pragma once
// The FTP client on libcurl: anonymous login, passive mode, FTP (FTPS only for an
// ftps:// server), bounded by timeouts. Calls run on the GUI thread and keep it
// responsive by reporting progress between short waits on the sockets.

#include "download/ftp_client.h"

#include <curl/curl.h>
#include <QUrl>

struct FtpTimeouts {
    int connectMs = 15000;    // reaching the server
    int responseSeconds = 30; // waiting for a reply on the control connection
    int lowSpeedSeconds = 30; // a transfer slower than lowSpeedBytes a second for this long ends
    int lowSpeedBytes = 1;
    int callMs = 300000; // any one call as a whole
};

class CurlFtpClient final : public FtpClient {
public:
    explicit CurlFtpClient(FtpTimeouts timeouts = {});
    ~CurlFtpClient() override;
    CurlFtpClient(const CurlFtpClient&) = delete;
    CurlFtpClient& operator=(const CurlFtpClient&) = delete;

    FtpStatus open() override;
    FtpStatus connect(const QString& server, TransferProgress* progress) override;
    FtpListing list(TransferProgress* progress) override;
    FtpStatus get(const QString& remoteName, QIODevice& sink, qint64 maxBytes,
                  TransferProgress* progress) override;
    void close() override;

    // Where received bytes go during one call; public for the libcurl callbacks.
    struct Receiver {
        QIODevice* sink = nullptr;
        QByteArray* buffer = nullptr;
        qint64 limit = 0;
        qint64 received = 0;
        bool tooLarge = false;
        bool writeFailed = false;
        QString writeError;
        int responseCode = 0;
        QString responseText;
    };

private:
    FtpStatus perform(const QString& address, TransferProgress* progress);
    FtpFailure failureOf(CURLcode code) const;

    FtpTimeouts m_timeouts;
    CURL* m_easy = nullptr;
    CURLM* m_multi = nullptr;
    QUrl m_server;
    Receiver m_receiver;
};

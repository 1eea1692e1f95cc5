#pragma once
// HTTP for WebDAV over QNetworkAccessManager: any method (PROPFIND, REPORT, PUT, DELETE,
// MKCOL), Basic credentials sent with every request, redirects followed only on the same
// server, and a time limit, waiting in a local event loop so the sync reads as a sequence.

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QString>
#include <QUrl>

struct DavReply {
    int status = 0;  // HTTP status; 0 when no answer came
    QString failure; // why no answer came, in words
    QByteArray body;
    QByteArray etag; // the ETag header
    QUrl url;        // where the answer came from, after redirects
};

using DavHeaders = QList<QPair<QByteArray, QByteArray>>;

class DavTransport {
public:
    DavTransport(const QString& user, const QString& password, int timeoutMs = 30000);
    virtual ~DavTransport() = default;
    DavTransport(const DavTransport&) = delete;
    DavTransport& operator=(const DavTransport&) = delete;

    // Sends one request; virtual so that a test can stand between the sync and the server.
    virtual DavReply send(const QByteArray& method, const QUrl& url, const QByteArray& body = {},
                          const DavHeaders& headers = {});

private:
    DavReply sendOnce(const QByteArray& method, const QUrl& url, const QByteArray& body,
                      const DavHeaders& headers);

    QNetworkAccessManager m_manager;
    QByteArray m_authorization;
    int m_timeoutMs;
};

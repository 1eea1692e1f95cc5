#pragma once
// HTTP for WebDAV over QNetworkAccessManager: any method (PROPFIND, REPORT, PUT, DELETE,
// MKCOL), Basic credentials sent with every request, redirects followed only on the same
// server, answers bounded in size and in time, waiting in a local event loop so the sync
// reads as a sequence (a window keeps its repaints meanwhile).

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QString>
#include <QUrl>

struct DavReply {
    int status = 0;         // HTTP status; 0 when no answer came
    QString failure;        // why no answer came, in words
    bool cancelled = false; // cancel() ended it
    // The transport itself ended the request: the answer passed its size or time bound,
    // or a header could not be sent as it is. `failure` says which.
    bool refused = false;
    QByteArray body;
    QByteArray etag; // the ETag header
    QUrl url;        // where the answer came from, after redirects
};

using DavHeaders = QList<QPair<QByteArray, QByteArray>>;

class DavTransport {
public:
    // No address book needs a larger answer; a larger one is a server gone wrong.
    static constexpr qint64 maxAnswerBytes = 64LL * 1024 * 1024;

    // `timeoutMs` bounds a silence, `deadlineMs` a whole request (an answer trickling in).
    DavTransport(const QString& user, const QString& password, int timeoutMs = 30000,
                 int deadlineMs = 300000);
    virtual ~DavTransport() = default;
    DavTransport(const DavTransport&) = delete;
    DavTransport& operator=(const DavTransport&) = delete;

    // Sends one request; virtual so that a test can stand between the sync and the server.
    virtual DavReply send(const QByteArray& method, const QUrl& url, const QByteArray& body = {},
                          const DavHeaders& headers = {});
    // Ends the request under way and refuses the next ones (the user cancelled).
    void cancel();
    // Whether the user's input reaches the program while an answer is awaited (for a
    // Cancel button); by default it waits for the answer.
    void setUserInputAllowed(bool allowed) { m_userInput = allowed; }

private:
    DavReply sendOnce(const QByteArray& method, const QUrl& url, const QByteArray& body,
                      const DavHeaders& headers);

    QNetworkAccessManager m_manager;
    QNetworkReply* m_current = nullptr;
    bool m_cancelled = false;
    bool m_userInput = false;
    QByteArray m_authorization;
    int m_timeoutMs;
    int m_deadlineMs;
};

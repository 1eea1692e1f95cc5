#include "contactbook/carddav/dav_transport.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>

DavTransport::DavTransport(const QString& user, const QString& password, int timeoutMs)
    : m_authorization("Basic " + (user + u':' + password).toUtf8().toBase64()),
      m_timeoutMs(timeoutMs)
{
    // Credentials go with every request instead of through Qt's cache, so a wrong password
    // is answered 401 once, not asked for again.
    m_manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

DavReply DavTransport::send(const QByteArray& method, const QUrl& url, const QByteArray& body,
                            const DavHeaders& headers)
{
    QUrl target = url;
    for (int hop = 0;; ++hop) {
        DavReply reply = sendOnce(method, target, body, headers);
        const bool redirect = reply.status == 301 || reply.status == 302 || reply.status == 307 ||
                              reply.status == 308;
        if (!redirect || hop == 5)
            return reply;
        const QUrl next = reply.url;
        // The credentials stay on the server they were given for, and never drop to http.
        if (next.host() != target.host() || next.port() != target.port() ||
            (target.scheme() == QLatin1String("https") && next.scheme() != target.scheme()))
            return reply;
        target = next;
    }
}

void DavTransport::cancel()
{
    m_cancelled = true;
    if (m_current)
        m_current->abort();
}

DavReply DavTransport::sendOnce(const QByteArray& method, const QUrl& url, const QByteArray& body,
                                const DavHeaders& headers)
{
    DavReply result;
    if (m_cancelled) {
        result.cancelled = true;
        return result;
    }
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", m_authorization);
    request.setTransferTimeout(m_timeoutMs);
    if (!body.isEmpty() && method != "PUT")
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/xml; charset=utf-8"));
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply* reply = m_manager.sendCustomRequest(request, method, body);
    m_current = reply;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec(m_userInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    m_current = nullptr;

    result.cancelled = m_cancelled;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    result.etag = reply->rawHeader("ETag");
    result.url = url;
    if (result.status / 100 == 3)
        result.url =
            url.resolved(reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl());
    if (result.status == 0)
        result.failure = reply->errorString();
    reply->deleteLater();
    return result;
}

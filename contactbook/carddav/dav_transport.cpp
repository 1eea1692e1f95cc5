#include "contactbook/carddav/dav_transport.h"

#include <algorithm>
#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

// Whether `value` can go into a header as it is: no line end or other control character
// that would end the header and start one of the server's choosing.
bool isHeaderValue(const QByteArray& value)
{
    return std::none_of(value.begin(), value.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t') || byte == 0x7f;
    });
}

constexpr qint64 readBufferBytes = 1024 * 1024;

QString duration(int ms)
{
    return ms % 60000 == 0 ? QStringLiteral("%1 minutes").arg(ms / 60000)
                           : QStringLiteral("%1 seconds").arg(ms / 1000.0);
}

} // namespace

DavTransport::DavTransport(const QString& user, const QString& password, int timeoutMs,
                           int deadlineMs)
    : m_authorization("Basic " + (user + u':' + password).toUtf8().toBase64()),
      m_timeoutMs(timeoutMs), m_deadlineMs(deadlineMs)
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
    for (const auto& [name, value] : headers) {
        if (!isHeaderValue(value)) {
            result.refused = true;
            result.failure = QStringLiteral("the header %1 would carry a line end or another "
                                            "control character")
                                 .arg(QString::fromLatin1(name));
            return result;
        }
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
    // The answer is read as it comes, so that an endless one is cut at the bound.
    reply->setReadBufferSize(readBufferBytes);
    // Qt starts a request with a body later and drops a buffer size set before then; set
    // again once the request is out, the network thread stops reading while the buffer is
    // full, so an endless answer cannot pile up beyond the bound before it is cut.
    QObject::connect(reply, &QNetworkReply::requestSent, reply,
                     [reply] { reply->setReadBufferSize(readBufferBytes); });
    m_current = reply;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    const auto take = [&] {
        if (result.refused || !reply->isOpen())
            return;
        const QByteArray chunk = reply->readAll();
        if (result.body.size() + chunk.size() > maxAnswerBytes) {
            result.refused = true;
            result.failure = QStringLiteral("the server's answer passed %1 MiB, more than an "
                                            "address book needs")
                                 .arg(maxAnswerBytes / (1024 * 1024));
            reply->abort();
            return;
        }
        result.body += chunk;
    };
    QObject::connect(reply, &QIODevice::readyRead, &loop, take);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        result.refused = true;
        result.failure =
            QStringLiteral("the server's answer did not end within %1").arg(duration(m_deadlineMs));
        reply->abort();
    });
    deadline.start(m_deadlineMs);
    if (!reply->isFinished())
        loop.exec(m_userInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    deadline.stop();
    m_current = nullptr;
    take();

    result.cancelled = m_cancelled;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.etag = reply->rawHeader("ETag");
    result.url = url;
    if (result.status / 100 == 3)
        result.url =
            url.resolved(reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl());
    if (result.refused)
        result.status = 0;
    else if (result.status == 0)
        result.failure = reply->errorString();
    reply->deleteLater();
    return result;
}

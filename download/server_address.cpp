#include "download/server_address.h"

#include "download/internet_error.h"

ServerAddress serverAddress(const QString& setting)
{
    const QString text = setting.trimmed();
    const QUrl url(text.contains(QStringLiteral("://")) ? text : QStringLiteral("ftp://") + text,
                   QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (scheme != QStringLiteral("ftp") && scheme != QStringLiteral("ftps"))
        return {QUrl(), InternetError::UnrecognizedScheme};
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() ||
        url.hasFragment() || (!url.path().isEmpty() && url.path() != QStringLiteral("/")))
        return {QUrl(), InternetError::InvalidUrl};
    QUrl base;
    base.setScheme(scheme);
    base.setHost(url.host());
    base.setPort(url.port());
    base.setPath(QStringLiteral("/"));
    return {base, 0};
}

QString fileAddress(const QUrl& server, const QString& remoteName)
{
    return server.toString(QUrl::FullyEncoded) +
           QString::fromLatin1(QUrl::toPercentEncoding(remoteName));
}

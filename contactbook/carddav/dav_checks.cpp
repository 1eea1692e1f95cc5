#include "contactbook/carddav/dav_checks.h"

#include <QStringList>

namespace {

// The default port of the scheme when none is written, so that :443 and nothing compare
// equal for https.
int effectivePort(const QUrl& url)
{
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

} // namespace

bool sameServer(const QUrl& a, const QUrl& b)
{
    return a.scheme() == b.scheme() && a.host() == b.host() && effectivePort(a) == effectivePort(b);
}

std::optional<QString> pathInside(const QUrl& collection, const QString& href)
{
    const QUrl reference(href, QUrl::StrictMode);
    if (!reference.isValid() || href.isEmpty())
        return std::nullopt;
    const QUrl target = collection.resolved(reference);
    if (!sameServer(target, collection) || !target.userInfo().isEmpty())
        return std::nullopt;
    // A server decodes the path before it walks it: "%2e%2e" and "%2f" move as "../" would.
    const QString decoded = target.path(QUrl::FullyDecoded);
    for (const QString& segment : decoded.split(u'/'))
        if (segment == QLatin1String(".") || segment == QLatin1String(".."))
            return std::nullopt;
    const QString path = target.path(QUrl::FullyEncoded);
    QString base = collection.path(QUrl::FullyEncoded);
    if (!base.endsWith(u'/'))
        base += u'/';
    if (path.size() <= base.size() || !path.startsWith(base) ||
        decoded.count(u'/') != path.count(u'/') || decoded.contains(u'\\'))
        return std::nullopt;
    return path;
}

bool isEntityTag(const QString& etag)
{
    const qsizetype start = etag.startsWith(QLatin1String("W/")) ? 2 : 0;
    if (etag.size() < start + 2 || etag[start] != u'"' || !etag.endsWith(u'"'))
        return false;
    for (qsizetype i = start + 1; i < etag.size() - 1; ++i) {
        const char16_t c = etag[i].unicode();
        // Visible ASCII but the quote, and any character beyond ASCII (obs-text).
        if (c == u'"' || c <= 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0))
            return false;
    }
    return true;
}

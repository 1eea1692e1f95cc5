#pragma once
// What the sync takes from a server before it puts it into a request of its own: an href
// only inside the linked address book, an ETag only as HTTP allows one in a header.

#include <optional>
#include <QString>
#include <QUrl>

// Whether `a` and `b` are on the same server: scheme, host and port (a default one as
// written or not).
bool sameServer(const QUrl& a, const QUrl& b);

// The path (encoded) of `href` resolved against `collection`, when it names something
// below it on the same scheme, host and port; nullopt for anything else, also for paths
// that dot segments (plain or encoded) or an encoded slash would take elsewhere.
std::optional<QString> pathInside(const QUrl& collection, const QString& href);

// Whether `etag` is an entity-tag: an optional W/ and a quoted string of visible
// characters (RFC 9110), so that it can go into If-Match as it is.
bool isEntityTag(const QString& etag);

/*
 * Keeps the link between a database and its CardDAV address book in a single table row, and turns
 * what a user typed as a server into a URL that may or may not be used. The reader and writer
 * share one fixed row, so a database has at most one link. The address check gives its verdict as
 * a message, where an empty string means the server is acceptable.
 */
#include "contactbook/carddav/carddav_link.h"

#include <QHostAddress>

std::optional<CardDavLink> readCardDavLink(ContactStore& store)
{
    // Columns are fetched by position below, so the order of this list and the indexes must change
    // together.
    SqliteStatement read(store.connection(),
                         "SELECT server, user, plain_http, interval_minutes, address_book, "
                         "sync_token FROM carddav_link WHERE id = 1");
    if (!read.step())
        return std::nullopt;
    return CardDavLink{QUrl(read.text(0)),   read.text(1), read.integer(2) != 0,
                       int(read.integer(3)), read.text(4), read.text(5)};
}

void writeCardDavLink(ContactStore& store, const CardDavLink& link)
{
    // The fixed id makes a second write update the first row instead of adding another; all
    // columns are overwritten, so pass a complete link.
    SqliteStatement write(
        store.connection(),
        "INSERT INTO carddav_link (id, server, user, plain_http, interval_minutes, address_book, "
        "sync_token) VALUES (1, ?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (id) DO UPDATE SET "
        "server = excluded.server, user = excluded.user, plain_http = excluded.plain_http, "
        "interval_minutes = excluded.interval_minutes, address_book = excluded.address_book, "
        "sync_token = excluded.sync_token");
    write.bind(1, link.server.toString(QUrl::FullyEncoded))
        .bind(2, link.user)
        .bind(3, qint64(link.plainHttp))
        .bind(4, qint64(link.intervalMinutes))
        .bind(5, link.addressBook)
        .bind(6, link.syncToken)
        .run();
}

QUrl cardDavServerUrl(const QString& text)
{
    // Text without "://" gets https here because QUrl::fromUserInput would otherwise assume http.
    const QString trimmed = text.trimmed();
    return QUrl::fromUserInput(
        trimmed.contains(QLatin1String("://")) ? trimmed : QStringLiteral("https://") + trimmed);
}

QString cardDavServerProblem(const QUrl& server, bool plainHttp)
{
    if (!server.isValid() || server.host().isEmpty())
        return QStringLiteral("\"%1\" is no server address.").arg(server.toDisplayString());
    // Checked before the scheme, so it holds for https addresses too.
    if (!server.userInfo().isEmpty())
        return QStringLiteral("The server address must not hold a user name or password; "
                              "enter them in their own boxes.");
    if (server.scheme() == QLatin1String("https"))
        return {};
    if (server.scheme() != QLatin1String("http"))
        return QStringLiteral("A CardDAV server is reached by https, not %1.").arg(server.scheme());
    if (plainHttp || QHostAddress(server.host()) == QHostAddress(QHostAddress::LocalHost))
        return {};
    return QStringLiteral("%1 is plain http: the password would cross the network unprotected. "
                          "Use https, or tick \"Allow plain http\" for a server you trust.")
        .arg(server.host());
}

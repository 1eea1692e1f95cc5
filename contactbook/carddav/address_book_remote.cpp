#include "contactbook/carddav/address_book_remote.h"

#include "contactbook/carddav/dav_checks.h"

#include <QCryptographicHash>

namespace {

const QByteArray principalQuery =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<d:propfind xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:carddav\"><d:prop>"
    "<d:resourcetype/><d:current-user-principal/><c:addressbook-home-set/>"
    "</d:prop></d:propfind>";
const QByteArray collectionQuery =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<d:propfind xmlns:d=\"DAV:\"><d:prop><d:resourcetype/><d:sync-token/><d:getetag/>"
    "</d:prop></d:propfind>";
const QByteArray makeAddressBook =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<d:mkcol xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:carddav\"><d:set><d:prop>"
    "<d:resourcetype><d:collection/><c:addressbook/></d:resourcetype>"
    "<d:displayname>Contacts</d:displayname></d:prop></d:set></d:mkcol>";

QByteArray syncCollection(const QString& token)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<d:sync-collection xmlns:d=\"DAV:\"><d:sync-token>" +
           token.toHtmlEscaped().toUtf8() +
           "</d:sync-token><d:sync-level>1</d:sync-level><d:prop><d:getetag/></d:prop>"
           "</d:sync-collection>";
}

QByteArray multiget(const QList<QString>& hrefs)
{
    QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                      "<c:addressbook-multiget xmlns:d=\"DAV:\" "
                      "xmlns:c=\"urn:ietf:params:xml:ns:carddav\">"
                      "<d:prop><d:getetag/><c:address-data/></d:prop>";
    for (const QString& href : hrefs)
        body += "<d:href>" + href.toHtmlEscaped().toUtf8() + "</d:href>";
    return body + "</c:addressbook-multiget>";
}

QString statusWords(int status)
{
    switch (status) {
    case 401:
        return QStringLiteral("the server refused the user name or password (HTTP 401); check "
                              "them and try again");
    case 403:
        return QStringLiteral("the server does not allow it (HTTP 403)");
    case 404:
        return QStringLiteral("the server has no such address (HTTP 404)");
    default:
        return QStringLiteral("the server answered HTTP %1").arg(status);
    }
}

// Every refusal but a wrong password, which a full listing would only meet again.
const QList<int>& refusalsOfAToken()
{
    static const QList<int> statuses = [] {
        QList<int> all;
        for (int status = 300; status < 600; ++status)
            if (status != 401)
                all.append(status);
        return all;
    }();
    return statuses;
}

// The ETag header of an answer, when it is one the next request can send back; else none
// (the next sync reads the card's ETag again).
QString headerEtag(const DavReply& reply)
{
    const QString etag = QString::fromUtf8(reply.etag);
    return isEntityTag(etag) ? etag : QString();
}

DavMultistatus readMultistatus(const DavReply& reply, const QString& what)
{
    DavMultistatus answer = parseMultistatus(reply.body);
    if (!answer.error.isEmpty())
        throw SyncFailure{what + QStringLiteral(" failed: ") + answer.error};
    return answer;
}

} // namespace

AddressBookRemote::AddressBookRemote(DavTransport& transport) : m_transport(transport) {}

DavReply AddressBookRemote::request(const QByteArray& method, const QUrl& url,
                                    const QByteArray& body, const DavHeaders& headers,
                                    const QList<int>& accepted, const QString& what)
{
    const DavReply reply = m_transport.send(method, url, body, headers);
    if (reply.cancelled)
        throw SyncFailure{.message = QStringLiteral("The sync was cancelled."), .cancelled = true};
    if (reply.refused)
        throw SyncFailure{QStringLiteral("%1 failed: %2.").arg(what, reply.failure)};
    if (reply.status == 0)
        throw SyncFailure{.message = QStringLiteral("%1 failed: the server cannot be reached (%2).")
                                         .arg(what, reply.failure),
                          .cancelled = false,
                          .unanswered = true};
    if (!accepted.contains(reply.status) && reply.status / 100 != 2)
        throw SyncFailure{QStringLiteral("%1 failed: %2.").arg(what, statusWords(reply.status))};
    return reply;
}

QUrl AddressBookRemote::resolved(const QString& href) const
{
    if (!pathInside(m_addressBook, href))
        throw SyncFailure{QStringLiteral("The card %1 is not in the address book %2; the sync "
                                         "sends nothing there.")
                              .arg(href, m_addressBook.toDisplayString())};
    return m_addressBook.resolved(QUrl(href));
}

std::optional<QString> AddressBookRemote::cardHref(const DavResource& resource)
{
    const auto withoutSlash = [](const QUrl& url) {
        QString path = url.path(QUrl::FullyEncoded);
        while (path.endsWith(u'/'))
            path.chop(1);
        return path;
    };
    const QUrl target = m_addressBook.resolved(QUrl(resource.href));
    if (target.host() == m_addressBook.host() &&
        withoutSlash(target) == withoutSlash(m_addressBook))
        return std::nullopt; // the address book itself
    const std::optional<QString> path = pathInside(m_addressBook, resource.href);
    QString problem;
    if (!path)
        problem = QStringLiteral("The server named %1, which is not in the address book; it "
                                 "was left alone.")
                      .arg(resource.href);
    else if (!resource.etag.isEmpty() && !isEntityTag(resource.etag))
        problem = QStringLiteral("The server gave the card %1 an ETag that is none; the card "
                                 "was left as it is.")
                      .arg(*path);
    if (problem.isEmpty())
        return path;
    if (!m_ignored.contains(problem))
        m_ignored.append(problem);
    return std::nullopt;
}

QString AddressBookRemote::newHref(const QString& uid) const
{
    const QString named = QString::fromUtf8(QUrl::toPercentEncoding(uid)) + QStringLiteral(".vcf");
    if (const std::optional<QString> path = pathInside(m_addressBook, named))
        return *path;
    // A UID with a slash or dots would name a place elsewhere: its hash names the card.
    const QByteArray hash = QCryptographicHash::hash(uid.toUtf8(), QCryptographicHash::Sha1);
    return resolved(QString::fromLatin1(hash.toHex()) + QStringLiteral(".vcf"))
        .path(QUrl::FullyEncoded);
}

QUrl AddressBookRemote::discover(const QUrl& server)
{
    const QString what = QStringLiteral("Finding the address book");
    // The server names the places the discovery goes next: only on the server itself, so
    // that the password goes nowhere else.
    const auto onServer = [&](const QUrl& url) {
        if (!sameServer(url, server))
            throw SyncFailure{QStringLiteral("%1 failed: the server named %2, which is not on "
                                             "%3; the sync goes to no other server.")
                                  .arg(what, url.toDisplayString(), server.toDisplayString())};
        return url;
    };
    const DavHeaders depth0{{"Depth", "0"}};
    QUrl start = server;
    if (server.path().isEmpty() || server.path() == QLatin1String("/"))
        start = server.resolved(QUrl(QStringLiteral("/.well-known/carddav")));
    DavReply reply = request("PROPFIND", start, principalQuery, depth0, {}, what);
    DavMultistatus answer = readMultistatus(reply, what);
    if (!answer.resources.isEmpty() && answer.resources.first().addressBook)
        return onServer(reply.url.resolved(QUrl(answer.resources.first().href)));
    QString principal = answer.resources.isEmpty() ? QString() : answer.resources.first().principal;
    QString homeSet = answer.resources.isEmpty() ? QString() : answer.resources.first().homeSet;
    const QUrl base = reply.url;
    if (homeSet.isEmpty()) {
        if (principal.isEmpty())
            throw SyncFailure{what + QStringLiteral(" failed: the server names no principal for "
                                                    "this user; is it a CardDAV server?")};
        reply = request("PROPFIND", onServer(base.resolved(QUrl(principal))), principalQuery,
                        depth0, {}, what);
        answer = readMultistatus(reply, what);
        homeSet = answer.resources.isEmpty() ? QString() : answer.resources.first().homeSet;
        if (homeSet.isEmpty())
            throw SyncFailure{what + QStringLiteral(" failed: the server names no address book "
                                                    "home for this user.")};
    }
    const QUrl home = onServer(reply.url.resolved(QUrl(homeSet)));
    reply = request("PROPFIND", home, collectionQuery, {{"Depth", "1"}}, {}, what);
    answer = readMultistatus(reply, what);
    for (const DavResource& resource : answer.resources)
        if (resource.addressBook)
            return onServer(home.resolved(QUrl(resource.href)));
    // A new account has a home but no address book yet.
    const QUrl made = home.resolved(QUrl(QStringLiteral("contacts/")));
    request("MKCOL", made, makeAddressBook, {}, {}, QStringLiteral("Making an address book"));
    return made;
}

RemoteChanges AddressBookRemote::changes(const QString& syncToken)
{
    if (syncToken.isEmpty())
        return fullListing();
    const QString what = QStringLiteral("Reading the changes on the server");
    const DavReply reply = request("REPORT", m_addressBook, syncCollection(syncToken),
                                   {{"Depth", "0"}}, refusalsOfAToken(), what);
    if (reply.status / 100 != 2)
        // A token the server no longer knows: 403 valid-sync-token by the standard, 409 or
        // 500 from some servers. The whole address book tells what changed; only when it
        // too is refused does the sync fail (and keeps its token for the next one).
        return fullListing();
    const DavMultistatus answer = readMultistatus(reply, what);
    RemoteChanges changes;
    changes.syncToken = answer.syncToken;
    for (const DavResource& resource : answer.resources) {
        const std::optional<QString> href = cardHref(resource);
        if (!href)
            continue;
        if (resource.status == 404)
            changes.deleted.insert(*href);
        else if (!resource.collection)
            changes.present.insert(*href, resource.etag);
    }
    return changes;
}

RemoteChanges AddressBookRemote::fullListing()
{
    const QString what = QStringLiteral("Listing the address book");
    // The token first: a change made while the listing is read shows again next time.
    DavReply reply =
        request("PROPFIND", m_addressBook, collectionQuery, {{"Depth", "0"}}, {}, what);
    DavMultistatus answer = readMultistatus(reply, what);
    RemoteChanges changes;
    changes.full = true;
    if (!answer.resources.isEmpty())
        changes.syncToken = answer.resources.first().syncToken;
    reply = request("PROPFIND", m_addressBook, collectionQuery, {{"Depth", "1"}}, {}, what);
    answer = readMultistatus(reply, what);
    for (const DavResource& resource : answer.resources) {
        if (resource.collection || resource.status / 100 != 2)
            continue;
        if (const std::optional<QString> href = cardHref(resource))
            changes.present.insert(*href, resource.etag);
    }
    return changes;
}

QHash<QString, RemoteCard> AddressBookRemote::fetch(const QList<QString>& hrefs)
{
    QHash<QString, RemoteCard> cards;
    constexpr qsizetype batch = 100;
    for (qsizetype start = 0; start < hrefs.size(); start += batch) {
        const QString what = QStringLiteral("Fetching cards from the server");
        const DavReply reply = request("REPORT", m_addressBook, multiget(hrefs.mid(start, batch)),
                                       {{"Depth", "1"}}, {}, what);
        for (const DavResource& resource : readMultistatus(reply, what).resources)
            if (resource.status / 100 == 2)
                if (const std::optional<QString> href = cardHref(resource))
                    cards.insert(*href, {resource.etag, resource.card});
    }
    return cards;
}

std::optional<RemoteCard> AddressBookRemote::get(const QString& href)
{
    const DavReply reply =
        request("GET", resolved(href), {}, {}, {404}, QStringLiteral("Fetching a card"));
    if (reply.status == 404)
        return std::nullopt;
    return RemoteCard{headerEtag(reply), reply.body};
}

int AddressBookRemote::put(const QString& href, const QByteArray& card, const QString& etag,
                           QString& newEtag)
{
    DavHeaders headers{{"Content-Type", "text/vcard; charset=utf-8"}};
    headers.append(etag.isEmpty() ? qMakePair(QByteArray("If-None-Match"), QByteArray("*"))
                                  : qMakePair(QByteArray("If-Match"), etag.toUtf8()));
    const DavReply reply = request("PUT", resolved(href), card, headers, {404, 412},
                                   QStringLiteral("Writing a card to the server"));
    newEtag = headerEtag(reply);
    return reply.status;
}

int AddressBookRemote::remove(const QString& href, const QString& etag)
{
    DavHeaders headers;
    if (!etag.isEmpty())
        headers.append({"If-Match", etag.toUtf8()});
    return request("DELETE", resolved(href), {}, headers, {404, 412},
                   QStringLiteral("Deleting a card on the server"))
        .status;
}

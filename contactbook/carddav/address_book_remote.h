#pragma once
// The server's side of a sync: discovery of the user's address book, its changes since a
// sync token (or all of it), fetching, writing and deleting cards. Every answer the sync
// cannot go on from raises SyncFailure with the reason in words.

#include "contactbook/carddav/dav_multistatus.h"
#include "contactbook/carddav/dav_transport.h"

#include <optional>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

struct SyncFailure {
    QString message;
    bool cancelled = false; // the user ended the sync
    // No answer came: the request may have reached the server all the same.
    bool unanswered = false;
};

struct RemoteCard {
    QString etag;
    QByteArray card;
};

struct RemoteChanges {
    bool full = false;               // a whole listing: what is not in `present` is gone
    QHash<QString, QString> present; // href -> ETag of cards new or changed (all when full)
    QSet<QString> deleted;           // hrefs reported gone (incremental only)
    QString syncToken;
};

class AddressBookRemote {
public:
    explicit AddressBookRemote(DavTransport& transport);

    // Finds the user's address book from a server address (/.well-known/carddav,
    // current-user-principal, addressbook-home-set) and makes one when there is none.
    QUrl discover(const QUrl& server);
    void setAddressBook(const QUrl& addressBook) { m_addressBook = addressBook; }

    // The changes since `syncToken`; a full listing when it is empty or the server refuses
    // it (403 valid-sync-token, or any other refusal but a wrong password).
    RemoteChanges changes(const QString& syncToken);
    QHash<QString, RemoteCard> fetch(const QList<QString>& hrefs);
    std::optional<RemoteCard> get(const QString& href);
    // PUT with If-Match `etag`, or If-None-Match: * when it is empty. Answers the status
    // (2xx, 404 or 412) and sets `newEtag` when the server named it.
    int put(const QString& href, const QByteArray& card, const QString& etag, QString& newEtag);
    // DELETE with If-Match; answers 2xx, 404 or 412.
    int remove(const QString& href, const QString& etag);

    // The href of a new card with this UID.
    QString newHref(const QString& uid) const;
    // What the server named that the sync left alone (an href outside the address book,
    // an ETag that is none), one line each for the user.
    const QStringList& ignored() const { return m_ignored; }

private:
    DavReply request(const QByteArray& method, const QUrl& url, const QByteArray& body,
                     const DavHeaders& headers, const QList<int>& accepted, const QString& what);
    RemoteChanges fullListing();
    // A card's href in the one form the sync keeps (its encoded path); nullopt for the
    // address book itself and for what the sync must not take, which goes to ignored().
    std::optional<QString> cardHref(const DavResource& resource);
    // Where a request for `href` goes; raises SyncFailure for one outside the address book.
    QUrl resolved(const QString& href) const;

    DavTransport& m_transport;
    QUrl m_addressBook;
    QStringList m_ignored;
};

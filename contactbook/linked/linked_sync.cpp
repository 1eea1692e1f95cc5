#include "contactbook/linked/linked_sync.h"

#include "contactbook/carddav/sync_state.h"
#include "contactbook/linked/secret_store.h"
#include "contactbook/store/book_error.h"

namespace {

QString secretKey(const CardDavLink& link)
{
    return cardDavSecretKey(link.server.toString(QUrl::FullyEncoded), link.user);
}

SyncReport failed(const QString& why)
{
    SyncReport report;
    report.error = why;
    return report;
}

} // namespace

LinkOutcome linkDatabase(ContactStore& store, const CardDavLink& link, const QString& password,
                         bool fileAgreed, QString& problem)
{
    problem = cardDavServerProblem(link.server, link.plainHttp);
    if (problem.isEmpty() && link.user.isEmpty())
        problem = QStringLiteral("The link needs a user name.");
    if (!problem.isEmpty())
        return LinkOutcome::Refused;
    try {
        const std::optional<CardDavLink> earlier = readCardDavLink(store);
        const bool sameBook =
            earlier && earlier->server == link.server && earlier->user == link.user;
        // The same account keeps its password unless a new one is given.
        if (!sameBook || !password.isEmpty()) {
            if (password.isEmpty()) {
                problem = QStringLiteral("Enter the password of %1.").arg(link.user);
                return LinkOutcome::Refused;
            }
            const SecretAnswer kept = keepCardDavPassword(secretKey(link), password, fileAgreed);
            if (kept.noStore && !fileAgreed)
                return LinkOutcome::NeedsFileAgreement;
            if (!kept.ok) {
                problem = kept.error;
                return LinkOutcome::Refused;
            }
        }
        CardDavLink fresh = link;
        fresh.addressBook = sameBook ? earlier->addressBook : QString();
        fresh.syncToken = sameBook ? earlier->syncToken : QString();
        inTransaction(store.connection(), [&] {
            // Cards of another address book are no longer this database's.
            if (!sameBook)
                for (const SyncedCard& card : readSyncedCards(store))
                    removeSyncedCard(store, card.contactId);
            writeCardDavLink(store, fresh);
        });
    } catch (const BookError& error) {
        problem = error.message();
        return LinkOutcome::Refused;
    }
    return LinkOutcome::Linked;
}

SyncReport syncLinkedDatabase(ContactStore& store, const QString& editor,
                              const std::function<void(DavTransport*)>& watch)
{
    std::optional<CardDavLink> link;
    try {
        link = readCardDavLink(store);
    } catch (const BookError& error) {
        return failed(error.message());
    }
    if (!link)
        return failed(QStringLiteral("This database is not linked to a CardDAV address book."));
    const QString problem = cardDavServerProblem(link->server, link->plainHttp);
    if (!problem.isEmpty())
        return failed(problem);
    const SecretAnswer password = readCardDavPassword(secretKey(*link));
    if (!password.ok)
        return failed(QStringLiteral("The password of %1 on %2 cannot be read: %3%4")
                          .arg(link->user, link->server.toDisplayString(), password.error,
                               password.missing
                                   ? QStringLiteral(" Link the database again to enter it.")
                                   : QString()));
    DavTransport transport(link->user, password.secret);
    if (watch)
        watch(&transport);
    const SyncReport report = CardDavSync(store, transport, editor).run();
    if (watch)
        watch(nullptr);
    return report;
}

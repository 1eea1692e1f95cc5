/*
 * Runs one sync between the contact database and its linked CardDAV address book. run() reads the
 * link, pull() compares the server's changes with the contacts here, pushLocal() handles contacts
 * without a card on the server, and apply() writes the outcome to the database. For each contact
 * decideSync() picks an action and carryOut() performs it: writes to the server go out at once,
 * while changes to the database are gathered in Pending. apply() stores these in one transaction
 * together with the new sync token, so a failed sync can be repeated from the old token. The one
 * thing kept after a failure is the UID of a new contact whose card may have reached the server,
 * by which the next sync finds that card again.
 */
#include "contactbook/carddav/carddav_sync.h"

#include "contactbook/carddav/sync_decision.h"
#include "contactbook/carddav/sync_state.h"
#include "contactbook/store/book_error.h"
#include "contactbook/store/field_catalogue.h"
#include "contactbook/store/field_validation.h"

#include <QSet>
#include <QUuid>

namespace {

QString newUid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The fields of a server's card that this database can hold; the others stay on the
// server only.
FieldValues storableFields(const FieldValues& fields)
{
    FieldValues result;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        // The try stands inside the loop so that one value the checks refuse costs only that
        // field, not the rest of the card.
        try {
            const FieldDefinition* field = findField(it.key());
            // A phone is checked in its parsed form, and one without a number is dropped, as an
            // empty text is for the other fields. What is stored is the text as it came.
            if (field && field->type == FieldType::Phone) {
                const std::optional<PhoneNumber> phone = bracketedPhone(it.value());
                if (!phone || phone->number.isEmpty())
                    continue;
                checkPhoneValue(it.key(), *phone);
            } else {
                if (it.value().isEmpty())
                    continue;
                checkFieldValue(it.key(), it.value());
            }
            result.insert(it.key(), it.value());
        } catch (const BookError&) {
        }
    }
    return result;
}

// The content as the sync compares it: what the database can hold.
SyncContent storable(SyncContent content)
{
    content.fields = storableFields(content.fields);
    return content;
}

// What a failed sync left in the database, for its message.
QString unchangedWords(qsizetype keptUids)
{
    if (keptUids == 0)
        return QStringLiteral("Nothing was changed in this database.");
    return QStringLiteral("Nothing was changed in this database but the UIDs of %1 new "
                          "contacts, whose cards may have reached the server: the next sync "
                          "finds them by these.")
        .arg(keptUids);
}

// Falls back on the company for a contact without a person's name; the result is empty when both
// are missing.
QString contactName(const FieldValues& fields)
{
    const QString name = fields.value(FieldId::Contact);
    return name.isEmpty() ? fields.value(FieldId::Company) : name;
}

} // namespace

// A failed sync gives only its error, since run() has cleared the counts by then. Otherwise the
// conflicts and then the skipped cards follow the totals, one line each.
QString SyncReport::summary() const
{
    if (!ok)
        return error;
    QString text = QStringLiteral("Sync finished: %1 from the server, %2 to the server, %3 "
                                  "deleted here, %4 deleted on the server.")
                       .arg(fromServer)
                       .arg(toServer)
                       .arg(deletedHere)
                       .arg(deletedOnServer);
    for (const QString& line : conflicts + skipped)
        text += u'\n' + line;
    return text;
}

// The database's side of the sync, applied at its end in one transaction.
struct CardDavSync::Pending {
    struct Change {
        // Update, Add and Remove touch the contact and its sync state; State writes only the
        // state, and DropState only deletes it.
        enum Kind { Update, Add, Remove, State, DropState } kind;
        SyncedCard card; // the state to keep; an Add's contact id is the new contact's
        SyncContent content;
        // What the contact held when the sync decided to replace or remove it.
        std::optional<SyncContent> expected = std::nullopt;
    };
    QList<Change> changes;
    QString syncToken;
    // The UIDs already taken in this database or by a card met earlier in this sync, so that two
    // contacts do not end up with one UID.
    QSet<QString> usedUids;

    void state(const SyncedCard& card) { changes.append({Change::State, card, {}}); }
};

CardDavSync::CardDavSync(ContactStore& store, DavTransport& transport, const QString& editor,
                         CardCodec codec)
    : m_store(store), m_editor(editor), m_codec(std::move(codec)), m_remote(transport)
{
}

// Reports failures in the returned SyncReport: both SyncFailure and BookError are caught here. The
// lists of the last run are cleared first, because the failure path reads m_fresh and
// m_maybeOnServer even when the sync stops before pull() has filled them.
SyncReport CardDavSync::run()
{
    m_report = {};
    m_fresh.clear();
    m_cards.clear();
    m_maybeOnServer.clear();
    try {
        std::optional<CardDavLink> link = readCardDavLink(m_store);
        if (!link)
            throw SyncFailure{
                QStringLiteral("This database is not linked to a CardDAV address book.")};
        // Discovery runs only until an address is stored. The link is saved by apply(), so a first
        // sync that fails looks for the address book again.
        if (link->addressBook.isEmpty())
            link->addressBook = m_remote.discover(link->server).toString(QUrl::FullyEncoded);
        m_remote.setAddressBook(QUrl(link->addressBook));
        Pending pending;
        pull(*link, pending);
        pushLocal(pending);
        // The token is stored only along with the changes it covers. Saved any earlier, it would
        // make the server leave out changes that a failed sync never applied.
        link->syncToken = pending.syncToken;
        apply(*link, pending);
        m_report.ok = true;
        m_report.skipped += m_remote.ignored();
    } catch (const SyncFailure& failure) {
        // The counts so far describe changes that were not saved, so the report starts afresh
        // before the error goes in.
        m_report = {};
        m_report.error = failure.message + u' ' + unchangedWords(keepUidsOnServer());
        m_report.cancelled = failure.cancelled;
    } catch (const BookError& error) {
        m_report = {};
        m_report.error = QStringLiteral("The sync could not be saved: %1 ").arg(error.message()) +
                         unchangedWords(keepUidsOnServer());
    }
    return m_report;
}

// Runs after a failure, in a transaction of its own, and keeps the UIDs of contacts whose upload
// succeeded or went unanswered. Without them the next sync would choose new UIDs and take the
// cards on the server for other contacts.
qsizetype CardDavSync::keepUidsOnServer()
{
    try {
        qsizetype kept = 0;
        inTransaction(m_store.connection(), [&] { kept = writeFreshUids(true); });
        return kept;
    } catch (const BookError&) {
        return 0; // the failure reported is the sync's own
    }
}

// Writes the UIDs chosen by giveUids() and their state rows, and returns how many. apply() writes
// the whole list; after a failure only the contacts in m_maybeOnServer are written.
qsizetype CardDavSync::writeFreshUids(bool onlyMaybeOnServer)
{
    qsizetype written = 0;
    for (const SyncedCard& card : m_fresh) {
        // A contact may have been deleted here while the sync ran; it gets no state row.
        if ((onlyMaybeOnServer && !m_maybeOnServer.contains(card.contactId)) ||
            !m_store.contains(card.contactId))
            continue;
        // A UID the contact already has is left alone.
        if (m_store.uid(card.contactId).isEmpty())
            m_store.writeUid(card.contactId, card.uid);
        writeSyncedCard(m_store, card);
        ++written;
    }
    return written;
}

// Prepares a state for each contact that has none. Its empty href marks it as not yet on the
// server, which is what pushLocal() goes by.
void CardDavSync::giveUids()
{
    // Chosen here, written with the rest of the sync at its end.
    SqliteStatement unlinked(m_store.connection(),
                             "SELECT id FROM contact WHERE id NOT IN "
                             "(SELECT contact_id FROM carddav_card) ORDER BY id");
    while (unlinked.step()) {
        const qint64 id = unlinked.integer(0);
        // The contact's own UID, which an export gives its card too.
        QString uid = m_store.uid(id);
        if (uid.isEmpty())
            uid = newUid();
        m_fresh.append({id, uid, {}, {}, {}, false, {}});
    }
}

// Must follow giveUids(), or the new contacts would be missing from the list.
QList<SyncedCard> CardDavSync::syncedCards()
{
    return readSyncedCards(m_store) + m_fresh;
}

// Fields this database cannot hold are dropped before any comparison. Otherwise such a card would
// differ from its contact in every sync.
std::optional<ParsedCard> CardDavSync::readServerCard(const QByteArray& card)
{
    std::optional<ParsedCard> parsed = m_codec.read(card);
    if (parsed)
        parsed->content = storable(parsed->content);
    return parsed;
}

SyncContent CardDavSync::inCardForm(SyncContent rows, VCardVersion version)
{
    // The form the contact takes after a trip through a card, so that it compares with a
    // server's card as equal when nothing but the form differs.
    rows.version = version;
    // The UID is only a filler the codec needs; the one read back is not used.
    std::optional<ParsedCard> card = readServerCard(m_codec.write(QStringLiteral("form"), rows));
    if (!card)
        return rows;
    // The edit date is taken from the rows, since it is what a later write puts into the card's
    // REV.
    card->content.edited = rows.edited;
    return card->content;
}

SyncContent CardDavSync::localContent(qint64 id, VCardVersion version)
{
    return inCardForm(syncContent(m_store, id), version);
}

// Returns the contact in card form and refreshes card.localDigest as it goes. Equal digests mean
// that the rows are untouched since the last sync, and the costly trip through the codec is
// skipped.
SyncContent CardDavSync::currentContent(SyncedCard& card, VCardVersion version)
{
    const SyncContent rows = syncContent(m_store, card.contactId);
    const QString digest = contentDigest(rows);
    // An empty digest means that no agreement was recorded, so it must not count as a match.
    const bool asSynced = !card.localDigest.isEmpty() && digest == card.localDigest;
    card.localDigest = digest;
    if (!asSynced)
        return inCardForm(rows, version);
    // The rows are those whose card form was `synced`: the trip through a card would
    // give the same.
    SyncContent agreed = card.synced;
    agreed.edited = rows.edited;
    return agreed;
}

// Gives a digest only when the rows, in card form, equal what was synced. If the database stored
// something different, the empty result makes the next sync compare in full.
QString CardDavSync::agreedDigest(qint64 id, const SyncContent& synced)
{
    const SyncContent rows = syncContent(m_store, id);
    return inCardForm(rows, synced.version) == synced ? contentDigest(rows) : QString();
}

// Brings in the server's side. It first treats the contacts that already have a card there, then
// the cards that no contact here is linked to. Uploads of contacts without a card are left to
// pushLocal().
void CardDavSync::pull(CardDavLink& link, Pending& pending)
{
    const RemoteChanges changes = m_remote.changes(link.syncToken);
    pending.syncToken = changes.syncToken;
    // Only once the server has answered: a sync that cannot reach it writes nothing.
    giveUids();
    m_cards = syncedCards();
    const QList<SyncedCard>& cards = m_cards;
    QHash<QString, qsizetype> byHref;
    QHash<QString, qsizetype> byUid;
    for (qsizetype i = 0; i < cards.size(); ++i) {
        if (!cards[i].href.isEmpty())
            byHref.insert(cards[i].href, i);
        byUid.insert(cards[i].uid, i);
        pending.usedUids.insert(cards[i].uid);
    }
    const QHash<QString, ServerCard> server = serverCards(changes, cards, byHref);

    // The contacts here, read on one snapshot before the server is written to.
    struct Linked {
        // Points into m_cards, which must not change while `linked` is in use.
        const SyncedCard* card;
        // A working copy that takes the new digest and ETag; `card` keeps the old values to
        // compare with.
        SyncedCard now;
        std::optional<SyncContent> here;
    };
    QList<Linked> linked;
    inReadTransaction(m_store.connection(), [&] {
        for (const SyncedCard& card : cards) {
            // Contacts without an href are left to pushLocal() or the match by UID below, and
            // conflict copies have no card on the server.
            if (card.href.isEmpty() || card.conflictCopy)
                continue;
            Linked one{&card, card, std::nullopt};
            // When the contact is gone, `here` stays empty, which tells decideSync() that it was
            // deleted in this database.
            if (m_store.contains(card.contactId))
                one.here = currentContent(one.now, card.synced.version); // goes back as it came
            linked.append(std::move(one));
        }
    });
    for (Linked& one : linked) {
        const SyncedCard& card = *one.card;
        SyncedCard& now = one.now;
        SyncSides sides;
        sides.here = std::move(one.here);
        sides.synced = card.synced;
        // A deletion shows in two ways: an incremental answer names the href, a full listing
        // simply lacks it. A card that is neither deleted nor fetched leaves the server side at
        // its default.
        if (changes.deleted.contains(card.href) ||
            (changes.full && !changes.present.contains(card.href))) {
            sides.serverSide = ServerSide::Deleted;
        } else if (const auto there = server.constFind(card.href); there != server.constEnd()) {
            sides.serverSide = ServerSide::Card;
            sides.server = there->content;
            // A later PUT or DELETE has to carry the ETag of the version just read, or the server
            // would answer 412.
            now.etag = there->etag;
        }
        const SyncAction action = decideSync(sides);
        if (action == SyncAction::Nothing && now.localDigest != card.localDigest)
            pending.state(now); // compared in full this time: its digest spares the next sync
        carryOut(action, now, sides, pending);
    }

    // Cards new to this database.
    for (auto it = server.begin(); it != server.end(); ++it) {
        if (byHref.contains(it.key()))
            continue;
        SyncSides sides;
        sides.serverSide = ServerSide::Card;
        sides.server = it->content;
        const auto sameUid = byUid.constFind(it->uid);
        if (!it->uid.isEmpty() && sameUid != byUid.constEnd() && cards[*sameUid].href.isEmpty() &&
            !cards[*sameUid].conflictCopy && m_store.contains(cards[*sameUid].contactId)) {
            // The contact's own card, written by a sync whose answer never came back: the
            // same contact, never a second one.
            SyncedCard now = cards[*sameUid];
            now.href = it.key();
            now.etag = it->etag;
            // Tells pushLocal() to pass over this contact. m_cards still shows it without an href,
            // so it would be uploaded a second time.
            m_linkedByUid.insert(now.contactId);
            sides.here = currentContent(now, it->content.version);
            carryOut(decideSync(sides), now, sides, pending);
            continue;
        }
        QString uid = it->uid;
        if (uid.isEmpty() || pending.usedUids.contains(uid))
            uid = it.key(); // a card without a UID of its own: its href is one
        pending.usedUids.insert(uid);
        // Contact id 0 marks a contact that does not exist yet; apply() fills in the real id.
        carryOut(decideSync(sides), SyncedCard{0, uid, it.key(), it->etag, {}, false, {}}, sides,
                 pending);
    }
}

// Fetches only cards that may have changed: those unknown here, those listed without an ETag, and
// those whose ETag differs. With "a1" stored, a listing of "a1" costs nothing while "a2" fetches
// the card.
QHash<QString, CardDavSync::ServerCard>
CardDavSync::serverCards(const RemoteChanges& changes, const QList<SyncedCard>& cards,
                         const QHash<QString, qsizetype>& byHref)
{
    QList<QString> wanted;
    for (auto it = changes.present.begin(); it != changes.present.end(); ++it) {
        const auto known = byHref.constFind(it.key());
        if (known == byHref.constEnd() || it.value().isEmpty() || cards[*known].etag != it.value())
            wanted.append(it.key());
    }
    QHash<QString, ServerCard> server;
    const QHash<QString, RemoteCard> fetched = m_remote.fetch(wanted);
    for (auto it = fetched.begin(); it != fetched.end(); ++it) {
        if (const std::optional<ParsedCard> parsed = readServerCard(it->card))
            server.insert(it.key(), {parsed->uid, parsed->content, it->etag});
        else
            m_report.skipped.append(
                QStringLiteral("The card %1 on the server holds no vCard; it was left as it is.")
                    .arg(it.key()));
    }
    return server;
}

// Performs one decision. Some actions only queue a change for apply(), others write to the server
// at once and queue what follows from the answer. `card` is a copy, so its `synced` can be set to
// the content now agreed on.
void CardDavSync::carryOut(SyncAction action, SyncedCard card, const SyncSides& sides,
                           Pending& pending)
{
    using Change = Pending::Change;
    switch (action) {
    case SyncAction::Nothing:
        return;
    case SyncAction::KeepAgreed:
        card.synced = sides.server; // the same content, in the server's version
        pending.state(card);
        return;
    case SyncAction::TakeServer:
        card.synced = sides.server;
        // sides.here goes along as the expected content, so that apply() notices an edit made here
        // after this decision.
        pending.changes.append({Change::Update, card, sides.server, sides.here});
        ++m_report.fromServer;
        return;
    case SyncAction::AddHere:
        card.synced = sides.server;
        pending.changes.append({Change::Add, card, sides.server});
        ++m_report.fromServer;
        return;
    case SyncAction::DeleteHere:
        pending.changes.append({Change::Remove, card, {}, sides.here});
        ++m_report.deletedHere;
        return;
    case SyncAction::Forget:
        pending.changes.append({Change::DropState, card, {}});
        return;
    case SyncAction::PutChange:
        // This action and the others that dereference sides.here need a contact that exists here.
        putChange(card, *sides.here, pending);
        return;
    case SyncAction::UploadNew:
        uploadNew(card, *sides.here, pending);
        return;
    case SyncAction::DeleteThere:
        deleteOnServer(card, pending);
        return;
    case SyncAction::KeepBoth:
        keepBoth(card, sides.server, *sides.here, pending);
        return;
    }
}

void CardDavSync::pushLocal(Pending& pending)
{
    // Works on a copy of each state, because currentContent() changes the digest in it.
    for (SyncedCard card : m_cards) {
        if (!card.href.isEmpty() || m_linkedByUid.contains(card.contactId))
            continue;
        // Contacts not yet on the server, and the conflict copies that stay here.
        SyncSides sides;
        sides.conflictCopy = card.conflictCopy;
        // For a conflict copy only its existence counts, so an empty content stands in and its
        // rows are not read. New contacts are written as vCard 3.0.
        if (m_store.contains(card.contactId))
            sides.here =
                card.conflictCopy ? SyncContent{} : currentContent(card, VCardVersion::V30);
        carryOut(decideSync(sides), card, sides, pending);
    }
}

// Replaces the card on the server on condition that it is still the version last seen. A 412 means
// that it changed since, a 404 that it is gone; both lead to a new decision instead of an
// overwrite.
void CardDavSync::putChange(const SyncedCard& card, const SyncContent& local, Pending& pending)
{
    QString etag;
    const int status = m_remote.put(card.href, m_codec.write(card.uid, local), card.etag, etag);
    if (status == 412) {
        refetchAfterConflict(card, local, pending);
        return;
    }
    if (status == 404) {
        gonePut(card, local, pending);
        return;
    }
    SyncedCard now = card;
    // The ETag may be empty when the server named none; the card is then fetched when it is next
    // listed.
    now.etag = etag;
    now.synced = local;
    pending.state(now);
    ++m_report.toServer;
}

// Creates the card under a name that must be free, with at most two tries: the name made from the
// UID, then one with a random part added. A card that still has an href is put back at that
// address.
void CardDavSync::uploadNew(const SyncedCard& card, const SyncContent& local, Pending& pending)
{
    QString href = card.href.isEmpty() ? m_remote.newHref(card.uid) : card.href;
    for (int attempt = 0; attempt < 2; ++attempt) {
        QString etag;
        int status = 0;
        try {
            status = m_remote.put(href, m_codec.write(card.uid, local), {}, etag);
        } catch (const SyncFailure& failure) {
            // The card may have arrived although no answer did, so the contact's UID has to
            // survive the failure of this sync.
            if (failure.unanswered)
                m_maybeOnServer.insert(card.contactId);
            throw;
        }
        // Remembered after a success too: a later step may still fail and discard the queued state
        // while the card stays on the server.
        if (status / 100 == 2)
            m_maybeOnServer.insert(card.contactId);
        if (status == 404)
            throw SyncFailure{QStringLiteral("Writing a card to the server failed: the address "
                                             "book is no longer there.")};
        if (status != 412) {
            SyncedCard now = card;
            now.href = href;
            now.etag = etag;
            now.synced = local;
            pending.state(now);
            ++m_report.toServer;
            return;
        }
        // A card is there already: this contact's own from a sync whose answer was lost,
        // or another one that took the name.
        if (const std::optional<RemoteCard> current = m_remote.get(href)) {
            const std::optional<ParsedCard> parsed = readServerCard(current->card);
            // The same UID shows that it is this contact's own card. It is linked and compared,
            // not uploaded again under another name.
            if (parsed && parsed->uid == card.uid) {
                SyncedCard now = card;
                now.href = href;
                now.etag = current->etag;
                settle(now, parsed->content, local, pending);
                return;
            }
        }
        // Only the name of the card changes; the UID written inside it remains the contact's own.
        href = m_remote.newHref(card.uid + u'-' + newUid());
    }
    throw SyncFailure{QStringLiteral("Writing a card to the server failed: the server refuses "
                                     "every name for it.")};
}

// Deletes the card only if it is still the version last seen. After a 412 the newer card is read
// and comes back here as a contact.
void CardDavSync::deleteOnServer(const SyncedCard& card, Pending& pending)
{
    const int status = m_remote.remove(card.href, card.etag);
    if (status == 412) {
        // Changed there since: that change outlives the deletion here.
        if (const std::optional<RemoteCard> current = m_remote.get(card.href)) {
            if (const std::optional<ParsedCard> parsed = readServerCard(current->card)) {
                SyncedCard now = card;
                now.etag = current->etag;
                now.synced = parsed->content;
                // The state still carries the deleted contact's id, by which apply() finds and
                // removes the old state row.
                pending.changes.append({Pending::Change::Add, now, parsed->content});
                ++m_report.fromServer;
                return;
            }
        }
    } else if (status != 404) {
        // A 404 means that the card was gone already, so it is not counted as deleted by this
        // sync.
        ++m_report.deletedOnServer;
    }
    pending.changes.append({Pending::Change::DropState, card, {}});
}

// Decides anew with the server's side as deleted, with the last agreed content still at hand to
// tell whether the contact was changed here.
void CardDavSync::gonePut(const SyncedCard& card, const SyncContent& local, Pending& pending)
{
    SyncSides sides{local, card.synced, ServerSide::Deleted, {}};
    carryOut(decideSync(sides), card, sides, pending);
}

void CardDavSync::refetchAfterConflict(const SyncedCard& card, const SyncContent& local,
                                       Pending& pending)
{
    const std::optional<RemoteCard> current = m_remote.get(card.href);
    const std::optional<ParsedCard> parsed = current ? readServerCard(current->card) : std::nullopt;
    // A card that is gone by now, or that holds no vCard, is handled like a 404 to the PUT.
    if (!parsed) {
        gonePut(card, local, pending);
        return;
    }
    SyncedCard now = card;
    now.etag = current->etag;
    settle(now, parsed->content, local, pending);
}

// Compares two contents without a common base. The new ETag must already be in `card`, since it is
// stored or sent with whatever is decided.
void CardDavSync::settle(SyncedCard card, const SyncContent& server, const SyncContent& local,
                         Pending& pending)
{
    // What both sides last agreed on is unknown here: the same content, or a conflict.
    SyncSides sides{local, std::nullopt, ServerSide::Card, server};
    carryOut(decideSync(sides), std::move(card), sides, pending);
}

// Resolves a conflict without losing either side: the linked contact takes the server's version,
// and the version from here becomes a new contact, "Ann" turning into "Ann (conflict copy)". The
// copy has a UID of its own and no href, and its flag keeps it out of the comparison with the
// server's cards.
void CardDavSync::keepBoth(SyncedCard card, const SyncContent& server, const SyncContent& local,
                           Pending& pending)
{
    card.synced = server;
    pending.changes.append({Pending::Change::Update, card, server, local});
    SyncContent copy = local;
    const QString name = contactName(local.fields);
    // Cut to the field's maximum length, so a long name may lose part of the added words but still
    // fits the field.
    copy.fields.insert(
        FieldId::Contact,
        (name + QStringLiteral(" (conflict copy)")).left(findField(FieldId::Contact)->maxLength));
    pending.changes.append(
        {Pending::Change::Add, SyncedCard{0, newUid(), {}, {}, copy, true, {}}, copy});
    ++m_report.fromServer;
    m_report.conflicts.append(
        QStringLiteral("\"%1\" was changed here and on the server: the server's version is kept, "
                       "and this database's as the contact \"%2\".")
            .arg(name, copy.fields.value(FieldId::Contact)));
}

// Writes the whole outcome in one transaction: UIDs, contacts, sync states and the link with its
// token. An exception on the way ends it before the link is written.
void CardDavSync::apply(const CardDavLink& link, const Pending& pending)
{
    using Change = Pending::Change;
    inTransaction(m_store.connection(), [&] {
        // The UIDs this sync gave, before the changes that build on them.
        writeFreshUids(false);
        for (const Change& change : pending.changes) {
            SyncedCard card = change.card;
            // A client of the bus may have written while the server was being answered.
            if (change.expected && (!m_store.contains(card.contactId) ||
                                    localContent(card.contactId) != *change.expected))
                throw SyncFailure{QStringLiteral("A contact changed here while the sync ran; "
                                                 "sync again to take it along.")};
            switch (change.kind) {
            case Change::Update:
                m_store.replaceRecord(card.contactId,
                                      {card.uid, change.content.fields, change.content.kept},
                                      m_editor);
                // Computed after the rows are written, since it has to describe them as the
                // database now holds them.
                card.localDigest = agreedDigest(card.contactId, card.synced);
                writeSyncedCard(m_store, card);
                break;
            case Change::Add:
                // A contact brought back takes its card's UID from the deleted one.
                if (card.contactId != 0)
                    removeSyncedCard(m_store, card.contactId);
                card.contactId =
                    m_store
                        .addRecords(m_editor,
                                    {{card.uid, change.content.fields, change.content.kept}})
                        .first();
                // A conflict copy has no counterpart on the server to agree with, so its digest
                // stays empty.
                if (!card.conflictCopy)
                    card.localDigest = agreedDigest(card.contactId, card.synced);
                writeSyncedCard(m_store, card);
                break;
            case Change::Remove:
                m_store.removeContact(card.contactId);
                removeSyncedCard(m_store, card.contactId);
                break;
            case Change::State:
                writeSyncedCard(m_store, card);
                break;
            case Change::DropState:
                removeSyncedCard(m_store, card.contactId);
                break;
            }
        }
        // Within the same transaction, so that the stored token and the contacts belong to the
        // same state of the server.
        writeCardDavLink(m_store, link);
    });
}

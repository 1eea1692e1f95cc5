#include "contactbook/vcard/vcard_transfer.h"

#include "contactbook/store/book_error.h"
#include "contactbook/store/private_files.h"
#include "contactbook/vcard/vcard_mapping.h"
#include "contactbook/vcard/vcard_reader.h"
#include "contactbook/vcard/vcard_writer.h"

#include <optional>
#include <QDir>
#include <QFile>

namespace {

// Larger files are no address book; importing one would hold the database for long.
constexpr qint64 maxFileBytes = 512LL * 1024 * 1024;
// A file is read and written in pieces of this size, so that an import needs as much
// memory for a million cards as for a hundred; small enough for its progress to move
// smoothly through a file of a few hundred cards.
constexpr qint64 pieceBytes = 16 * 1024;

KeptLine keptLine(const KeptProperty& kept)
{
    // The version must match the VERSION:4.0 that keptProperty wraps around the line. Written as
    // 3.0, a PREF parameter would turn into a type and a base64 data URI into ENCODING=b.
    return {kept.fieldId, QString::fromUtf8(vcardContentLine(kept.property, VCardVersion::V40))};
}

// A stored line read back with the codec itself; a line that no longer reads is dropped.
std::optional<KeptProperty> keptProperty(const KeptLine& line)
{
    // The parser takes whole files, so the line is given the smallest card around it.
    const VCardParseResult parsed =
        parseVCards("BEGIN:VCARD\r\nVERSION:4.0\r\n" + line.line.toUtf8() + "\r\nEND:VCARD\r\n");
    // Exactly one card with one property counts; stored text that parses to none or to several
    // yields nothing, and cardContact leaves it out.
    if (parsed.cards.size() != 1 || parsed.cards.first().properties.size() != 1)
        return std::nullopt;
    return KeptProperty{line.fieldId, parsed.cards.first().properties.first()};
}

[[noreturn]] void fileError(const QString& text, const QString& path, const QString& reason)
{
    throw BookError(BookErrorKind::FileError, text.arg(QDir::toNativeSeparators(path), reason));
}

} // namespace

ContactRecord contactRecord(const CardContact& contact)
{
    ContactRecord record{contact.uid, contact.fields, {}};
    record.kept.reserve(contact.kept.size());
    for (const KeptProperty& kept : contact.kept)
        record.kept.append(keptLine(kept));
    return record;
}

ContactRecord cardRecord(const VCardCard& card)
{
    return contactRecord(contactFromCard(card));
}

CardContact cardContact(const ContactRecord& record)
{
    CardContact contact{record.uid, record.fields, {}};
    for (const KeptLine& line : record.kept)
        if (std::optional<KeptProperty> kept = keptProperty(line))
            contact.kept.append(*kept);
    return contact;
}

QList<qint64> importCards(ContactStore& store, const QList<VCardCard>& cards,
                          const QString& creator, const TransferProgress& progress)
{
    QList<ContactRecord> records;
    records.reserve(cards.size());
    for (const VCardCard& card : cards)
        records.append(cardRecord(card));
    return store.addRecords(creator, records, progress);
}

ImportResult importVCardFile(ContactStore& store, const QString& path, const QString& creator,
                             const TransferProgress& progress)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fileError(QStringLiteral("%1 cannot be read: %2."), path, file.errorString());
    const qint64 size = file.size();
    if (size > maxFileBytes)
        fileError(QStringLiteral("%1 is too large for an address book (%2)."), path,
                  QStringLiteral("more than %1 MB").arg(maxFileBytes / (1024 * 1024)));
    VCardReader reader;
    QList<VCardCard> ready; // the cards of the pieces read so far, not yet written
    bool ended = false;
    qint64 read = 0;
    qint64 done = 0; // the bytes of the pieces whose cards are all written
    ImportResult result;
    // The cards go in as they are read, so that only a piece's worth is held at a time.
    const auto next = [&]() -> std::optional<ContactRecord> {
        while (ready.isEmpty()) {
            if (ended)
                return std::nullopt;
            done = read;
            const QByteArray piece = file.read(pieceBytes);
            if (file.error() != QFileDevice::NoError)
                fileError(QStringLiteral("%1 cannot be read: %2."), path, file.errorString());
            read += piece.size();
            ended = piece.isEmpty();
            if (ended)
                reader.finish();
            else
                reader.feed(piece);
            ready = reader.takeCards();
        }
        if (progress && result.imported % 100 == 0 && !progress(done, size))
            throw BookError(BookErrorKind::Cancelled,
                            QStringLiteral("The import was cancelled; nothing was imported."));
        return cardRecord(ready.takeFirst());
    };
    try {
        store.addRecords(creator, next, [&](qint64) { ++result.imported; });
    } catch (const BookError& error) {
        if (error.kind() != BookErrorKind::Cancelled)
            throw;
        result = {};
        result.cancelled = true;
    }
    result.errors = reader.errors();
    return result;
}

VCardCard contactCard(ContactStore& store, qint64 id)
{
    return cardFromContact(cardContact(store.record(id)));
}

bool exportVCardFile(ContactStore& store, const QList<qint64>& ids, const QString& path,
                     VCardVersion version, const TransferProgress& progress)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (progress && i % 100 == 0 && !progress(i, ids.size()))
            return false;
        bytes += writeVCard(contactCard(store, ids[i]), version);
    }
    savePrivateFile(path, bytes);
    if (progress)
        progress(ids.size(), ids.size());
    return true;
}

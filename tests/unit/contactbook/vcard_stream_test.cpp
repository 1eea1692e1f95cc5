// A file read piece by piece: the reader gives the same cards and errors wherever the
// pieces end, and an import of many pieces equals one of all cards at once, all or nothing.
#include "contactbook/vcard/vcard_reader.h"
#include "tests/support/temp_folder.h"
#include "tests/unit/contactbook/store_test_support.h"
#include "tests/unit/contactbook/vcard_test_support.h"

#include <QStringEncoder>

namespace {

// Cuts the same bytes into pieces of many sizes and checks that the reader's result equals that of
// parseVCards on the whole, then does the like for a file import against a store filled in one
// call. Here each piece is fed and the finished cards are taken at once, so they add up in file
// order. finish() must come before the last takeCards(), since only then does the reader know that
// no more input follows. The errors are read once, at the end. The import tests share a generated
// file of 3000 cards and also check that a cancelled or failed import leaves the store as it was.
VCardParseResult readInPieces(const QByteArray& bytes, qsizetype pieceSize)
{
    VCardReader reader;
    VCardParseResult result;
    for (qsizetype at = 0; at < bytes.size(); at += pieceSize) {
        reader.feed(QByteArrayView(bytes).sliced(at, std::min(pieceSize, bytes.size() - at)));
        result.cards += reader.takeCards();
    }
    reader.finish();
    result.cards += reader.takeCards();
    result.errors = reader.errors();
    return result;
}

// The sizes are asserted before the loops index both lists. A failed ASSERT leaves only this
// function, so the caller goes on to its next piece size.
void expectSameRead(const VCardParseResult& read, const VCardParseResult& whole)
{
    ASSERT_EQ(read.cards.size(), whole.cards.size());
    for (qsizetype i = 0; i < whole.cards.size(); ++i) {
        EXPECT_EQ(read.cards[i], whole.cards[i]) << "card " << i;
        EXPECT_EQ(read.cards[i].firstLine, whole.cards[i].firstLine) << "card " << i;
        EXPECT_EQ(read.cards[i].version, whole.cards[i].version) << "card " << i;
    }
    ASSERT_EQ(read.errors.size(), whole.errors.size());
    for (qsizetype i = 0; i < whole.errors.size(); ++i) {
        EXPECT_EQ(read.errors[i].line, whole.errors[i].line);
        EXPECT_EQ(read.errors[i].message, whole.errors[i].message);
    }
}

// Every fixture, and what is hardest to cut: folded lines, soft line breaks, CR LF, a card
// broken off, junk between cards, a file that ends inside a card.
QByteArray mixedFile()
{
    QByteArray bytes = "\xEF\xBB\xBF";
    for (const char* name : {"apple_30.vcf", "google_30.vcf", "outlook_21.vcf",
                             "thunderbird_40.vcf", "two_of_a_kind_40.vcf"})
        bytes += fileBytes(vcardFixture(name));
    // The fold in the FN value falls between the two bytes of one UTF-8 character, so decoding
    // each line before joining them would lose it. After that come a line without a colon, a card
    // with no END before the next BEGIN, and a card cut off by the end of the input, which shows
    // only at finish().
    bytes += "junk between cards\r\n"
             "BEGIN:VCARD\nVERSION:2.1\nNOTE;ENCODING=QUOTED-PRINTABLE:first=\n line=0D=0A=\nsec=\n"
             "ond\nFN:Qu\xc3\n \xb6ted\nEND:VCARD\n"
             "BEGIN:VCARD\r\nVERSION:3.0\r\nFN Nobody\r\nEND:VCARD\r\n"
             "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Cut\r\n\tshort\r\n"
             "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Last\r\nNOTE:ends without\r\n";
    return bytes;
}

TEST(VCardReaderInPieces, GivesTheCardsAndErrorsOfTheWholeFileWhereverThePiecesEnd)
{
    const QByteArray utf8 = mixedFile();
    QStringEncoder toUtf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    // mid(3) drops the three bytes of the UTF-8 mark, as the encoder writes its own.
    const QByteArray utf16 = toUtf16(QString::fromUtf8(utf8.mid(3)));
    for (const QByteArray& bytes : {utf8, utf16}) {
        // Parsed anew for each encoding: the character split by the fold is already damaged when
        // the text is turned into UTF-16, so the two encodings need not give equal cards.
        const VCardParseResult whole = parseVCards(bytes);
        ASSERT_GE(whole.cards.size(), 7);
        ASSERT_EQ(whole.errors.size(), 4);
        // Size 1 parts every CR from its LF and splits the byte order mark; the odd sizes also cut
        // UTF-16 units in half.
        for (qsizetype pieceSize : {1, 2, 3, 7, 64, 4096}) {
            SCOPED_TRACE(pieceSize);
            expectSameRead(readInPieces(bytes, pieceSize), whole);
        }
    }
}

TEST(VCardReaderInPieces, ALineTooLongIsRefusedAlsoWhenItSpansManyPieces)
{
    // The NOTE line is 15 bytes over the limit, counting its name and colon, and starts at byte
    // 26.
    const QByteArray bytes =
        "BEGIN:VCARD\r\nVERSION:3.0\r\nNOTE:" + QByteArray(vcardMaxLineBytes + 10, 'x') +
        "\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bob\r\nEND:VCARD\r\n";
    const VCardParseResult whole = parseVCards(bytes);
    ASSERT_EQ(whole.cards.size(), 1);
    ASSERT_EQ(whole.errors.size(), 1);
    EXPECT_EQ(whole.errors.first().line, 3);
    // With limit + 1 the first piece holds limit - 25 bytes of the long line, so it grows too long
    // only in the second piece. With limit + 33 the first piece already holds limit + 7 bytes of
    // it, too many before its end has been seen.
    for (qsizetype pieceSize :
         {qsizetype(1) << 20, vcardMaxLineBytes + 1, vcardMaxLineBytes + 33}) {
        SCOPED_TRACE(pieceSize);
        expectSameRead(readInPieces(bytes, pieceSize), whole);
    }
}

class VCardImportInPieces : public ::testing::Test {
protected:
    // The order of the members matters: the path is built from the folder and the store from the
    // path, and on destruction the store goes before the folder.
    TempFolder folder;
    QString database = folder.file(QStringLiteral("book.dbf"));
    std::unique_ptr<ContactStore> store = ContactStore::create(database);
};

// Cards of every kind of field, far more than a piece of the file: some broken, some
// repeating the UID of one before (which they refresh).
QByteArray manyCards(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i);
        // Card 699 takes the UID of card 99, card 1399 that of 799. In 3000 cards this happens
        // four times, and none of the four UIDs belongs to a broken card.
        const QByteArray uid = QByteArray::number(i % 700 == 699 ? i - 600 : i);
        // Hits 250, 750 and so on up to 2750: six broken cards in 3000, the six errors the import
        // test expects.
        if (i % 500 == 250) {
            bytes += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN Broken " + n + "\r\nEND:VCARD\r\n";
            continue;
        }
        bytes += "BEGIN:VCARD\r\nVERSION:" + QByteArray(i % 2 ? "4.0" : "3.0") + "\r\nUID:card-" +
                 uid + "\r\nFN:Person " + n + "\r\nN:Person;" + n + ";;;\r\nORG:Firm " + n +
                 ";Sales\r\nTEL;TYPE=work:+1-221-54" + n + "\r\nTEL;TYPE=cell:+44 20 7946 " + n +
                 "\r\nEMAIL:p" + n + "@example.org\r\nADR;TYPE=work:;;" + n +
                 " Main St;Town;;12345;Land\r\n"
                 "NOTE:a note that is folded over more than one line so that it cro\r\n sses "
                 "pieces " +
                 n + "\r\nX-UNKNOWN;X-P=1:kept " + n + "\r\nEND:VCARD\r\n";
    }
    return bytes;
}

TEST_F(VCardImportInPieces, AddsWhatAnImportOfAllCardsAtOnceAdds)
{
    const QByteArray bytes = manyCards(3000);
    ASSERT_GT(bytes.size(), 50 * 16 * 1024);
    const ImportResult result =
        importVCardFile(*store, folder.write(QStringLiteral("many.vcf"), bytes), "tester");

    const VCardParseResult whole = parseVCards(bytes);
    auto atOnce = ContactStore::create(folder.file(QStringLiteral("at-once.dbf")));
    const QList<qint64> ids = importCards(*atOnce, whole.cards, "tester");
    EXPECT_EQ(result.imported, ids.size());
    EXPECT_EQ(store->contactCount(), atOnce->contactCount());
    // Compares the contents in the order of contactIds(), so contacts added in another order would
    // fail as well.
    EXPECT_EQ(storedRecords(*store), storedRecords(*atOnce));
    ASSERT_EQ(result.errors.size(), 6);
    for (qsizetype i = 0; i < result.errors.size(); ++i)
        EXPECT_EQ(result.errors[i].message, whole.errors[i].message);
}

TEST_F(VCardImportInPieces, AFailureOrACancelAfterManyPiecesAddsNothing)
{
    const QByteArray bytes = manyCards(3000);
    const QString file = folder.write(QStringLiteral("many.vcf"), bytes);
    // A contact from before the import, so that a count of 1 below shows both that nothing was
    // added and that nothing older was lost.
    store->addContact(QStringLiteral("tester"), {{FieldId::Contact, QStringLiteral("Kept")}});

    const ImportResult cancelled =
        importVCardFile(*store, file, "tester", [&](qint64 done, qint64 total) {
            EXPECT_EQ(total, bytes.size());
            // Returning false asks the import to stop. That happens only once half the bytes are
            // done, when many cards have already been read.
            return done < total / 2;
        });
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(cancelled.imported, 0);
    EXPECT_EQ(store->contactCount(), 1);

    // Closes the store before the trigger is put into its database file from outside.
    store.reset();
    // The file holds 2990 different UIDs in cards that are not broken, so the count passes 2500
    // well before the end and the insert fails midway. ABORT undoes only the failing statement in
    // SQLite; the contacts added earlier go only if the import rolls back its whole transaction.
    rawSql(database, "CREATE TRIGGER refuse BEFORE INSERT ON contact_property "
                     "WHEN (SELECT count(*) FROM contact) > 2500 "
                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    store = ContactStore::open(database);
    EXPECT_EQ(kindOf([&] { importVCardFile(*store, file, "tester"); }), BookErrorKind::Storage);
    EXPECT_EQ(store->contactCount(), 1);
    EXPECT_EQ(store->value(store->contactIds().first(), FieldId::Contact), "Kept");
}

} // namespace

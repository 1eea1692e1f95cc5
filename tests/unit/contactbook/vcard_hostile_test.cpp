// Hostile input: malformed cards are reported with their lines and skipped, huge lines
// and junk never crash or hang, and an import is all or nothing.
#include "contactbook/vcard/vcard_reader.h"
#include "contactbook/vcard/vcard_writer.h"
#include "tests/support/temp_folder.h"
#include "tests/unit/contactbook/store_test_support.h"
#include "tests/unit/contactbook/vcard_test_support.h"

#include <QRandomGenerator>

namespace {

QByteArray goodCard(const QByteArray& name)
{
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + name + "\r\nN:;" + name + ";;;\r\nEND:VCARD\r\n";
}

TEST(VCardHostile, AMalformedCardIsReportedWithItsLineAndTheRestIsRead)
{
    const struct {
        const char* name;
        QByteArray bad; // the middle card, from line 6
        int line;
        const char* says;
    } cases[] = {
        {"no colon", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN Nobody\r\nEND:VCARD\r\n", 8, "no \":\""},
        {"bad name", "BEGIN:VCARD\r\nVERSION:3.0\r\nF N:x\r\nEND:VCARD\r\n", 8, "no property name"},
        {"bad group", "BEGIN:VCARD\r\nVERSION:3.0\r\nit em.TEL:1\r\nEND:VCARD\r\n", 8, "group"},
        {"unknown version", "BEGIN:VCARD\r\nVERSION:9.9\r\nFN:x\r\nEND:VCARD\r\n", 6, "9.9"},
        {"unknown charset", "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;CHARSET=x-nothing:a\r\nEND:VCARD\r\n",
         8, "x-nothing"},
        {"no end", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:x\r\n", 9, "END:VCARD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VCardParseResult result = parseVCards(goodCard("Ann") + c.bad + goodCard("Bob"));
        ASSERT_EQ(result.errors.size(), 1);
        EXPECT_EQ(result.errors.first().line, c.line);
        EXPECT_TRUE(result.errors.first().message.contains(QString::fromUtf8(c.says)))
            << qPrintable(result.errors.first().message);
        QStringList names;
        for (const VCardCard& read : result.cards)
            names.append(read.find(QStringLiteral("FN"))->text());
        EXPECT_EQ(names, (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")}));
    }
}

TEST(VCardHostile, JunkAndHugeLinesNeverCrash)
{
    QByteArray junk(256 * 1024, Qt::Uninitialized);
    QRandomGenerator random(17);
    for (char& c : junk)
        c = char(random.bounded(256));
    const VCardParseResult noise = parseVCards(junk);
    EXPECT_TRUE(noise.cards.isEmpty());
    EXPECT_FALSE(noise.errors.isEmpty());

    // A card in the middle of junk is still found.
    const VCardParseResult mixed = parseVCards(junk + "\r\n" + goodCard("Ann") + junk);
    EXPECT_EQ(mixed.cards.size(), 1);

    // A 1 MB line: a note that no field takes is kept whole; a line without a colon is an
    // error; a line longer than any card needs skips its card.
    const QByteArray megabyte(1024 * 1024, 'x');
    const VCardParseResult note = parseVCards(
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\nNOTE:" + megabyte + "\r\nEND:VCARD\r\n");
    ASSERT_EQ(note.cards.size(), 1);
    EXPECT_EQ(note.cards.first().find(QStringLiteral("NOTE"))->value.size(), megabyte.size());
    EXPECT_EQ(parseVCards("BEGIN:VCARD\r\nVERSION:3.0\r\n" + megabyte + "\r\nEND:VCARD\r\n")
                  .errors.size(),
              1);
    const QByteArray tooLong(vcardMaxLineBytes + 10, 'y');
    const VCardParseResult huge = parseVCards("BEGIN:VCARD\r\nVERSION:3.0\r\nNOTE:" + tooLong +
                                              "\r\nEND:VCARD\r\n" + goodCard("Bob"));
    EXPECT_EQ(huge.cards.size(), 1);
    ASSERT_EQ(huge.errors.size(), 1);
    EXPECT_EQ(huge.errors.first().line, 3);
}

TEST(VCardHostile, NoValueAddsALineToACardWrittenFromIt)
{
    const VCardParseResult read = parseVCards(
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\rEMAIL:evil@example.org\r\nX-A;LABEL=\"x\ry\":z\r\n"
        "NOTE;ENCODING=QUOTED-PRINTABLE:a=0D=0AUID:forged\r\nEND:VCARD\r\n");
    ASSERT_EQ(read.cards.size(), 1);
    for (const VCardVersion version : {VCardVersion::V30, VCardVersion::V40}) {
        const QByteArray written = writeVCard(read.cards.first(), version);
        EXPECT_EQ(written.count('\r'), written.count("\r\n"));
        EXPECT_EQ(written.count('\n'), 6) << written.constData();
        const VCardParseResult again = parseVCards(written);
        ASSERT_EQ(again.cards.size(), 1);
        EXPECT_EQ(again.cards.first().find(QStringLiteral("EMAIL")), nullptr);
        EXPECT_EQ(again.cards.first().find(QStringLiteral("UID")), nullptr);
        EXPECT_EQ(again.cards.first().find(QStringLiteral("NOTE"))->text(),
                  QStringLiteral("a\nUID:forged"));
    }
}

TEST(VCardHostile, AWrittenCardReadsBackAsTheSameCard)
{
    // Inputs the codec's fuzzing found: each read card, written in either version, reads
    // back as exactly that card, and writing it again gives the same bytes.
    const struct {
        const char* name;
        QByteArray line; // one content line of a 3.0 card, or 4.0 where it says so
    } cases[] = {
        {"quoted-printable in another parameter's value, folded after \"=\"",
         "X-A;X-NOTE=quoted-printable:" + QByteArray(46, 'y') + "=zz"},
        {"non-ASCII bytes in inline base64", "PHOTO;ENCODING=b;TYPE=JPEG:AA\xc3\xa9"
                                             "AAxx"},
        {"a text value that looks like a data URI", "X-LINK:data:text/plain;base64,QUJD"},
        {"a data URI with a media type TYPE cannot carry",
         "VERSION:4.0\r\nPHOTO:data:image/x,y;base64,QUJD"},
        {"a property named BEGIN", "BEGIN:VCARD\x05"},
        {"a control character in a value", "TEL;TYPE=work:+\x03 9 1234567"},
        {"a control character in a parameter", "X-A;X-P=\"a\x01b\":c"},
        {"a preference other than 1", "VERSION:4.0\r\nEMAIL;PREF=0:a@example.org"},
        {"a preferred inline photo", "PHOTO;ENCODING=b;TYPE=JPEG,pref:QUJD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray version = c.line.startsWith("VERSION:") ? "" : "VERSION:3.0\r\n";
        const VCardParseResult read =
            parseVCards("BEGIN:VCARD\r\n" + version + "FN:Ann\r\n" + c.line + "\r\nEND:VCARD\r\n");
        ASSERT_EQ(read.cards.size(), 1);
        ASSERT_TRUE(read.errors.isEmpty()) << qPrintable(read.errors.first().message);
        for (const VCardVersion written : {VCardVersion::V30, VCardVersion::V40}) {
            const QByteArray bytes = writeVCard(read.cards.first(), written);
            const VCardParseResult again = parseVCards(bytes);
            ASSERT_EQ(again.cards.size(), 1) << bytes.constData();
            EXPECT_TRUE(again.errors.isEmpty()) << bytes.constData();
            EXPECT_EQ(writeVCard(again.cards.first(), written), bytes);
            EXPECT_EQ(again.cards.first(), read.cards.first()) << bytes.constData();
        }
    }
}

class VCardImportTest : public ::testing::Test {
protected:
    TempFolder folder;
    QString database = folder.file(QStringLiteral("book.dbf"));
    std::unique_ptr<ContactStore> store = ContactStore::create(database);
};

TEST_F(VCardImportTest, AFiftyMegabyteFileImportsInOneGo)
{
    // A thousand cards with photos of 50 KB each.
    QByteArray photo(50 * 1024, 'A');
    QByteArray bytes;
    bytes.reserve(52 * 1024 * 1024);
    for (int i = 0; i < 1000; ++i)
        bytes += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Person " + QByteArray::number(i) +
                 "\r\nPHOTO;ENCODING=b;TYPE=JPEG:" + photo + "\r\nEND:VCARD\r\n";
    ASSERT_GT(bytes.size(), 50 * 1000 * 1000);
    const ImportResult result = importVCardFile(
        *store, folder.write(QStringLiteral("big.vcf"), bytes), QStringLiteral("tester"));
    EXPECT_TRUE(result.errors.isEmpty());
    EXPECT_EQ(result.imported, 1000);
    EXPECT_EQ(store->contactCount(), 1000);
}

TEST_F(VCardImportTest, AFailedOrCancelledImportAddsNothing)
{
    QByteArray bytes;
    for (int i = 0; i < 1000; ++i)
        bytes += goodCard("Person" + QByteArray::number(i));
    const QString file = folder.write(QStringLiteral("many.vcf"), bytes);
    store->addContact(QStringLiteral("tester"), {{FieldId::Contact, QStringLiteral("Kept")}});

    // Cancelled half-way.
    const ImportResult cancelled = importVCardFile(*store, file, QStringLiteral("tester"),
                                                   [](qint64 done, qint64) { return done < 500; });
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(store->contactCount(), 1);

    // The disk refuses a write half-way (another program's trigger stands for it).
    store.reset();
    rawSql(database, "CREATE TRIGGER refuse BEFORE INSERT ON contact_property "
                     "WHEN (SELECT count(*) FROM contact) > 600 "
                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    store = ContactStore::open(database);
    EXPECT_EQ(kindOf([&] { importVCardFile(*store, file, QStringLiteral("tester")); }),
              BookErrorKind::Storage);
    EXPECT_EQ(store->contactCount(), 1);
}

TEST_F(VCardImportTest, AnUnreadableFileSaysSo)
{
    EXPECT_EQ(kindOf([&] {
                  importVCardFile(*store, folder.file(QStringLiteral("missing.vcf")),
                                  QStringLiteral("tester"));
              }),
              BookErrorKind::FileError);
}

} // namespace

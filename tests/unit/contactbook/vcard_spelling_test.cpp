// An export writes a value the user left as it came in the card's own spelling, and a
// changed one in contactbook's.
#include "contactbook/store/field_catalogue.h"
#include "tests/support/temp_folder.h"
#include "tests/unit/contactbook/vcard_test_support.h"

namespace {

// Imports one 3.0 card into a fresh store and exports it through exported() as 3.0 and as 4.0,
// expecting its six value lines back byte for byte. Then four of the six values are changed
// through the store, and a last 3.0 export must show those four in a new form beside the two left
// alone. The numbers here are the field ids handed to setValue and setPhone.
constexpr int BirthDate = 13, Email = 21, Fax = 39;

QByteArray exported(ContactStore& store, TempFolder& folder, VCardVersion version)
{
    const QString file = folder.file(QStringLiteral("out.vcf"));
    EXPECT_TRUE(exportVCardFile(store, store.contactIds(), file, version));
    return fileBytes(file);
}

TEST(VCardSpelling, AnExportKeepsTheCardsSpellingOfEveryValueLeftAsItCame)
{
    TempFolder folder;
    auto store = ContactStore::create(folder.file(QStringLiteral("book.dbf")));
    // The values are spelled unlike a fresh export would spell them: hyphens in the work number, a
    // dashed date, a tel: URI in a 3.0 card. A value rewritten on the way out would therefore
    // show.
    const QString file =
        folder.write(QStringLiteral("in.vcf"), "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Lee Park\r\n"
                                               "TEL;TYPE=work:+1-221-5423789\r\n"
                                               "TEL;TYPE=home:+6666666\r\n"
                                               "TEL;TYPE=cell:+44 (0)7700 900123\r\n"
                                               "TEL;VALUE=uri;TYPE=fax:tel:+31-20-555-0000\r\n"
                                               "EMAIL:Lee.Park@Example.org\r\n"
                                               "BDAY:1996-04-15\r\nEND:VCARD\r\n");
    // An ASSERT, because first() below needs a contact to be there.
    ASSERT_EQ(importVCardFile(*store, file, QStringLiteral("tester")).imported, 1);
    const qint64 lee = store->contactIds().first();

    for (const VCardVersion version : {VCardVersion::V30, VCardVersion::V40}) {
        SCOPED_TRACE(version == VCardVersion::V30 ? "3.0" : "4.0");
        const QByteArray card = exported(*store, folder, version);
        // Each expected line includes its CR LF, so anything added after the value fails the match
        // too.
        for (const char* line : {"TEL;TYPE=work:+1-221-5423789\r\n", "TEL;TYPE=home:+6666666\r\n",
                                 "TEL;TYPE=cell:+44 (0)7700 900123\r\n",
                                 "TEL;VALUE=uri;TYPE=fax:tel:+31-20-555-0000\r\n",
                                 "EMAIL:Lee.Park@Example.org\r\n", "BDAY:1996-04-15\r\n"})
            EXPECT_TRUE(card.contains(line)) << line << card.constData();
    }

    // What the user changed is written afresh; the rest keeps its spelling.
    store->setPhone(lee, FieldId::Phone, {QStringLiteral("1"), QStringLiteral("221 5550000")},
                    QStringLiteral("tester"));
    // The date is given with dashes, yet 19960416 is expected below: the new spelling comes from
    // the export, not from the text passed in.
    store->setValue(lee, BirthDate, QStringLiteral("1996-04-16"), QStringLiteral("tester"));
    store->setValue(lee, Email, QStringLiteral("lee@example.org"), QStringLiteral("tester"));
    // A tel: URI's parameters stay bare.
    store->setPhone(lee, Fax, {QStringLiteral("31"), QStringLiteral("20 555 0001;ext=2")},
                    QStringLiteral("tester"));
    const QByteArray card = exported(*store, folder, VCardVersion::V30);
    // For the fax, the blanks of "20 555 0001" turn into hyphens and the line stays a tel: URI,
    // while the work number gets blanks.
    for (const char* line :
         {"TEL;TYPE=work:+1 221 5550000\r\n", "BDAY:19960416\r\n", "EMAIL:lee@example.org\r\n",
          "TEL;TYPE=home:+6666666\r\n", "TEL;VALUE=uri;TYPE=fax:tel:+31-20-555-0001;ext=2\r\n"})
        EXPECT_TRUE(card.contains(line)) << line << card.constData();
    // The old work number must be gone altogether, not exported beside the new one.
    EXPECT_FALSE(card.contains("5423789")) << card.constData();
}

} // namespace

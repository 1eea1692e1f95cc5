// Address books as other programs export them: imported, exported, imported again, with
// every field and every kept property the same, and the fields holding what the cards say.
#include "contactbook/vcard/vcard_mapping.h"
#include "contactbook/vcard/vcard_reader.h"
#include "contactbook/vcard/vcard_writer.h"
#include "tests/support/temp_folder.h"
#include "tests/unit/contactbook/vcard_test_support.h"

#include <QRegularExpression>

namespace {

// Sends whole address books through import, export and a second import, and compares the stored
// records at both ends. A table of fixtures drives the parameterised test, while the tests after
// it build their own stores: one fills fields straight from the catalogue, one splits phone
// numbers, one follows UIDs through repeated exports. Records are read through storedRecords,
// which drops the creation and edit stamps; without that, two imports could never be expected to
// compare equal.
struct FieldCheck {
    int fieldId;
    // UTF-8, decoded with QString::fromUtf8 before the comparison, since many names and addresses
    // hold letters outside ASCII.
    const char* text;
};

// Names a fixture and what its first import must yield. Only the first contact is checked field by
// field; further contacts count towards the number of records and take part in the comparison
// after the second import.
struct RoundTripCase {
    const char* fixture;
    int contacts;
    QList<FieldCheck> fields; // of the first contact
    QStringList keptPrefixes; // kept lines of the first contact, by their start
    // Must not be null: the test reads its first character to decide whether there is a UID to
    // compare.
    const char* uid;          // the card's own UID, or empty when it has none
};

// GoogleTest finds this function by argument-dependent lookup when it prints a parameter, so it
// has to stay in the namespace of RoundTripCase. Failures then name the fixture instead of dumping
// the bytes of the struct.
void PrintTo(const RoundTripCase& c, std::ostream* os)
{
    *os << c.fixture;
}

// Catalogue numbers of the fields used here without a FieldId name. They are looked up directly in
// a record's fields, so they must agree with the catalogue.
constexpr int Title = 4, Department = 6, BirthDate = 13, WebSite = 20, Email = 21, Notes = 22,
              Fax = 39, AssistantPhone = 44, FirstName = 61, LastName = 62;

// Phone fields hold the country code in brackets and then the number, as in "[+31] 6 1234 5678".
// What has no field of its own is expected among the kept lines: "N:;;Maria;Dr.;PhD" has its
// family and given parts empty, because those went into LastName and FirstName, and a second
// e-mail address stays a line of its own. The doubled backslashes in the LABEL entry are C++
// escapes: the kept line still holds the card's own "\n" and "\," unresolved.
const QList<RoundTripCase> cases{
    {"google_30.vcf",
     2,
     {{FirstName, "Zoë"},
      {LastName, "Van der Berg-Ångström"},
      {FieldId::Contact, "Zoë Van der Berg-Ångström"},
      {FieldId::Company, "Noordwind Logistiek B.V."},
      {Department, "Planning"},
      {Title, "Hoofd planning"},
      {Email, "zoe@noordwind.example"},
      {FieldId::Mobile, "[+31] 6 1234 5678"},
      {FieldId::Phone, "[+31] 304828138"},
      {AssistantPhone, "[+44] 20 7946 0018"},
      {FieldId::Address1, "Stationsplein 12"},
      {FieldId::Address2, "Gebouw B"},
      {FieldId::City, "Utrecht"},
      {FieldId::State, "UT"},
      {FieldId::Zip, "3511 ED"},
      {FieldId::Country, "Nederland"},
      {FieldId::HomeAddress1, "Lange Nieuwstraat 4"},
      {FieldId::HomeZip, "3512 PH"},
      {WebSite, "https://www.noordwind.example/team"},
      {BirthDate, "1984-02-29"},
      {Notes, "Prefers calls after 10:00, not before.\nMet at the Rotterdam fair; follow up in "
              "spring – bring the Ørsted brochure."}},
     {"N:;;Maria;Dr.;PhD", "item1.X-ABLABEL:Assistant", "item2.X-ABLABEL:_$!<HomePage>!$_",
      "EMAIL;TYPE=internet,home:zoe.private@example.net", "CATEGORIES:myContacts,Leveranciers",
      "X-GOOGLE-TALK:zoe.vdb"},
     ""},
    {"apple_30.vcf",
     1,
     {{FirstName, "Johnny"},
      {LastName, "Appleseed"},
      {FieldId::Company, "Orchard Supplies Inc."},
      {Email, "johnny@orchard.example"},
      {FieldId::Mobile, "[+1] (408) 555-0123"},
      {Fax, "[+1] 408 555 0199"},
      {FieldId::HomeAddress1, "1 Infinite Loop"},
      {FieldId::HomeCity, "Cupertino"},
      {FieldId::HomeState, "CA"},
      {FieldId::HomeCountry, "United States"}},
     {"TEL;TYPE=pager:+1 408 555 0111", "item2.X-ABADR:us",
      "X-SOCIALPROFILE;TYPE=twitter:x-apple:johnnyseed", "X-ABUID:5AD380FD",
      "PHOTO:data:image/jpeg;base64,iVBORw0KGgo"},
     ""},
    {"thunderbird_40.vcf",
     1,
     {{FirstName, "Émile"},
      {LastName, "Durand"},
      {FieldId::Company, "Durand & Fils"},
      {Title, "Directeur commercial"},
      {Email, "emile.durand@example.fr"},
      {FieldId::Phone, "[+33] 1-42-68-53-00"},
      {FieldId::Mobile, "[+33] 6 12 34 56 78"},
      {FieldId::Address1, "12 rue de la Paix"},
      {FieldId::Zip, "75002"},
      {WebSite, "https://durand.example.fr"},
      {BirthDate, "1975-07-04"},
      {Notes, "Ligne un\nLigne deux"}},
     {"N:;;;M.;", "EMAIL;TYPE=home:emile@maison.example", "ANNIVERSARY:20010915",
      "CATEGORIES:Clients,VIP", "PHOTO:data:image/png;base64,iVBORw0KGgo"},
     "6f1e9a72-3c0d-4b8e-9d2a-5e7f0c1b2a3d"},
    {"outlook_21.vcf",
     1,
     {{FirstName, "Jürgen"},
      {LastName, "Müller"},
      {FieldId::Contact, "Jürgen Müller"},
      {FieldId::Company, "Bäckerei Müller GmbH"},
      {Department, "Vertrieb"},
      {FieldId::Phone, "[+49] 89 1234567"},
      {FieldId::HomePhone, "[+49] 89 7654321"},
      {FieldId::Mobile, "[+49] 171 2345678"},
      {Fax, "[+49] 89 1234568"},
      {FieldId::Address1, "Hauptstraße 5"},
      {FieldId::Address2, "Hinterhaus"},
      {FieldId::City, "München"},
      {FieldId::State, "Bayern"},
      {Email, "juergen.mueller@baeckerei-mueller.example"},
      {WebSite, "http://www.baeckerei-mueller.example"},
      {Notes, "Liefert jeden Morgen frische Brötchen.\nRabatt: 5 € pro Bestellung; Zahlung per "
              "Rechnung"}},
     {"LABEL;TYPE=work;PREF=1:Hauptstraße 5\\nHinterhaus\\nMünchen\\, Bayern 80331\\nDeutschland",
      "X-MS-OL-DEFAULT-POSTAL-ADDRESS:2", "X-MS-IMADDRESS:jmueller@example.de"},
     ""},
};

// GoogleTest builds a new fixture object for each case, so every case works in a folder of its own
// and the fixed database names do not meet those of another case.
class VCardRoundTrip : public ::testing::TestWithParam<RoundTripCase> {
protected:
    // Creates the database, imports the file and returns the records by value. The store handle is
    // local, so it is gone before the test opens the same database again for the export.
    QList<ContactRecord> importInto(const QString& database, const QString& file)
    {
        auto store = ContactStore::create(folder.file(database));
        const ImportResult result = importVCardFile(*store, file, QStringLiteral("tester"));
        // An expectation and not an assertion: the ASSERT macros return void and do not compile in
        // a function that returns a value. Only the first error's message is shown.
        EXPECT_TRUE(result.errors.isEmpty()) << qPrintable(result.errors.value(0).message);
        return storedRecords(*store);
    }

    TempFolder folder;
};

TEST_P(VCardRoundTrip, ImportExportImportKeepsEveryFieldAndProperty)
{
    const RoundTripCase& c = GetParam();
    const QList<ContactRecord> first =
        importInto(QStringLiteral("first.dbf"), vcardFixture(c.fixture));
    // Has to be fatal, because first() on the next line needs a list that is not empty.
    ASSERT_EQ(first.size(), c.contacts);
    const ContactRecord& contact = first.first();
    // A field the import did not fill comes back from value() as an empty text and so fails
    // against the expected one.
    for (const FieldCheck& check : c.fields)
        EXPECT_EQ(contact.fields.value(check.fieldId), QString::fromUtf8(check.text))
            << "field " << check.fieldId;
    // A prefix is enough to find a line, so long values such as the PHOTO data need only their
    // beginning in the table.
    for (const QString& prefix : c.keptPrefixes)
        EXPECT_TRUE(std::any_of(contact.kept.begin(), contact.kept.end(),
                                [&](const KeptLine& k) { return k.line.startsWith(prefix); }))
            << "no kept " << qPrintable(prefix);
    if (*c.uid) {
        EXPECT_EQ(contact.uid, QLatin1String(c.uid));
    }
    // Holds for cards without a UID too: the import must have given them one.
    EXPECT_FALSE(contact.uid.isEmpty());

    // Each version starts from the first import's database and is compared with the first import,
    // not with the other version, so a loss in either shows by itself.
    for (const VCardVersion version : {VCardVersion::V30, VCardVersion::V40}) {
        const QString exported =
            folder.file(version == VCardVersion::V30 ? QStringLiteral("out30.vcf")
                                                     : QStringLiteral("out40.vcf"));
        {
            // Opened from the folder instead of handed over in memory, so the export sees what the
            // import really stored. The block ends the handle before the next import begins.
            auto store = ContactStore::open(folder.file(QStringLiteral("first.dbf")));
            ASSERT_TRUE(exportVCardFile(*store, store->contactIds(), exported, version));
        }
        // A database name for each version keeps the second pass from meeting the records of the
        // first.
        const QList<ContactRecord> again =
            importInto(version == VCardVersion::V30 ? QStringLiteral("again30.dbf")
                                                    : QStringLiteral("again40.dbf"),
                       exported);
        // Compares the lists as a whole, so the number and order of the contacts must survive as
        // well.
        EXPECT_EQ(again, first) << "after export as "
                                << (version == VCardVersion::V30 ? "3.0" : "4.0");
    }
}

// Names each case by its fixture up to the first dot. GoogleTest allows only letters, digits and
// underscores in these names and wants them unique, so a new fixture must keep to that before its
// first dot.
INSTANTIATE_TEST_SUITE_P(Exports, VCardRoundTrip, ::testing::ValuesIn(cases), [](const auto& test) {
    return QString::fromLatin1(test.param.fixture).section(u'.', 0, 0).toStdString();
});

// The contact is built from the catalogue, so a field added there is tested without a change here.
// Both contacts go through each version into a new store and are compared by fields and UID.
TEST(VCardFields, EveryFieldAUserWritesTravelsThroughBothVersions)
{
    FieldValues all;
    for (const FieldDefinition& field : fieldCatalogue()) {
        if (field.keptByContactBook)
            continue;
        QString text;
        switch (field.type) {
        case FieldType::Date:
            // The remainder plus one gives a day from 01 to 28, which exists in every month: id 13
            // gives 2024-02-14.
            text = QStringLiteral("2024-02-%1").arg(field.id % 28 + 1, 2, 10, QLatin1Char('0'));
            break;
        case FieldType::Numeric:
        case FieldType::Currency:
            // Multiplying the id gives each field its own number, so two fields swapped on the way
            // would show.
            text = QString::number(field.id * 7);
            break;
        case FieldType::Phone:
            // The id serves as country code, whether or not such a code exists: id 39 gives "[+39]
            // 555 429". The code must therefore travel as written.
            text = QStringLiteral("[+%1] 555 %2").arg(field.id).arg(field.id * 11);
            break;
        default:
            // Semicolon and comma separate values in a vCard and need escaping there; the ë tests
            // the encoding.
            text = field.label + QStringLiteral(" of Zoë; with, commas");
        }
        // Cut to the field's length, so that no field is given more text than it can hold.
        all.insert(field.id, text.left(field.maxLength));
    }
    // Replaces what the loop made for Address2, since insert overwrites the value of a key already
    // present.
    all.insert(FieldId::Address2, QStringLiteral("Floor 2"));
    TempFolder folder;
    auto store = ContactStore::create(folder.file(QStringLiteral("book.dbf")));
    store->addContact(QStringLiteral("tester"), all);
    // Empty brackets stand for a number without a country code; they must come back empty, with no
    // code supplied.
    store->addContact(QStringLiteral("tester"),
                      {{FieldId::HomePhone, QStringLiteral("[] 555 0100")}});
    const QList<ContactRecord> before = storedRecords(*store);
    for (const VCardVersion version : {VCardVersion::V30, VCardVersion::V40}) {
        // Both passes use this name, so the second export has to replace the file of the first.
        const QString file = folder.file(QStringLiteral("all.vcf"));
        ASSERT_TRUE(exportVCardFile(*store, store->contactIds(), file, version));
        auto again =
            ContactStore::create(folder.file(QStringLiteral("again%1.dbf").arg(int(version))));
        const ImportResult result = importVCardFile(*again, file, QStringLiteral("tester"));
        EXPECT_TRUE(result.errors.isEmpty());
        const QList<ContactRecord> after = storedRecords(*again);
        ASSERT_EQ(after.size(), 2);
        for (int i = 0; i < 2; ++i) {
            // Contacts are paired by position, which relies on both stores listing them in the
            // same order.
            EXPECT_EQ(after[i].fields, before[i].fields);
            EXPECT_EQ(after[i].uid, before[i].uid);
        }
        // Nothing but the writer's own FN and N are kept beyond the fields.
        for (const KeptLine& kept : after.first().kept)
            EXPECT_NE(kept.fieldId, 0) << qPrintable(kept.line);
    }
}

TEST(VCardPhones, TakeTheCountryCodeAsWrittenElseByTheDiallingPlan)
{
    const struct {
        const char* text;
        PhoneNumber phone;
    } phones[] = {
        {"+31 30 482 8138", {"31", "30 482 8138"}},
        {"+31304828138", {"31", "304828138"}},
        {"+1 (408) 555-0123", {"1", "(408) 555-0123"}},
        {"+1-555-555-0100", {"1", "555-555-0100"}},
        {"+4420 7946 0018", {"44", "20 7946 0018"}},
        {"+3725 123 4567", {"372", "5 123 4567"}},
        {"+35 555 385", {"35", "555 385"}},
        {"0031 30 482 8138", {"", "0031 30 482 8138"}},
        {"+", {"", "+"}},
        {" 555 0100 ", {"", "555 0100"}},
        // A stray line end read from a card: set apart like a blank, never part of the number.
        {"+31-\n20 555 0000", {"31", "20 555 0000"}},
    };
    for (const auto& c : phones)
        EXPECT_EQ(phoneFromCardText(QString::fromUtf8(c.text)), c.phone) << c.text;
}

TEST(VCardFields, AContactsTripThroughItsCardKeepsIt)
{
    // Cards the codec's fuzzing found: the contact read from each is the contact read
    // from the card written for it.
    const struct {
        const char* name;
        QByteArray lines;
    } found[] = {
        {"an organisation unit after empty ones", "ORG:Acme;;Sales;\r\n"},
        {"an empty organisation", "ORG:\r\n"},
        {"an empty address with a type", "ADR;TYPE=work:;;;;;;\r\n"},
        {"a name twice, the first naming neither last nor first name",
         "N:;;;Dr.;\r\nN:;;;Dr.;\r\n"},
        {"a type of nothing", "EMAIL;TYPE=:ann@example.org\r\nEMAIL;TYPE=:bo@example.org\r\n"},
        {"a country code without a number", "TEL;TYPE=home:+47\r\n"},
        {"a control character in a phone", "TEL;TYPE=work:+49\x0b 89 1234567\r\n"},
        {"a line end in a tel: URI",
         "TEL;VALUE=uri;TYPE=home:tel:+31-20-555-0000\rUID:Y:1996-04-15\r\n"},
    };
    // An export writes either version, the sync the card's own: the trip holds in both.
    for (const VCardVersion version : {VCardVersion::V30, VCardVersion::V40})
        for (const auto& c : found) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(version == VCardVersion::V40 ? "4.0" : "3.0");
            const VCardParseResult read =
                parseVCards("BEGIN:VCARD\r\nVERSION:" +
                            QByteArray(version == VCardVersion::V40 ? "4.0" : "3.0") +
                            "\r\nFN:Ann\r\nUID:u1\r\n" + c.lines + "END:VCARD\r\n");
            ASSERT_EQ(read.cards.size(), 1);
            const CardContact contact = contactFromCard(read.cards.first());
            const QByteArray written = writeVCard(cardFromContact(contact), version);
            const VCardParseResult again = parseVCards(written);
            ASSERT_EQ(again.cards.size(), 1) << written.constData();
            EXPECT_EQ(contactFromCard(again.cards.first()), contact) << written.constData();
        }
}

// One contact made in the store and one imported from a card without a UID must carry different
// UIDs, and two exports must give the same bytes. A UID made afresh at each export would fail
// here.
TEST(VCardUid, ACardWithoutOneGetsAUidThatStays)
{
    TempFolder folder;
    auto store = ContactStore::create(folder.file(QStringLiteral("book.dbf")));
    // Added before the import, so its card is expected first in the export and its UID is compared
    // with uids[0].
    const qint64 own = store->addContact(QStringLiteral("tester"),
                                         {{FieldId::Contact, QStringLiteral("Made Here")}});
    importVCardFile(*store, vcardFixture("apple_30.vcf"), QStringLiteral("tester"));
    const QString first = folder.file(QStringLiteral("1.vcf"));
    const QString second = folder.file(QStringLiteral("2.vcf"));
    exportVCardFile(*store, store->contactIds(), first);
    exportVCardFile(*store, store->contactIds(), second);
    // The line feed in front ties the match to the start of a line; without it the fixture's
    // "X-ABUID:" line would match too. The value ends at the carriage return.
    static const QRegularExpression uid(QStringLiteral("\nUID:([^\r]+)\r\n"));
    QStringList uids;
    for (auto it = uid.globalMatch(QString::fromUtf8(fileBytes(first))); it.hasNext();)
        uids.append(it.next().captured(1));
    ASSERT_EQ(uids.size(), 2);
    EXPECT_NE(uids[0], uids[1]);
    EXPECT_EQ(fileBytes(first), fileBytes(second));
    EXPECT_EQ(store->uid(own), uids[0]);

    // The same cards imported again refresh their contacts instead of doubling them.
    const ImportResult again = importVCardFile(*store, first, QStringLiteral("tester"));
    // A refreshed contact counts as imported, so this number alone could not tell refreshing from
    // doubling; the contact count after it does.
    EXPECT_EQ(again.imported, 2);
    EXPECT_EQ(store->contactCount(), 2);
}

} // namespace

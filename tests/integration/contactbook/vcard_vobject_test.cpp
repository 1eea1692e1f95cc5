// Exported files read by a vCard reader nobody here wrote (python3-vobject): every card
// parses, with the names, phones, addresses and e-mail of the contacts it came from.
#include "contactbook/store/contact_store.h"
#include "contactbook/store/field_catalogue.h"
#include "contactbook/vcard/vcard_transfer.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

namespace {

// Prints every card of the file as JSON: names, phones, addresses, e-mail.
const char* const readerScript = R"(
import json, sys, vobject
cards = []
with open(sys.argv[1], encoding="utf-8", newline="") as f:
    for card in vobject.readComponents(f.read()):
        n = card.n.value
        cards.append({
            "fn": card.fn.value,
            "family": n.family, "given": n.given,
            "tel": [t.value for t in card.contents.get("tel", [])],
            "email": [e.value for e in card.contents.get("email", [])],
            "adr": [[a.value.street, a.value.city, a.value.region, a.value.code, a.value.country]
                    for a in card.contents.get("adr", [])],
        })
print(json.dumps(cards))
)";

QJsonArray readWithVobject(const QString& file)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(readerScript), file});
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0) {
        ADD_FAILURE() << "python3-vobject could not read " << qPrintable(file) << ": "
                      << python.readAllStandardError().constData()
                      << qPrintable(python.errorString());
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

// A phone as digits, "+" kept: the reader sees "tel:+33-1-42..." where we have "+33 1-42...".
QString digits(QString text)
{
    static const QRegularExpression other(QStringLiteral("[^0-9+]"));
    return text.remove(other);
}

QStringList strings(const QJsonValue& array)
{
    QStringList list;
    for (const QJsonValue& v : array.toArray())
        list.append(v.toString());
    return list;
}

class VCardVobject : public ::testing::TestWithParam<const char*> {};

TEST_P(VCardVobject, ReadsTheSameNamesPhonesAddressesAndEmail)
{
    TempFolder folder;
    auto store = ContactStore::create(folder.file(QStringLiteral("book.dbf")));
    importVCardFile(*store,
                    QStringLiteral(CONTACTBOOK_VCARD_FIXTURES "/") + QLatin1String(GetParam()),
                    QStringLiteral("tester"));
    // And a contact made here, with the fields no card filled.
    store->addContact(QStringLiteral("tester"),
                      {{FieldId::Contact, QStringLiteral("Ana; Silva, Jr.")},
                       {61, QStringLiteral("Ana")},
                       {62, QStringLiteral("Silva")},
                       {FieldId::Phone, QStringLiteral("[+351] 21 123 4567")},
                       {FieldId::HomePhone, QStringLiteral("[] 555 0100")},
                       {21, QStringLiteral("ana@example.pt")},
                       {FieldId::Address1, QStringLiteral("Rua Augusta 100")},
                       {FieldId::Address2, QStringLiteral("3º andar")},
                       {FieldId::City, QStringLiteral("Lisboa")},
                       {FieldId::Country, QStringLiteral("Portugal")}});
    const QList<qint64> ids = store->contactIds();

    for (const VCardVersion version : {VCardVersion::V30, VCardVersion::V40}) {
        SCOPED_TRACE(version == VCardVersion::V30 ? "3.0" : "4.0");
        const QString file = folder.file(QStringLiteral("out.vcf"));
        ASSERT_TRUE(exportVCardFile(*store, ids, file, version));
        const QJsonArray cards = readWithVobject(file);
        ASSERT_EQ(cards.size(), ids.size());
        for (qsizetype i = 0; i < ids.size(); ++i) {
            const QJsonObject card = cards[i].toObject();
            const FieldValues fields = store->values(ids[i]);
            EXPECT_EQ(card[QStringLiteral("fn")].toString(), fields.value(FieldId::Contact));
            EXPECT_EQ(card[QStringLiteral("family")].toString(), fields.value(62));
            EXPECT_EQ(card[QStringLiteral("given")].toString(), fields.value(61));
            QStringList tels;
            for (const QString& tel : strings(card[QStringLiteral("tel")]))
                tels.append(digits(tel));
            const QHash<int, PhoneNumber> phones = store->phones(ids[i]);
            for (auto it = phones.cbegin(); it != phones.cend(); ++it)
                EXPECT_TRUE(tels.contains(digits(phoneDataText(it.value()))))
                    << "phone field " << it.key() << " " << qPrintable(tels.join(u' '));
            if (fields.contains(21)) {
                EXPECT_TRUE(strings(card[QStringLiteral("email")]).contains(fields.value(21)));
            }
            QList<QStringList> addresses;
            for (const QJsonValue& adr : card[QStringLiteral("adr")].toArray())
                addresses.append(strings(adr));
            const QStringList business{
                QStringList{fields.value(27), fields.value(28), fields.value(29)}
                    .join(u'\n')
                    .trimmed(),
                fields.value(30), fields.value(31), fields.value(32), fields.value(33)};
            const QStringList home{
                QStringList{fields.value(65), fields.value(66)}.join(u'\n').trimmed(),
                fields.value(67), fields.value(68), fields.value(69), fields.value(70)};
            for (const QStringList& address : {business, home})
                if (!address.join(QString()).isEmpty()) {
                    EXPECT_TRUE(addresses.contains(address)) << qPrintable(address.join(u'|'));
                }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Exports, VCardVobject,
    ::testing::Values("google_30.vcf", "apple_30.vcf", "thunderbird_40.vcf", "outlook_21.vcf"),
    [](const auto& test) {
        return QString::fromLatin1(test.param).section(u'.', 0, 0).toStdString();
    });

} // namespace

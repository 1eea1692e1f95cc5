// libFuzzer target for the vCard codec: any bytes must parse without crashing; every card
// read must write (3.0 and 4.0) as a card that reads back as exactly that one card with no
// error, writing it again gives the same bytes, and its trip through a contact (fields and
// kept properties) and back to a card in either version keeps the contact as it was.
#include "contactbook/store/field_catalogue.h"
#include "contactbook/vcard/vcard_mapping.h"
#include "contactbook/vcard/vcard_reader.h"
#include "contactbook/vcard/vcard_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <QRegularExpression>

namespace {

void require(bool condition, const char* what, const QByteArray& shown = {})
{
    if (condition)
        return;
    std::fprintf(stderr, "vcard_fuzz: %s\n%s\n", what, shown.constData());
    std::abort();
}

// A contact as text, to show what a trip changed.
QByteArray described(const CardContact& contact)
{
    QString text = QStringLiteral("uid %1\n").arg(contact.uid);
    for (auto it = contact.fields.begin(); it != contact.fields.end(); ++it)
        text += QStringLiteral("field %1: [%2]\n").arg(it.key()).arg(it.value());
    for (const KeptProperty& kept : contact.kept) {
        text += QStringLiteral("kept %1: [%2] [%3]")
                    .arg(kept.fieldId)
                    .arg(kept.property.group, kept.property.name);
        for (const VCardParameter& parameter : kept.property.parameters)
            text += QStringLiteral(" [%1=%2]").arg(parameter.name, parameter.values.join(u'|'));
        text += QStringLiteral(" [%1]\n").arg(kept.property.value);
    }
    return text.toUtf8();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const VCardParseResult parsed = parseVCards(bytes);
    for (const VCardCard& card : parsed.cards) {
        for (const VCardVersion version : {VCardVersion::V30, VCardVersion::V40}) {
            const QByteArray written = writeVCard(card, version);
            const VCardParseResult reread = parseVCards(written);
            require(reread.errors.isEmpty(), "a written card reads with an error", written);
            require(reread.cards.size() == 1, "a written card reads as another count", written);
            const QByteArray again = writeVCard(reread.cards.first(), version);
            require(again == written, "writing a card read back gives other bytes",
                    written + "then:\n" + again);
            // 4.0 holds everything the reader keeps: the card comes back as it was read.
            if (version == VCardVersion::V40)
                require(reread.cards.first() == card, "a card written as 4.0 reads back changed",
                        written);
        }

        CardContact contact = contactFromCard(card);
        if (contact.uid.isEmpty())
            contact.uid = QStringLiteral("fuzz-uid");
        const VCardCard again = cardFromContact(contact);
        // An export writes either version, the sync the card's own: the trip holds in both.
        for (const VCardVersion version : {VCardVersion::V30, VCardVersion::V40}) {
            const QByteArray written = writeVCard(again, version);
            const VCardParseResult reread = parseVCards(written);
            require(reread.errors.isEmpty() && reread.cards.size() == 1,
                    "a contact's card does not read as one card", written);
            CardContact back = contactFromCard(reread.cards.first());
            // REV is written from the contact's edit date, which a card alone does not set.
            back.kept.removeIf(
                [](const KeptProperty& kept) { return kept.property.name == u"REV"; });
            CardContact expected = contact;
            expected.kept.removeIf(
                [](const KeptProperty& kept) { return kept.property.name == u"REV"; });
            // A card always has a formatted name: for a contact without one the writer makes it
            // of the first and last name (or the company), which reads back as the contact name.
            const auto isName = [](const KeptProperty& kept) {
                return kept.property.name == u"FN";
            };
            if (!expected.fields.contains(FieldId::Contact) &&
                std::none_of(expected.kept.begin(), expected.kept.end(), isName)) {
                back.fields.remove(FieldId::Contact);
                back.kept.removeIf(isName);
            }
            // A phone's separators are spelled as the card's form has them (a tel: URI has no
            // blanks, a number's leading ones go): its digits, letters and line ends must stay.
            static const QRegularExpression separators(QStringLiteral("[^\\S\\r\\n]|[.-]"));
            for (CardContact* side : {&back, &expected})
                for (auto it = side->fields.begin(); it != side->fields.end(); ++it)
                    if (const FieldDefinition* field = findField(it.key());
                        field && field->type == FieldType::Phone)
                        it->remove(separators);
            // A phone's or a date's spelling that holds an escape is not repeated but spelled
            // anew from its field, and the field compares; every other spelling stays.
            for (qsizetype i = 0; i < expected.kept.size() && i < back.kept.size(); ++i) {
                const KeptProperty& kept = expected.kept[i];
                const FieldDefinition* field = findField(kept.fieldId);
                if (field && (field->type == FieldType::Phone || field->type == FieldType::Date) &&
                    kept.property.value.contains(u'\\') && back.kept[i].fieldId == kept.fieldId) {
                    expected.kept[i].property.value.clear();
                    back.kept[i].property.value.clear();
                }
            }
            require(back == expected, "a contact's trip through a card changes it",
                    written + "before:\n" + described(expected) + "after:\n" + described(back));
        }
    }
    return 0;
}

/*
 * Works out which texts the form's slots take from a web page's entity. pageSlotTexts has readSlot
 * read each slot that names a field; the field ids it asks for are answered by a lookup that turns
 * an id into a PageField through the caller's fieldOf, and that into text through pageValue.
 * pageFieldOf does the sorting of ids and labels into PageFields. No state is kept between calls.
 */
#include "app/page_fill.h"

#include "platform/conversions.h"
#include "platform/error_trap.h"

namespace {

// The first number of one of `kinds`, tried in their order.
QString telephoneOf(const PageEntity& entity, const QStringList& kinds)
{
    // The order of `kinds` outweighs the page's own: with "work" before "voice", a page listing
    // voice A and then work B gives B.
    for (const QString& kind : kinds)
        for (const PageTelephone& phone : entity.telephones)
            if (phone.kind == kind)
                return phone.number;
    return QString();
}

} // namespace

PageField pageFieldOf(qint32 fieldId, const QString& label, bool phone)
{
    // The id decides first; `label` and `phone` count just for ids not listed here. Paired ids are
    // a Business field and its Home counterpart, so 27 and 65 both take the page's first street
    // line.
    switch (fieldId) {
    case 25:
        return PageField::Company;
    case 26:
        return PageField::Contact;
    case 27:
    case 65:
        return PageField::Street1;
    case 28:
    case 66:
        return PageField::Street2;
    case 29:
        return PageField::Street3;
    case 30:
    case 67:
        return PageField::City;
    case 31:
    case 68:
        return PageField::State;
    case 32:
    case 69:
        return PageField::Zip;
    case 33:
    case 70:
        return PageField::Country;
    default:
        break;
    }
    const auto names = [&label](std::initializer_list<const char*> words) {
        for (const char* word : words)
            if (label.contains(QLatin1StringView(word), Qt::CaseInsensitive))
                return true;
        return false;
    };
    if (phone) {
        // The words match anywhere in the label, in any letter case, and the order of the tests
        // matters: "Home Fax" is a Fax because fax is tested before home.
        if (names({"fax"}))
            return PageField::Fax;
        if (names({"mobile", "cell"}))
            return PageField::Mobile;
        if (names({"home"}))
            return PageField::HomePhone;
        // An assistant's or a second contact's phone is no number of the listing's own.
        if (names({"asst", "assistant", "2nd"}))
            return PageField::None;
        return PageField::WorkPhone;
    }
    if (names({"e-mail", "email"}))
        return PageField::Email;
    if (names({"web site", "website"}))
        return PageField::WebSite;
    return PageField::None;
}

QString pageValue(const PageEntity& entity, PageField field)
{
    switch (field) {
    case PageField::None:
        return QString();
    case PageField::Contact:
        // A business's own name stands as its organisation; a name beside it is a person's.
        return entity.name == entity.organization ? QString() : entity.name;
    case PageField::Company:
        return entity.organization;
    case PageField::Street1:
        return entity.streetLines.value(0);
    case PageField::Street2:
        // value() gives an empty string past the end of the list, so a page with one street line
        // leaves Street2 empty.
        return entity.streetLines.value(1);
    case PageField::Street3:
        // Joins what is left so that no line is lost: lines A, B, C, D give "C, D", and two lines
        // or fewer give an empty string.
        return entity.streetLines.mid(2).join(QStringLiteral(", "));
    case PageField::City:
        return entity.locality;
    case PageField::State:
        return entity.region;
    case PageField::Zip:
        return entity.postalCode;
    case PageField::Country:
        return entity.country;
    case PageField::WorkPhone:
        // A listing's number without a kind is its main one.
        return telephoneOf(entity, {QStringLiteral("work"), QStringLiteral("voice"), QString()});
    case PageField::HomePhone:
        return telephoneOf(entity, {QStringLiteral("home")});
    case PageField::Mobile:
        return telephoneOf(entity, {QStringLiteral("cell")});
    case PageField::Fax:
        return telephoneOf(entity, {QStringLiteral("fax")});
    case PageField::Email:
        return entity.email;
    case PageField::WebSite:
        return entity.url;
    }
    return QString();
}

std::array<std::optional<QString>, SlotCount>
pageSlotTexts(ActFields& fields, const PageEntity& entity, const SlotTexts& codes, int base,
              const ReadingChoice& choice, const std::function<PageField(qint32)>& fieldOf)
{
    std::array<std::optional<QString>, SlotCount> texts;
    const FieldLookup field = [&](qint32 id) { return pageValue(entity, fieldOf(id)); };
    for (int i = 0; i < SlotCount; ++i) {
        const QString& code = codes[i];
        // Text that is no number, or a zero, names no field, so the slot's entry stays without a
        // value.
        if (!isNumeric(code) || toDouble(code) == 0.0)
            continue;
        // A slot whose reading fails (a code out of range) is left as it is.
        ignoreErrors([&] {
            const QString text = readSlot(fields, i, code, base, choice, false, field);
            // City and State composed of nothing is nothing.
            if (!text.isEmpty() && text != QStringLiteral(", "))
                texts[i] = text;
        });
    }
    // An entry without a value means the page offers nothing for that slot; an entry that has one
    // is never an empty string.
    return texts;
}

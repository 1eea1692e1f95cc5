#include "app/contact_reading.h"

#include "app/street_address.h"
#include "config/ini_file.h"
#include "config/IniLib.h"
#include "config/settings.h"
#include "contactmgr/field_value.h"
#include "platform/conversions.h"
#include "platform/error_trap.h"
#include "services/service_file.h"

#include <array>
#include <functional>
#include <optional>

namespace {

// Pseudo-fields and the two system fields whose grab button is disabled in the
// contact view; 779 is a composed value too and cannot be written back.
bool isGrabDisabledInContactView(const QString& code)
{
    return QStringLiteral("|777|778|779|888|78|79|").contains(u'|' + code + u'|');
}

// One read of the contact, in contact view or in list view (with a row). Each field
// costs a round trip to the contact manager, so a read fetches the fields its slots
// need at once and answers from them.
class FieldReader {
public:
    FieldReader(ActView& view, std::optional<qint32> row) : m_view(view), m_row(row) {}

    void fetch(const QList<qint32>& ids)
    {
        if (!ids.isEmpty())
            m_fetched = m_view.GetFields(ids, m_row);
    }

    QString field(qint32 id) const
    {
        if (const auto known = m_fetched.constFind(id); known != m_fetched.cend()) {
            // A field that failed fails at its turn, as if asked just then.
            if (known->error)
                throw *known->error;
            return known->text;
        }
        // A field no slot was known to need is still read, on its own.
        return m_row ? m_view.GetField(id, *m_row) : m_view.GetField(id);
    }

private:
    ActView& m_view;
    std::optional<qint32> m_row;
    QHash<qint32, FieldAnswer> m_fetched;
};

// The fields the slots read, each once, in the order the slots first ask for them.
// `codes` holds the field code of each slot that is read; a choice that cannot be worked
// out adds nothing, and the slot's own read then reports it.
QList<qint32> fieldsToFetch(const std::array<std::optional<qint32>, SlotCount>& codes, int base,
                            const ReadingChoice& choice)
{
    QList<qint32> wanted;
    // Only a pseudo-field reads through the address line or the phone; working those out
    // reads the service file and the settings, so it is done once and only when needed.
    bool choiceWorkedOut = false;
    std::optional<qint32> addressField, phoneField;
    for (int i = 0; i < SlotCount; ++i) {
        if (!codes[i])
            continue;
        if (FieldCode::isPseudoField(*codes[i]) && !choiceWorkedOut) {
            choiceWorkedOut = true;
            ignoreErrors([&] { addressField = GetAddressField(choice); });
            ignoreErrors([&] { phoneField = GetPhoneNumber(choice); });
        }
        for (const qint32 field :
             slotFields({i, *codes[i], base, choice.option, addressField, phoneField}))
            if (!wanted.contains(field))
                wanted.append(field);
    }
    return wanted;
}

} // namespace

qint32 GetAddressField(const ReadingChoice& choice)
{
    switch (choice.option) {
    case AddressOption::Business:
        return 27;
    case AddressOption::Home:
        return 65;
    case AddressOption::Custom:
        break;
    }
    const QString code =
        GetKeyValue(ServiceKey::Section, ServiceKey::field(2), QStringLiteral("27"), sServiceFile);
    return isNumeric(code) ? toInt32(code) : 0;
}

qint32 GetPhoneNumber(const ReadingChoice& choice)
{
    switch (choice.option) {
    case AddressOption::Business:
        return 35;
    case AddressOption::Home:
        return 37;
    case AddressOption::Custom:
        break;
    }
    return choice.selectedPhone ? *choice.selectedPhone : comboPhoneForReading();
}

QString Custom_Phone(const QString& value, int i)
{
    QString result;
    trapErrors(functionIn(u"frmMain", "Custom_Phone"), [&] {
        if (value.isEmpty())
            return;
        const QString pattern =
            GetKeyValue(ServiceKey::Section, ServiceKey::phoneFormat(i), QString(), sServiceFile);
        const QString v = withoutBracketPart(value);
        if (toInt16(GetKeyValue(ServiceKey::Section, ServiceKey::Base, QStringLiteral("0"),
                                sServiceFile)) != int(ServiceType::PhoneBased)) {
            result = v;
            return;
        }
        QString digits;
        for (const QChar c : v)
            if (c >= u'0' && c <= u'9')
                digits += c;
        if (pattern.isEmpty()) {
            result = digits;
            return;
        }
        for (const QString& part : pattern.split(u',')) {
            bool whole = false;
            const int position = part.trimmed().toInt(&whole);
            if (!whole || position < 1)
                throw AppError(ErrorNumber::TypeMismatch);
            if (position <= digits.size())
                result += digits[position - 1];
        }
    });
    return result;
}

QString readSlot(int i, const QString& code, int base, const ReadingChoice& choice, bool listView,
                 const FieldLookup& field)
{
    const qint32 id = toInt32(code);
    switch (id) {
    case FieldCode::StreetNumber:
        return Get_Home_Number(field(GetAddressField(choice)));
    case FieldCode::StreetWithoutNumber:
        return Remove_Home_Number(field(GetAddressField(choice)));
    case FieldCode::CityState: {
        const QList<qint32> cityAndState = cityStateFields(GetAddressField(choice));
        if (cityAndState.isEmpty())
            return QString();
        // The city is read before the state, in the order the fields are named.
        const QString city = field(cityAndState[0]);
        return city + QStringLiteral(", ") + field(cityAndState[1]);
    }
    case FieldCode::PhoneNumber:
        return Custom_Phone(field(GetPhoneNumber(choice)), i);
    default:
        break;
    }
    if (base > 0 || i < 2 || i > 6)
        return GetVal(*oActFields, code, field(id));
    switch (choice.option) {
    case AddressOption::Custom:
        return listView ? GetVal(*oActFields, code, field(id)) : field(id);
    case AddressOption::Business:
        return field(businessField(i));
    case AddressOption::Home:
        return field(homeField(i));
    }
    return QString();
}

void Get_Contact(bool ShowBlank, const ReadingChoice& choice, bool& bContactChanged, bool bLoadAll,
                 SlotStates& slotStates)
{
    // The service file is read for every slot: read and parse it once per call.
    const IniReadScope oneServiceFileRead;
    trapErrors(subIn(u"frmMain", "Get_Contact"), [&] {
        slotStates.readAfresh = {};
        SlotTexts previousCode, previousText;
        if (bContactChanged) {
            bContactChanged = false;
        } else {
            previousCode = sFieldCode;
            previousText = slotStates.text;
        }
        const int base = toInt16(
            GetKeyValue(ServiceKey::Section, ServiceKey::Base, QStringLiteral("0"), sServiceFile));

        std::optional<qint32> row;
        const bool listView = oActViews->GetActive()->Type() == 2;
        if (listView) {
            oActListView = oActViews->Create(2, QStringLiteral("CV"));
            oActContact = oActListView->GetGrid();
            // From here on a list-view read absorbs its errors: a failed statement is
            // skipped and the next one runs. A row that cannot be read counts as 1.
            try {
                row = oActContact->GetCurrentRow();
            } catch (...) {
                row = 1;
            }
        } else {
            oActContact = oActViews->Create(1, QStringLiteral("CV"));
        }
        // Each slot's code is needed twice, for the fields to fetch and for the read.
        std::array<std::optional<QString>, SlotCount> codes;
        const auto codeOf = [&](int i) -> const QString& {
            if (!codes[i])
                codes[i] =
                    GetKeyValue(ServiceKey::Section, ServiceKey::field(i), QString(), sServiceFile);
            return *codes[i];
        };
        // A numeric code keeps the slot's text first; code 0 ("_None") then names no
        // field, and the slot is empty without a call.
        const auto keepsText = [&](int i, const QString& code) {
            return isNumeric(code) && previousCode[i] == code && !previousCode[i].isEmpty() &&
                   !bLoadAll;
        };
        const auto namesNoField = [](const QString& code) {
            return !isNumeric(code) || toDouble(code) == 0.0;
        };
        FieldReader reader(*oActContact, row);
        // The slots that are read, by code; a code out of range fails at the slot's read.
        std::array<std::optional<qint32>, SlotCount> codesToRead;
        for (int i = 0; i < SlotCount; ++i) {
            const QString& code = codeOf(i);
            if (!keepsText(i, code) && !namesNoField(code))
                ignoreErrors([&] { codesToRead[i] = toInt32(code); });
        }
        reader.fetch(fieldsToFetch(codesToRead, base, choice));
        const FieldLookup field = [&reader](qint32 id) { return reader.field(id); };

        for (int i = 0; i < SlotCount; ++i) {
            auto readOne = [&] {
                const QString code = codeOf(i);
                sFieldCode[i] = code;
                slotStates.grabEnabled[i] = listView || !isGrabDisabledInContactView(code);
                if (keepsText(i, code)) {
                    sFieldValue[i] = previousText[i];
                    return;
                }
                if (namesNoField(code)) {
                    sFieldValue[i].clear();
                    slotStates.readAfresh[i] = true;
                    return;
                }
                sFieldValue[i] = readSlot(i, code, base, choice, listView, field);
                slotStates.readAfresh[i] = true;
            };
            if (listView)
                ignoreErrors(readOne);
            else
                readOne();
        }
        if (!ShowBlank)
            slotStates.text = sFieldValue;
    });
}

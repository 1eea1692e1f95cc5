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

// The service's "Base", read before the view is chosen.
int serviceBase(const QString& serviceFile)
{
    return toInt16(
        GetKeyValue(ServiceKey::Section, ServiceKey::Base, QStringLiteral("0"), serviceFile));
}

// The field code each slot of the service names ("F0" to "F9").
SlotTexts slotCodes(const QString& serviceFile)
{
    SlotTexts codes;
    for (int i = 0; i < SlotCount; ++i)
        codes[i] = GetKeyValue(ServiceKey::Section, ServiceKey::field(i), QString(), serviceFile);
    return codes;
}

// The view a read goes through: the contact view, or the list view's grid at its row.
struct ChosenView {
    bool listView = false;
    std::optional<qint32> row;
};

// Creates the view of the active kind into `act`'s oActContact (and oActListView).
ChosenView chooseView(ActConnection& act)
{
    ChosenView chosen;
    chosen.listView = act.oActViews->GetActive()->Type() == 2;
    if (!chosen.listView) {
        act.oActContact = act.oActViews->Create(1, QStringLiteral("CV"));
        return chosen;
    }
    act.oActListView = act.oActViews->Create(2, QStringLiteral("CV"));
    act.oActContact = act.oActListView->GetGrid();
    // From here on a list-view read absorbs its errors: a failed statement is skipped
    // and the next one runs. A row that cannot be read counts as 1.
    try {
        chosen.row = act.oActContact->GetCurrentRow();
    } catch (...) {
        chosen.row = 1;
    }
    return chosen;
}

// How a slot comes by its text in a read.
enum class SlotSource {
    Kept,    // a numeric code unchanged since the last read keeps the slot's text
    NoField, // code 0 ("_None") or no number: the slot is empty without a call
    Read,    // read from the contact
};

SlotSource slotSource(const QString& code, const QString& previousCode, bool bLoadAll)
{
    if (isNumeric(code) && previousCode == code && !previousCode.isEmpty() && !bLoadAll)
        return SlotSource::Kept;
    if (!isNumeric(code) || toDouble(code) == 0.0)
        return SlotSource::NoField;
    return SlotSource::Read;
}

// The field codes of the slots that are read; a code out of range is left out here and
// fails at the slot's own read.
std::array<std::optional<qint32>, SlotCount>
codesToRead(const SlotTexts& codes, const SlotTexts& previousCodes, bool bLoadAll)
{
    std::array<std::optional<qint32>, SlotCount> read;
    for (int i = 0; i < SlotCount; ++i)
        if (slotSource(codes[i], previousCodes[i], bLoadAll) == SlotSource::Read)
            ignoreErrors([&] { read[i] = toInt32(codes[i]); });
    return read;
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
    const QString code = GetKeyValue(ServiceKey::Section, ServiceKey::field(2),
                                     QStringLiteral("27"), choice.serviceFile);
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

QString Custom_Phone(const QString& value, int i, const QString& serviceFile)
{
    QString result;
    trapErrors(functionIn(u"frmMain", "Custom_Phone"), [&] {
        if (value.isEmpty())
            return;
        const QString pattern =
            GetKeyValue(ServiceKey::Section, ServiceKey::phoneFormat(i), QString(), serviceFile);
        const QString v = withoutBracketPart(value);
        if (toInt16(GetKeyValue(ServiceKey::Section, ServiceKey::Base, QStringLiteral("0"),
                                serviceFile)) != int(ServiceType::PhoneBased)) {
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

QString readSlot(ActFields& fields, int i, const QString& code, int base,
                 const ReadingChoice& choice, bool listView, const FieldLookup& field)
{
    const qint32 id = toInt32(code);
    switch (id) {
    case FieldCode::StreetNumber:
        return Get_Home_Number(field(GetAddressField(choice)));
    case FieldCode::StreetWithoutNumber:
        return Remove_Home_Number(field(GetAddressField(choice)), choice.serviceFile);
    case FieldCode::CityState: {
        const QList<qint32> cityAndState = cityStateFields(GetAddressField(choice));
        if (cityAndState.isEmpty())
            return QString();
        // The city is read before the state, in the order the fields are named.
        const QString city = field(cityAndState[0]);
        return city + QStringLiteral(", ") + field(cityAndState[1]);
    }
    case FieldCode::PhoneNumber:
        return Custom_Phone(field(GetPhoneNumber(choice)), i, choice.serviceFile);
    default:
        break;
    }
    if (base > 0 || i < 2 || i > 6)
        return GetVal(fields, code, field(id));
    switch (choice.option) {
    case AddressOption::Custom:
        return listView ? GetVal(fields, code, field(id)) : field(id);
    case AddressOption::Business:
        return field(businessField(i));
    case AddressOption::Home:
        return field(homeField(i));
    }
    return QString();
}

void readContactIntoSlots(ActConnection& act, bool ShowBlank, const ReadingChoice& choice,
                          bool& bContactChanged, bool bLoadAll, SlotReading& reading,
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
            previousCode = reading.sFieldCode;
            previousText = slotStates.text;
        }
        const int base = serviceBase(choice.serviceFile);
        const ChosenView view = chooseView(act);
        const SlotTexts codes = slotCodes(choice.serviceFile);

        FieldReader reader(*act.oActContact, view.row);
        reader.fetch(fieldsToFetch(codesToRead(codes, previousCode, bLoadAll), base, choice));
        const FieldLookup field = [&reader](qint32 id) { return reader.field(id); };

        for (int i = 0; i < SlotCount; ++i) {
            const auto readOne = [&] {
                const QString& code = codes[i];
                reading.sFieldCode[i] = code;
                slotStates.grabEnabled[i] = view.listView || !isGrabDisabledInContactView(code);
                switch (slotSource(code, previousCode[i], bLoadAll)) {
                case SlotSource::Kept:
                    reading.sFieldValue[i] = previousText[i];
                    return;
                case SlotSource::NoField:
                    reading.sFieldValue[i].clear();
                    break;
                case SlotSource::Read:
                    reading.sFieldValue[i] =
                        readSlot(*act.oActFields, i, code, base, choice, view.listView, field);
                    break;
                }
                slotStates.readAfresh[i] = true;
            };
            // The contact view's first failure ends the read; the list view's are skipped.
            if (view.listView)
                ignoreErrors(readOne);
            else
                readOne();
        }
        if (!ShowBlank)
            slotStates.text = reading.sFieldValue;
    });
}

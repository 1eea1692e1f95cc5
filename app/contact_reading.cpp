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

const QString frmMain = QStringLiteral("frmMain");

// Pseudo-fields and the two system fields whose grab button is disabled in the
// contact view; 779 is a composed value too and cannot be written back.
bool isGrabDisabledInContactView(const QString& code)
{
    return QStringLiteral("|777|778|779|888|78|79|").contains(u'|' + code + u'|');
}

// One read of the contact, in contact view or in list view (with a row). Each field
// costs a round trip to the contact manager, so a read first learns which fields it
// needs from a rehearsal answered with blanks, and then asks for them all at once.
class FieldReader {
public:
    FieldReader(ActView& view, std::optional<qint32> row) : m_view(view), m_row(row) {}

    // Runs `rehearsal`, noting the fields it asks for, then fetches them together.
    void learnFrom(const std::function<void()>& rehearsal)
    {
        m_learning = true;
        ignoreErrors(rehearsal);
        m_learning = false;
        if (!m_wanted.isEmpty())
            m_fetched = m_view.GetFields(m_wanted, m_row);
    }

    QString field(qint32 id) const
    {
        if (m_learning) {
            if (!m_wanted.contains(id))
                m_wanted.append(id);
            return QString();
        }
        if (const auto known = m_fetched.constFind(id); known != m_fetched.cend()) {
            // A field that failed fails at its turn, as if asked just then.
            if (known->error)
                throw *known->error;
            return known->text;
        }
        return m_row ? m_view.GetField(id, *m_row) : m_view.GetField(id);
    }
    bool listView() const { return m_row.has_value(); }

private:
    ActView& m_view;
    std::optional<qint32> m_row;
    bool m_learning = false;
    mutable QList<qint32> m_wanted;
    QHash<qint32, FieldAnswer> m_fetched;
};

QString GetBusiness(int i, const FieldReader& reader)
{
    return reader.field(i == 2 ? 27 : i + 27);
}

QString GetHome(int i, const FieldReader& reader)
{
    return reader.field(i == 2 ? 65 : i + 64);
}

QString readSlot(int i, const QString& code, int base, const ReadingChoice& choice,
                 const FieldReader& reader)
{
    const qint32 id = toInt32(code);
    switch (id) {
    case FieldCode::StreetNumber:
        return Get_Home_Number(reader.field(GetAddressField(choice)));
    case FieldCode::StreetWithoutNumber:
        return Remove_Home_Number(reader.field(GetAddressField(choice)));
    case FieldCode::CityState: {
        const qint32 address = GetAddressField(choice);
        if (address == 27)
            return reader.field(30) + QStringLiteral(", ") + reader.field(31);
        if (address == 65)
            return reader.field(67) + QStringLiteral(", ") + reader.field(68);
        return QString();
    }
    case FieldCode::PhoneNumber:
        return Custom_Phone(reader.field(GetPhoneNumber(choice)), i);
    default:
        break;
    }
    if (base > 0 || i < 2 || i > 6)
        return GetVal(*oActFields, code, reader.field(id));
    switch (choice.option) {
    case AddressOption::Custom:
        return reader.listView() ? GetVal(*oActFields, code, reader.field(id)) : reader.field(id);
    case AddressOption::Business:
        return GetBusiness(i, reader);
    case AddressOption::Home:
        return GetHome(i, reader);
    }
    return QString();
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
    trapErrors({frmMain, ProcedureKind::Function, QStringLiteral("Custom_Phone")}, [&] {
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

void Get_Contact(bool ShowBlank, const ReadingChoice& choice, bool& bContactChanged, bool bLoadAll,
                 SlotStates& slotStates)
{
    // The service file is read for every slot: read and parse it once per call.
    const IniReadScope oneServiceFileRead;
    trapErrors({frmMain, ProcedureKind::Sub, QStringLiteral("Get_Contact")}, [&] {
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
        FieldReader reader(*oActContact, row);
        // The rehearsal and the read both need each slot's code: look each up once.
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
        reader.learnFrom([&] {
            for (int i = 0; i < SlotCount; ++i) {
                const QString code = codeOf(i);
                if (!keepsText(i, code) && !namesNoField(code))
                    ignoreErrors([&] { readSlot(i, code, base, choice, reader); });
            }
        });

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
                sFieldValue[i] = readSlot(i, code, base, choice, reader);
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

#include "app/slot_fields.h"

#include "services/service_file.h"

qint32 businessField(int slot)
{
    return slot == 2 ? 27 : slot + 27;
}

qint32 homeField(int slot)
{
    return slot == 2 ? 65 : slot + 64;
}

QList<qint32> cityStateFields(qint32 addressField)
{
    if (addressField == 27)
        return {30, 31};
    if (addressField == 65)
        return {67, 68};
    return {};
}

QList<qint32> slotFields(const SlotFieldQuery& query)
{
    const auto known = [](std::optional<qint32> field) {
        return field ? QList<qint32>{*field} : QList<qint32>{};
    };
    switch (query.code) {
    case FieldCode::StreetNumber:
    case FieldCode::StreetWithoutNumber:
        return known(query.addressField);
    case FieldCode::CityState:
        return query.addressField ? cityStateFields(*query.addressField) : QList<qint32>{};
    case FieldCode::PhoneNumber:
        return known(query.phoneField);
    default:
        break;
    }
    if (query.base > 0 || query.slot < 2 || query.slot > 6)
        return {query.code};
    switch (query.option) {
    case AddressOption::Custom:
        return {query.code};
    case AddressOption::Business:
        return {businessField(query.slot)};
    case AddressOption::Home:
        return {homeField(query.slot)};
    }
    return {};
}

#include "services/field_list.h"

#include "contactmgr/act_objects.h"
#include "platform/conversions.h"
#include "platform/error_trap.h"
#include "services/service_file.h"

#include <functional>

namespace {

constexpr qint32 PhoneFieldType = 14;
// Positions walked beyond Count before giving up: a collection that reports fewer
// occupied positions than its Count must not hold the window forever.
constexpr qint64 ExtraPositions = 10000;

const ErrorLocation IncludeLocation = functionIn(u"modPopulateACTLists", "Include_Field");

void addPseudoFields(int serviceType, const std::function<void(const FieldListEntry&)>& add)
{
    if (serviceType == int(ServiceType::AddressBased)) {
        add({QStringLiteral("->Street number"), FieldCode::StreetNumber});
        add({QStringLiteral("->Address w/o Street number"), FieldCode::StreetWithoutNumber});
        add({QStringLiteral("->City, State"), FieldCode::CityState});
    } else if (serviceType == int(ServiceType::PhoneBased)) {
        add({QStringLiteral("->Phone Numbers"), FieldCode::PhoneNumber});
    }
}

} // namespace

void walkFieldList(ActFields& fields, const QString& filter, int mode, int serviceType,
                   const std::function<void(const FieldListEntry&)>& add)
{
    add({QStringLiteral("_None"), FieldCode::None});
    addPseudoFields(serviceType, add);
    const qint32 count = fields.Count();
    const qint64 limit = qint64(count) + ExtraPositions;
    qint32 seen = 0;
    for (qint32 position = 0; seen < count && position < limit; ++position) {
        const qint32 id = fields.ID(position);
        if (id == -1)
            continue;
        // "->Phone Numbers" stands for the phone fields of a phone-based service.
        if (Include_Field(fields, QString::number(id), filter, mode) &&
            !(serviceType == int(ServiceType::PhoneBased) &&
              fields.Type(position) == PhoneFieldType))
            add({fields.Label(position), id});
        ++seen;
    }
}

bool Include_Field(ActFields& fields, const QString& fieldId, const QString& filter, int /*mode*/)
{
    bool included = false;
    trapErrors(IncludeLocation, [&] {
        const qint32 type = fields.Type(toInt32(fieldId));
        included = filter.contains(u'|' + QString::number(type) + u'|');
    });
    return included;
}

QList<FieldListEntry> fieldListEntries(ActFields& fields, const QString& filter, int mode,
                                       int serviceType)
{
    QList<FieldListEntry> entries;
    walkFieldList(fields, filter, mode, serviceType,
                  [&](const FieldListEntry& entry) { entries.append(entry); });
    return entries;
}

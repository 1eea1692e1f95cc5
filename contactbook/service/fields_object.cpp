#include "contactbook/service/fields_object.h"

#include "contactbook/service/dbus_reply.h"
#include "contactbook/store/field_catalogue.h"

namespace {

void checkPosition(int position)
{
    if (position < 0 || position >= fieldPositions())
        throw BookError(BookErrorKind::OutOfRange,
                        QStringLiteral("Position %1 is outside the field collection (0 to %2).")
                            .arg(position)
                            .arg(fieldPositions() - 1));
}

const FieldDefinition& occupied(int position)
{
    checkPosition(position);
    const FieldDefinition* field = findField(position);
    if (!field)
        throw BookError(
            BookErrorKind::UnknownField,
            QStringLiteral("Position %1 of the field collection is vacant.").arg(position));
    return *field;
}

} // namespace

int FieldsObject::Count()
{
    return int(fieldCatalogue().size());
}

int FieldsObject::ID(int position)
{
    return answer(*this, [&] {
        checkPosition(position);
        return findField(position) ? position : -1;
    });
}

QString FieldsObject::Label(int position)
{
    return answer(*this, [&] { return occupied(position).label; });
}

int FieldsObject::Type(const QDBusVariant& positionOrId)
{
    return answer(*this, [&] { return occupied(fieldIdArgument(positionOrId)).type; });
}

#include "contactbook/store/field_validation.h"

#include "contactbook/store/book_error.h"
#include "contactbook/store/field_catalogue.h"

#include <QDate>

namespace {

bool isNumber(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

void checkFieldValue(int fieldId, const QString& text)
{
    const FieldDefinition* field = findField(fieldId);
    if (!field)
        throw BookError(BookErrorKind::UnknownField,
                        QStringLiteral("There is no contact field with id %1.").arg(fieldId));
    if (field->keptByContactBook)
        throw BookError(
            BookErrorKind::ReadOnlyField,
            QStringLiteral("Field %1 (%2) is kept by contactbook and cannot be written.")
                .arg(fieldId)
                .arg(field->label));
    if (text.size() > field->maxLength)
        throw BookError(BookErrorKind::TextTooLong,
                        QStringLiteral("The text for field %1 (%2) has %3 characters; at most %4 "
                                       "fit.")
                            .arg(fieldId)
                            .arg(field->label)
                            .arg(text.size())
                            .arg(field->maxLength));
    if (text.trimmed().isEmpty())
        return;
    const bool numeric = field->type == FieldType::Numeric || field->type == FieldType::Currency;
    if (numeric && !isNumber(text))
        throw BookError(BookErrorKind::WrongType,
                        QStringLiteral("Field %1 (%2) takes a number, not \"%3\".")
                            .arg(fieldId)
                            .arg(field->label)
                            .arg(text));
    if (field->type == FieldType::Date && !QDate::fromString(text.trimmed(), Qt::ISODate).isValid())
        throw BookError(BookErrorKind::WrongType,
                        QStringLiteral("Field %1 (%2) takes a date written yyyy-mm-dd, not \"%3\".")
                            .arg(fieldId)
                            .arg(field->label)
                            .arg(text));
}

void checkPhoneValue(int fieldId, const PhoneNumber& phone)
{
    checkFieldValue(fieldId, phone.number);
    if (!isCountryCode(phone.countryCode))
        throw BookError(BookErrorKind::WrongType,
                        QStringLiteral("A country dialling code is one to three digits, not "
                                       "\"%1\".")
                            .arg(phone.countryCode.left(20)));
}

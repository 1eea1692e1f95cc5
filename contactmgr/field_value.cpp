#include "contactmgr/field_value.h"

#include "platform/conversions.h"

QString withoutBracketPart(const QString& value)
{
    const qsizetype bracket = value.indexOf(u']');
    QString rest = bracket >= 0 ? value.mid(bracket + 1) : value;
    qsizetype begin = 0, end = rest.size();
    while (begin < end && rest[begin] == u' ')
        ++begin;
    while (end > begin && rest[end - 1] == u' ')
        --end;
    return rest.mid(begin, end - begin);
}

QString GetVal(ActFields& fields, const QString& code, const QString& value)
{
    if (fields.Type(toInt32(code)) == 14)
        return withoutBracketPart(value);
    return value;
}

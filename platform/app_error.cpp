#include "platform/app_error.h"

#include <QHash>

QString errorDescription(int number)
{
    static const QHash<int, QString> descriptions = {
        {5, QStringLiteral("Invalid procedure call or argument")},
        {6, QStringLiteral("Overflow")},
        {7, QStringLiteral("Out of memory")},
        {9, QStringLiteral("Subscript out of range")},
        {11, QStringLiteral("Division by zero")},
        {13, QStringLiteral("Type mismatch")},
        {52, QStringLiteral("Bad file name or number")},
        {53, QStringLiteral("File not found")},
        {58, QStringLiteral("File already exists")},
        {61, QStringLiteral("Disk full")},
        {70, QStringLiteral("Permission denied")},
        {75, QStringLiteral("Path/File access error")},
        {76, QStringLiteral("Path not found")},
        {91, QStringLiteral("Object variable or With block variable not set")},
        {429, QStringLiteral("ActiveX component can't create object")},
        {440, QStringLiteral("Automation error")},
    };
    return descriptions.value(number,
                              QStringLiteral("Application-defined or object-defined error"));
}

AppError::AppError(int number, QString description, std::source_location where)
    : m_number(number), m_description(std::move(description)), m_line(int(where.line())),
      m_what(m_description.toUtf8())
{
}

AppError::AppError(int number, std::source_location where)
    : AppError(number, errorDescription(number), where)
{
}

#pragma once
// The names of contactbook's six views, by number.

#include <QString>

inline QString viewName(int view)
{
    switch (view) {
    case 1:
        return QStringLiteral("Contacts");
    case 2:
        return QStringLiteral("Contact List");
    case 3:
        return QStringLiteral("Groups");
    case 4:
        return QStringLiteral("Task List");
    case 5:
        return QStringLiteral("Calendars");
    case 6:
        return QStringLiteral("E-mail");
    default:
        return QString();
    }
}

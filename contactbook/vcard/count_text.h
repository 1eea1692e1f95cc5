#pragma once
// A count with its noun in the right number, for the import and export messages:
// "1 contact", "2 contacts".

#include <QString>

inline QString countText(qsizetype count, const QString& one, const QString& many)
{
    return QString::number(count) + u' ' + (count == 1 ? one : many);
}

inline QString contactCountText(qsizetype count)
{
    return countText(count, QStringLiteral("contact"), QStringLiteral("contacts"));
}

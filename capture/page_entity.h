#pragma once
// The contact data a page bridge reads out of a page (its structured data, its tel: and
// mailto: links) as plain fields, and the selection it reads, both cleaned and bounded
// again here: the answer comes from a page we do not trust.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// The bounds the extension and its bridge keep to.
inline constexpr qsizetype pageValueLimit = 4096;
inline constexpr qsizetype pageEntityLimit = 20;
inline constexpr qsizetype pageStreetLineLimit = 8;
inline constexpr qsizetype pageTelephoneLimit = 10;

struct PageTelephone {
    QString number;
    QString kind; // "work", "home", "cell", "fax", "voice" or empty

    bool operator==(const PageTelephone&) const = default;
};

// One business, organisation or person the page describes; absent values are empty.
struct PageEntity {
    QString name;
    QString organization;
    QStringList streetLines;
    QString locality;
    QString region;
    QString postalCode;
    QString country;
    QList<PageTelephone> telephones;
    QString email;
    QString url;

    bool operator==(const PageEntity&) const = default;
};

// The entities of a Page() answer; values cut to pageValueLimit and cleaned of control
// characters, lists cut to their bounds; an entity without any value is left out.
QList<PageEntity> pageEntities(const QJsonObject& answer);

// The selection of a Selection() answer, its line breaks kept and every other control
// character removed; empty when the answer has none.
QString pageSelection(const QJsonObject& answer);

// The entity's values one to a line, as an address block reads ("City, ST 12345"), for
// the Smart Data Collector.
QStringList entityLines(const PageEntity& entity);

/*
 * Turns a bridge's JSON answer into bounded plain fields and lays an entity out as lines. Each
 * text taken from the JSON passes through cleaned, and each list stops at its limit. Missing keys
 * and values of another JSON type read as empty strings, objects or arrays, so a malformed answer
 * yields fewer values rather than an error.
 */
#include "capture/page_entity.h"

#include <QJsonArray>

namespace {

// Control and format characters go (line breaks too, unless `keepLineBreaks`), then the text is
// cut.
QString cleaned(const QString& text, bool keepLineBreaks, qsizetype limit)
{
    QString result;
    result.reserve(qMin(text.size(), limit));
    for (const QChar c : text) {
        // The limit counts the characters kept, so removed ones do not use it up.
        if (result.size() >= limit)
            break;
        // A carriage return is a control character and goes even when line breaks are kept: CR LF
        // becomes a bare LF.
        if (c == u'\n' && keepLineBreaks)
            result += c;
        // Bidirectional overrides and other format characters could disguise a value.
        else if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format)
            result += c;
    }
    return result;
}

QString value(const QJsonObject& object, const char* key)
{
    // Trimming comes last, so blanks that stood behind a removed character go as well.
    return cleaned(object.value(QLatin1StringView(key)).toString(), false, pageValueLimit)
        .trimmed();
}

QStringList streetLines(const QJsonObject& entity)
{
    QStringList lines;
    for (const QJsonValue& line : entity.value(QStringLiteral("streetLines")).toArray()) {
        if (lines.size() >= pageStreetLineLimit)
            break;
        if (const QString text = cleaned(line.toString(), false, pageValueLimit).trimmed();
            !text.isEmpty())
            lines.append(text);
    }
    return lines;
}

QList<PageTelephone> telephones(const QJsonObject& entity)
{
    static const QStringList kinds{QStringLiteral("work"), QStringLiteral("home"),
                                   QStringLiteral("cell"), QStringLiteral("fax"),
                                   QStringLiteral("voice")};
    QList<PageTelephone> phones;
    for (const QJsonValue& phone : entity.value(QStringLiteral("telephones")).toArray()) {
        if (phones.size() >= pageTelephoneLimit)
            break;
        const QJsonObject object = phone.toObject();
        const QString number = value(object, "number");
        const QString kind = value(object, "kind");
        // A telephone without a number is dropped, while an unknown kind only loses its kind. The
        // comparison is case-sensitive: "Work" becomes empty.
        if (!number.isEmpty())
            phones.append({number, kinds.contains(kind) ? kind : QString()});
    }
    return phones;
}

} // namespace

QList<PageEntity> pageEntities(const QJsonObject& answer)
{
    QList<PageEntity> entities;
    for (const QJsonValue& item : answer.value(QStringLiteral("entities")).toArray()) {
        if (entities.size() >= pageEntityLimit)
            break;
        const QJsonObject object = item.toObject();
        // The values are matched to the members by position, so their order must follow the
        // declaration of PageEntity; swapping two strings would still compile.
        PageEntity entity{value(object, "name"),    value(object, "organization"),
                          streetLines(object),      value(object, "locality"),
                          value(object, "region"),  value(object, "postalCode"),
                          value(object, "country"), telephones(object),
                          value(object, "email"),   value(object, "url")};
        // Compared after cleaning, so an entity whose values held only blanks or control
        // characters counts as empty.
        if (entity != PageEntity{})
            entities.append(entity);
    }
    return entities;
}

QString pageSelection(const QJsonObject& answer)
{
    return cleaned(answer.value(QStringLiteral("selection")).toString(), true, pageValueLimit);
}

QStringList entityLines(const PageEntity& entity)
{
    QStringList lines{entity.name};
    if (entity.organization != entity.name)
        lines.append(entity.organization);
    lines += entity.streetLines;
    QString place = entity.locality;
    // The trim removes the joining space when one part is absent. "Dallas", "TX" and "75201" give
    // "Dallas, TX 75201"; without a region the line is "Dallas, 75201", and without a locality "TX
    // 75201".
    const QString regionAndCode =
        QStringList{entity.region, entity.postalCode}.join(u' ').trimmed();
    if (!place.isEmpty() && !regionAndCode.isEmpty())
        place += QStringLiteral(", ");
    lines.append(place + regionAndCode);
    lines.append(entity.country);
    for (const PageTelephone& phone : entity.telephones)
        lines.append(phone.number);
    lines.append(entity.email);
    lines.append(entity.url);
    // Absent values were appended as empty strings above; they are all removed here in one step.
    lines.removeAll(QString());
    return lines;
}

/*
 * Rebuilds an extension's answer field by field into a new JSON object, so that a field not named
 * here does not reach the caller. checkAnswer() is the way in: an error text ends the check at
 * once, otherwise the common fields are copied first, then either the selection or the entities,
 * as the ask decides. The first breach anywhere gives up the whole answer with a reason; nothing
 * is shortened or repaired, and no state is kept between calls.
 */
#include "bridge/answer_bounds.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace {

const QSet<QString> telephoneKinds = {"work", "home", "cell", "fax", "voice", ""};

bool isBoundedString(const QJsonValue& value, bool linesAllowed = false)
{
    // A missing field reads as an undefined value and fails here too, so each field asked for is
    // mandatory.
    if (!value.isString())
        return false;
    const QString text = value.toString();
    // The size counts UTF-16 units: 4096 pass, 4097 do not, and a character beyond the basic plane
    // counts as two.
    if (text.size() > MaxStringLength)
        return false;
    return std::none_of(text.begin(), text.end(), [linesAllowed](QChar c) {
        // Even where lines are allowed, only the line feed is let through; a tab or a carriage
        // return still fails.
        return isControlCharacter(c) && !(linesAllowed && c == QLatin1Char('\n'));
    });
}

// Copies the string fields `names` of `from` into `to`; false when one breaks the bounds.
bool copyStrings(const QJsonObject& from, QJsonObject& to, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        const QJsonValue value = from.value(QLatin1String(name));
        if (!isBoundedString(value))
            return false;
        // Fields before a failing one are already in `to` by then, so callers drop `to` on false.
        to.insert(QLatin1String(name), value);
    }
    return true;
}

std::optional<QJsonObject> checkedTelephone(const QJsonValue& value)
{
    QJsonObject telephone;
    if (!value.isObject() || !copyStrings(value.toObject(), telephone, {"number", "kind"}) ||
        !telephoneKinds.contains(telephone.value("kind").toString()))
        return std::nullopt;
    return telephone;
}

std::optional<QJsonObject> checkedEntity(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject from = value.toObject();
    QJsonObject entity;
    if (!copyStrings(from, entity,
                     {"name", "organization", "locality", "region", "postalCode", "country",
                      "email", "url"}))
        return std::nullopt;
    const QJsonValue streetLines = from.value("streetLines");
    if (!streetLines.isArray() || streetLines.toArray().size() > MaxStreetLines)
        return std::nullopt;
    for (const QJsonValue& line : streetLines.toArray())
        if (!isBoundedString(line))
            return std::nullopt;
    // The list can go in as it came, since each element was found to be a plain string; telephones
    // are objects and have to be rebuilt to lose unknown fields.
    entity.insert("streetLines", streetLines);
    const QJsonValue telephones = from.value("telephones");
    if (!telephones.isArray() || telephones.toArray().size() > MaxTelephones)
        return std::nullopt;
    QJsonArray checkedTelephones;
    for (const QJsonValue& telephone : telephones.toArray()) {
        const auto checked = checkedTelephone(telephone);
        if (!checked)
            return std::nullopt;
        checkedTelephones.append(*checked);
    }
    entity.insert("telephones", checkedTelephones);
    return entity;
}

CheckedAnswer refused(const char* why)
{
    return {CheckedAnswer::Kind::Refused, QString::fromLatin1(why)};
}

} // namespace

bool isControlCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7f && u <= 0x9f);
}

CheckedAnswer checkAnswer(const QJsonObject& answer, Ask ask)
{
    // The key's presence decides, not its value: an `error` of null is refused rather than read as
    // an answer without error.
    if (answer.contains("error")) {
        if (!isBoundedString(answer.value("error")))
            return refused("an error text out of bounds");
        return {CheckedAnswer::Kind::Failure, answer.value("error").toString()};
    }
    QJsonObject checked;
    if (!copyStrings(answer, checked, {"url", "title"}))
        return refused("url or title out of bounds");
    if (!answer.value("windowFocused").isBool())
        return refused("windowFocused is not a boolean");
    checked.insert("windowFocused", answer.value("windowFocused"));
    if (ask == Ask::Selection) {
        if (!isBoundedString(answer.value("selection"), true))
            return refused("the selection out of bounds");
        checked.insert("selection", answer.value("selection"));
    } else {
        const QJsonValue entities = answer.value("entities");
        if (!entities.isArray() || entities.toArray().size() > MaxEntities)
            return refused("entities not a list of at most 20");
        QJsonArray checkedEntities;
        for (const QJsonValue& entity : entities.toArray()) {
            const auto bounded = checkedEntity(entity);
            if (!bounded)
                return refused("an entity out of bounds");
            checkedEntities.append(*bounded);
        }
        checked.insert("entities", checkedEntities);
    }
    return {CheckedAnswer::Kind::Answer,
            QString::fromUtf8(QJsonDocument(checked).toJson(QJsonDocument::Compact))};
}

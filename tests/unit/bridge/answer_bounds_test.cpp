// The host passes on the extension's answers only within the bridge's bounds, rebuilt from
// the fields it knows, and refuses every answer that breaks one.
#include "bridge/answer_bounds.h"

#include <functional>
#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

QJsonObject entity()
{
    return QJsonObject{
        {"name", "Jane Roe"},
        {"organization", "Acme Widgets Ltd"},
        {"streetLines", QJsonArray{"12 Harbour Road", "Unit 4"}},
        {"locality", "Portsmouth"},
        {"region", "Hampshire"},
        {"postalCode", "PO1 3AX"},
        {"country", "United Kingdom"},
        {"telephones", QJsonArray{QJsonObject{{"number", "+44 23 9200 0000"}, {"kind", "work"}},
                                  QJsonObject{{"number", "+44 23 9200 0001"}, {"kind", "fax"}}}},
        {"email", "info@acme.example"},
        {"url", "https://acme.example/"},
    };
}

QJsonObject pageAnswer(const QJsonArray& entities)
{
    return {{"id", 7},
            {"url", "http://127.0.0.1/listing"},
            {"title", "Listing"},
            {"windowFocused", true},
            {"entities", entities}};
}

QJsonObject selectionAnswer(const QJsonValue& selection)
{
    return {{"id", 7},
            {"url", "http://127.0.0.1/"},
            {"title", "Lookup"},
            {"windowFocused", false},
            {"selection", selection}};
}

QJsonObject parsed(const QString& json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

TEST(AnswerBounds, PassesAnAnswerOnWithoutItsIdOrUnknownFields)
{
    QJsonObject selection = selectionAnswer("Acme Widgets Ltd\n12 Harbour Road");
    selection.insert("extra", "dropped");
    const CheckedAnswer checked = checkAnswer(selection, Ask::Selection);
    ASSERT_EQ(checked.kind, CheckedAnswer::Kind::Answer) << checked.text.toStdString();
    EXPECT_EQ(parsed(checked.text),
              (QJsonObject{{"url", "http://127.0.0.1/"},
                           {"title", "Lookup"},
                           {"windowFocused", false},
                           {"selection", "Acme Widgets Ltd\n12 Harbour Road"}}));

    QJsonObject withExtra = entity();
    withExtra.insert("script", "dropped");
    const CheckedAnswer page = checkAnswer(pageAnswer({withExtra, entity()}), Ask::Page);
    ASSERT_EQ(page.kind, CheckedAnswer::Kind::Answer) << page.text.toStdString();
    const QJsonObject expected{{"url", "http://127.0.0.1/listing"},
                               {"title", "Listing"},
                               {"windowFocused", true},
                               {"entities", QJsonArray{entity(), entity()}}};
    EXPECT_EQ(parsed(page.text), expected);
}

TEST(AnswerBounds, TellsTheExtensionsFailure)
{
    const CheckedAnswer failed =
        checkAnswer({{"id", 7}, {"error", "the page cannot be read"}}, Ask::Page);
    EXPECT_EQ(failed.kind, CheckedAnswer::Kind::Failure);
    EXPECT_EQ(failed.text, QString("the page cannot be read"));
    EXPECT_EQ(checkAnswer({{"id", 7}, {"error", "bad\x01"}}, Ask::Page).kind,
              CheckedAnswer::Kind::Refused);
    EXPECT_EQ(checkAnswer({{"id", 7}, {"error", 3}}, Ask::Selection).kind,
              CheckedAnswer::Kind::Refused);
}

TEST(AnswerBounds, TakesTheLongestStringAndTheMostItems)
{
    const QString longest(MaxStringLength, QChar(u'\u00e9'));
    EXPECT_EQ(checkAnswer(selectionAnswer(longest), Ask::Selection).kind,
              CheckedAnswer::Kind::Answer);
    QJsonObject full = entity();
    QJsonArray lines, telephones;
    for (int i = 0; i < MaxStreetLines; ++i)
        lines.append(longest);
    for (int i = 0; i < MaxTelephones; ++i)
        telephones.append(QJsonObject{{"number", "555"}, {"kind", ""}});
    full["streetLines"] = lines;
    full["telephones"] = telephones;
    QJsonArray entities;
    for (int i = 0; i < MaxEntities; ++i)
        entities.append(full);
    EXPECT_EQ(checkAnswer(pageAnswer(entities), Ask::Page).kind, CheckedAnswer::Kind::Answer);
}

TEST(AnswerBounds, RefusesEveryBreach)
{
    const QString tooLong(MaxStringLength + 1, QLatin1Char('a'));
    using Change = std::function<void(QJsonObject&)>;
    const auto changedEntity = [](const Change& change) {
        QJsonObject e = entity();
        change(e);
        return pageAnswer({e});
    };
    QJsonArray tooManyEntities, tooManyLines, tooManyTelephones;
    for (int i = 0; i <= MaxEntities; ++i)
        tooManyEntities.append(entity());
    for (int i = 0; i <= MaxStreetLines; ++i)
        tooManyLines.append("line");
    for (int i = 0; i <= MaxTelephones; ++i)
        tooManyTelephones.append(QJsonObject{{"number", "555"}, {"kind", "work"}});

    const struct {
        const char* what;
        QJsonObject answer;
        Ask ask;
    } cases[] = {
        {"a selection too long", selectionAnswer(tooLong), Ask::Selection},
        {"a carriage return", selectionAnswer("a\r\nb"), Ask::Selection},
        {"a tab", selectionAnswer("a\tb"), Ask::Selection},
        {"a NUL", selectionAnswer(QString("a") + QChar(0) + "b"), Ask::Selection},
        {"a C1 control", selectionAnswer(QString("a") + QChar(0x85) + "b"), Ask::Selection},
        {"a DEL", selectionAnswer("a\x7f"), Ask::Selection},
        {"a selection that is no string", selectionAnswer(42), Ask::Selection},
        {"no selection",
         [] {
             QJsonObject a = selectionAnswer("x");
             a.remove("selection");
             return a;
         }(),
         Ask::Selection},
        {"a line break in the title",
         [] {
             QJsonObject a = selectionAnswer("x");
             a["title"] = "two\nlines";
             return a;
         }(),
         Ask::Selection},
        {"windowFocused not a boolean",
         [] {
             QJsonObject a = selectionAnswer("x");
             a["windowFocused"] = "yes";
             return a;
         }(),
         Ask::Selection},
        {"a page's answer to the selection", pageAnswer({entity()}), Ask::Selection},
        {"too many entities", pageAnswer(tooManyEntities), Ask::Page},
        {"entities not a list",
         [] {
             QJsonObject a = pageAnswer({});
             a["entities"] = QJsonObject{};
             return a;
         }(),
         Ask::Page},
        {"an entity not an object", pageAnswer({"Acme"}), Ask::Page},
        {"too many street lines",
         changedEntity([&](QJsonObject& e) { e["streetLines"] = tooManyLines; }), Ask::Page},
        {"too many telephones",
         changedEntity([&](QJsonObject& e) { e["telephones"] = tooManyTelephones; }), Ask::Page},
        {"a telephone kind of its own", changedEntity([](QJsonObject& e) {
             e["telephones"] = QJsonArray{QJsonObject{{"number", "555"}, {"kind", "pager"}}};
         }),
         Ask::Page},
        {"a telephone without its number", changedEntity([](QJsonObject& e) {
             e["telephones"] = QJsonArray{QJsonObject{{"kind", "work"}}};
         }),
         Ask::Page},
        {"a line break in a field",
         changedEntity([](QJsonObject& e) { e["locality"] = "Ports\nmouth"; }), Ask::Page},
        {"a field too long", changedEntity([&](QJsonObject& e) { e["email"] = tooLong; }),
         Ask::Page},
        {"a street line too long",
         changedEntity([&](QJsonObject& e) { e["streetLines"] = QJsonArray{tooLong}; }), Ask::Page},
        {"a street line not a string",
         changedEntity([](QJsonObject& e) { e["streetLines"] = QJsonArray{1}; }), Ask::Page},
        {"a missing field", changedEntity([](QJsonObject& e) { e.remove("country"); }), Ask::Page},
        {"a field not a string", changedEntity([](QJsonObject& e) { e["name"] = QJsonValue(); }),
         Ask::Page},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkAnswer(c.answer, c.ask).kind, CheckedAnswer::Kind::Refused) << c.what;
}

} // namespace

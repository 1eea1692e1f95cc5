// A phone's two parts and their texts: what a view and the database object answer, what
// a write sets, and how a phone kept as one text is taken apart.
#include "contactbook/store/phone_number.h"

#include <gtest/gtest.h>

namespace {

TEST(PhoneNumber, ViewAndDatabaseTextsCarryTheCodeOnlyWithANumber)
{
    const struct {
        PhoneNumber phone;
        const char* view;
        const char* data;
    } cases[] = {
        {{"31", "30 482 8138"}, "[+31] 30 482 8138", "+31 30 482 8138"},
        {{"", "212-555-0100"}, "212-555-0100", "212-555-0100"},
        {{"44", ""}, "", ""},
        {{"", ""}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        EXPECT_EQ(phoneViewText(c.phone), QString::fromUtf8(c.view));
        EXPECT_EQ(phoneDataText(c.phone), QString::fromUtf8(c.data));
        // A view's answer written back gives the same phone.
        if (!c.phone.countryCode.isEmpty() && !c.phone.number.isEmpty()) {
            EXPECT_EQ(writtenPhone(phoneViewText(c.phone), {}, [] { return QString(); }), c.phone);
        }
    }
}

TEST(PhoneNumber, AWriteSetsBothPartsOnlyWithABracketedCode)
{
    const PhoneNumber dutch{"31", "30 482 8138"};
    const PhoneNumber none{"", "555 0100"};
    const struct {
        const char* text;
        PhoneNumber current;
        PhoneNumber expected;
    } cases[] = {
        {"[+44] 20 7946 0018", dutch, {"44", "20 7946 0018"}},
        {"  [44]20 7946 0018 ", dutch, {"44", "20 7946 0018"}},
        {"[] 555 0199", dutch, {"", "555 0199"}}, // an empty code says: none
        {"30-482-8139", dutch, {"31", "30-482-8139"}},
        {"", dutch, {"31", ""}}, // the code waits for the next number
        {"+44 20 7946 0018", dutch, {"31", "+44 20 7946 0018"}}, // no brackets: a number
        {"[+4444] 1", dutch, {"31", "[+4444] 1"}},               // no code: a number
        {"[x] 1", dutch, {"31", "[x] 1"}},
        {"555 0199", none, {"49", "555 0199"}}, // no code yet: the default's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(
            writtenPhone(QString::fromUtf8(c.text), c.current, [] { return QStringLiteral("49"); }),
            c.expected);
    }
    int asked = 0;
    writtenPhone(QStringLiteral("1"), dutch, [&] { return ++asked, QString(); });
    EXPECT_EQ(asked, 0) << "the default is looked up only when needed";
}

TEST(PhoneNumber, OneTextIsTakenApartAtItsCode)
{
    const struct {
        const char* text;
        PhoneNumber expected;
    } cases[] = {
        {"+1 613-028-9049", {"1", "613-028-9049"}},
        {"+353 1 234 5678", {"353", "1 234 5678"}},
        {"[+31] 30 482 8138", {"31", "30 482 8138"}},
        {"3130-482-8138", {"", "3130-482-8138"}}, // a code already lost stays lost
        {"+1-613-028-9049", {"", "+1-613-028-9049"}},
        {"+ 555", {"", "+ 555"}},
        {"", {"", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(phoneFromText(QString::fromUtf8(c.text)), c.expected);
    }
}

TEST(PhoneNumber, ACountryCodeIsUpToThreeDigits)
{
    for (const char* code : {"", "1", "44", "353"})
        EXPECT_TRUE(isCountryCode(QString::fromUtf8(code))) << code;
    for (const char* code : {"1234", "+1", "4a", " 1", "١"})
        EXPECT_FALSE(isCountryCode(QString::fromUtf8(code))) << code;
}

} // namespace

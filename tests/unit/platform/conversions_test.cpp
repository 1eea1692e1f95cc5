// Number reading with the automation rules: the leading-number grammar, conversions
// that raise 13 or 6, truth values and rounding half to even.
#include "platform/app_error.h"
#include "platform/conversions.h"

#include <gtest/gtest.h>
#include <QLocale>

namespace {

struct LeadingCase {
    const char* text;
    double value;
};

TEST(LeadingNumber, ReadsSignDigitsDecimalsAndExponentUpToTheFirstOtherCharacter)
{
    const LeadingCase cases[] = {
        {"123+Main", 123}, {"+12+Main", 12}, {"-5+Elm", -5}, {"12.5", 12.5},
        {"12.5.3", 12.5},  {"1E3+St", 1000}, {"2d2", 200},   {"3e-1x", 0.3},
        {"12E+Main", 12},  {"12A", 12},      {"Main", 0},    {"", 0},
        {".5", 0.5},       {"0042", 42},     {"+", 0},       {"-.", 0},
    };
    for (const LeadingCase& c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(Conversions, IntegersRoundHalfToEvenAndRefuseWhatIsNoNumber)
{
    EXPECT_EQ(toInt16(QStringLiteral(" 2.5 ")), 2);
    EXPECT_EQ(toInt16(QStringLiteral("3.5")), 4);
    EXPECT_EQ(toInt32(QStringLiteral("-7")), -7);
    auto number = [](auto f) {
        try {
            f();
        } catch (const AppError& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(number([] { toInt16(QStringLiteral("abc")); }), 13);
    EXPECT_EQ(number([] { toInt16(QStringLiteral("")); }), 13);
    EXPECT_EQ(number([] { toInt16(QStringLiteral("12a")); }), 13);
    EXPECT_EQ(number([] { toInt16(QStringLiteral("40000")); }), 6);
    EXPECT_EQ(number([] { toInt32(QStringLiteral("1e12")); }), 6);
    EXPECT_TRUE(isNumeric(QStringLiteral(" 42 ")));
    EXPECT_FALSE(isNumeric(QStringLiteral("4 2")));
    EXPECT_FALSE(isNumeric(QString()));
}

TEST(Conversions, TruthValuesAcceptWordsAndNumbers)
{
    EXPECT_TRUE(toTruthValue(QStringLiteral("TRUE")));
    EXPECT_FALSE(toTruthValue(QStringLiteral("false")));
    EXPECT_TRUE(toTruthValue(QStringLiteral("2")));
    EXPECT_FALSE(toTruthValue(QStringLiteral("0")));
    EXPECT_THROW(toTruthValue(QStringLiteral("yes")), AppError);
}

TEST(Conversions, ShortestTextDropsZerosAndUsesTheLocaleSeparator)
{
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(shortestNumberText(42), QStringLiteral("42"));
    EXPECT_EQ(shortestNumberText(12.5), QStringLiteral("12.5"));
    EXPECT_EQ(shortestNumberText(1234567), QStringLiteral("1234567"));
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(shortestNumberText(12.5), QStringLiteral("12,5"));
    EXPECT_EQ(shortestNumberText(12345), QStringLiteral("12345"));
    QLocale::setDefault(QLocale::c());
}

} // namespace

// The phone layout rule and the Phone.fmt lookup.
#include "platform/app_error.h"
#include "services/phone_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(PhoneLayout, DigitsAreLaidFromTheRight)
{
    struct Case {
        const char* digits;
        const char* mask;
        const char* laid;
    };
    const Case cases[] = {
        {"5551234567", "###-###-####", "555-123-4567"},
        {"1234567", "###-###-####", "-123-4567"}, // separators stay where digits are missing
        {"442079460018", "###-###-####", "44207-946-0018"}, // surplus at the leftmost "#"
        {"555123456789", "###-###-####", "55512-345-6789"},
        {"0123", "###-###-####", "--123"}, // leading zeros are lost
        {"000", "###-###-####", ""},       // zeros only give no digits
        {"", "###-###-####", ""},          // no digits: nothing at all
        {"2175550101", "(###) ###-####", "(217) 555-0101"},
        {"5", "## ##", " 5"},
        {"0123", "", "0123"}, // no mask: the digits as they are
        {"123", "+## (#)", "+12 (3)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layPhoneDigits(QString::fromLatin1(c.digits), QString::fromLatin1(c.mask)),
                  QString::fromLatin1(c.laid))
            << c.digits << " into " << c.mask;
    EXPECT_EQ(phoneDigits(QStringLiteral("(555) 123-4567 ext. 89")),
              QStringLiteral("555123456789"));
}

TEST(PhoneFmt, FirstMatchingLineGivesTheMaskCutAfterItsLastHash)
{
    const QByteArray file = "44\t#### ### ####\tUnited Kingdom\r\n"
                            "1\t(###) ###-####\tUSA\r\n"
                            "1\t###.###.####\r\n"
                            "33\tno digits here\r\n"
                            "49 broken line without a tab\r\n";
    EXPECT_EQ(phoneFmtMask(file, QStringLiteral("1")), QStringLiteral("(###) ###-####"));
    EXPECT_EQ(phoneFmtMask(file, QStringLiteral("44")), QStringLiteral("#### ### ####"));
    EXPECT_EQ(phoneFmtMask(file, QStringLiteral("33")), QString()); // a mask without "#"
    EXPECT_EQ(phoneFmtMask(file.left(file.indexOf("49 ")), QStringLiteral("4")),
              std::nullopt); // exact codes
    try {
        phoneFmtMask(file, QStringLiteral("61"));
        ADD_FAILURE() << "a line without a tab read before a match must fail";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), ErrorNumber::InvalidCall);
    }
}

} // namespace

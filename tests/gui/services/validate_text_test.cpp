// ValidateText: which keys pass, and the beep for every refused one.
#include "services/modDataValidation.h"
#include "tests/support/counting_beeper.h"

#include <gtest/gtest.h>

namespace {

struct KeyCase {
    int key;
    const char* allowed;
    bool allowBackspace;
    bool passes;
};

TEST(ValidateText, PassesAllowedKeysAndBeepsOnTheRest)
{
    // A refused key must come back as 0. For key 0 the result is therefore 0 either way, and only
    // the beep count shows that it was refused.
    const KeyCase cases[] = {
        {'3', "01234567890,", true, true},
        {',', "01234567890,", true, true},
        {'a', "01234567890,", true, false},
        {' ', "01234567890,", true, false},
        {'.', "01234567890,", true, false},
        {8, "01234567890,", true, true},   // Backspace when allowed
        {8, "01234567890,", false, false}, // and refused otherwise
        {'b', "ABC", false, true},         // compared upper-cased, both ways
        {'B', "abc", false, true},
        {u'\u00e9', "\u00c9", false, true},
        {'d', "abc", false, false},
        {0, "abc", true, false},
    };
    for (const KeyCase& c : cases) {
        // A new beeper for each case keeps the expected count at 0 or 1, whatever earlier keys
        // did.
        CountingBeeper beeps;
        SCOPED_TRACE(testing::Message() << "key " << c.key << " allowed " << c.allowed);
        // The allowed list is decoded from UTF-8, so the two bytes of the accented capital become
        // one character that can match key 233.
        const int result = ValidateText(c.key, QString::fromUtf8(c.allowed), c.allowBackspace);
        EXPECT_EQ(result, c.passes ? c.key : 0);
        EXPECT_EQ(beeps.count, c.passes ? 0 : 1);
    }
}

} // namespace

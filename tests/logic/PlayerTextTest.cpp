// Bytes the player wrote, shown readably: which bytes count as UTF-8 and what Shift-JIS becomes.
#include "PlayerText.h"

#include <gtest/gtest.h>

namespace kisera {
namespace {

// Feeds byte strings to decode and compares the text it returns. UTF-8 is tried first: DF BF would
// be two half-width katakana in Shift-JIS, yet stays one character. Bytes that are not valid UTF-8
// are read as Shift-JIS, and what fits neither becomes U+FFFD: ED A0 80 gives 恝 from its first two
// bytes and the mark for the third.
TEST(PlayerText, Utf8IsKeptAndAnythingElseIsReadAsShiftJis)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string shown;
    };
    const Case cases[] = {
        {"ASCII", "12a", "12a"},
        {"UTF-8 Japanese", "\xE9\xA1\x98\xE3\x81\x84", "願い"},
        {"UTF-8 four bytes", "\xF0\x9F\x8C\xA0", "\xF0\x9F\x8C\xA0"},
        {"UTF-8, the last of two bytes", "\xDF\xBF", "\xDF\xBF"},
        {"Shift-JIS full-width five", "\x82\x54", "５"},
        {"Shift-JIS wish", "\x8A\xE8\x82\xA2", "願い"},
        {"Shift-JIS half-width katakana", "\xB7\xBE\xD7", "ｷｾﾗ"},
        {"UTF-8 cut short is Shift-JIS", "\xE9\xA1", "鬘"},
        {"overlong UTF-8 is no UTF-8", "\xC0\xAF", "ﾀｯ"},
        {"UTF-16 surrogate is no UTF-8", "\xED\xA0\x80", "恝\xEF\xBF\xBD"},
        {"a lead byte at the end", "5\x82", "5\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlayerText::decode(c.bytes), c.shown);
    }
}

} // namespace
} // namespace kisera

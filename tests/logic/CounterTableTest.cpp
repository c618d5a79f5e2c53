// The launch counter against real files on every system: what it writes back and what it reports.
#include "CounterFolder.h"
#include "LaunchCounter.h"
#include "Milestone.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace kisera {
namespace {

using test::CounterFolder;

struct Row {
    const char* name;
    std::string before;
    std::optional<std::int32_t> count; // nullopt: the update fails
    std::string after;                 // bytes written, or the failure's text
};

std::string notInteger(const std::string& line)
{
    return "'" + line + "' は整数ではありません";
}

const Row Rows[] = {
    {"four becomes five", "4\r\n", 5, "5\r\n"},
    {"nineteen becomes twenty", "19\r\n", 20, "20\r\n"},
    {"single line without a break", "3", 4, "4\r\n"},
    {"leading spaces dropped", "  7\r\n", 8, "8\r\n"},
    {"leading zeros", "007", 8, "8\r\n"},
    {"plus sign", "+7", 8, "8\r\n"},
    {"dollar hex", "$13", 20, "20\r\n"},
    {"0x hex", "0x13\n", 20, "20\r\n"},
    {"x hex", "x13", 20, "20\r\n"},
    {"0X hex upper digits", "0XfF", 256, "256\r\n"},
    {"hex leading zeros past eight digits", "$000000000013", 20, "20\r\n"},
    {"hex nine significant digits", "$100000000", std::nullopt, notInteger("$100000000")},
    {"hex all ones is minus one", "$FFFFFFFF", 0, "0\r\n"},
    {"negated hex", "-$1", 0, "0\r\n"},
    {"largest wraps", "2147483647", INT32_MIN, "-2147483648\r\n"},
    {"smallest", "-2147483648", -2147483647, "-2147483647\r\n"},
    {"past the largest", "2147483648", std::nullopt, notInteger("2147483648")},
    {"past the smallest", "-2147483649", std::nullopt, notInteger("-2147483649")},
    {"minus one", "-1", 0, "0\r\n"},
    {"later lines kept", "3\r\nabc\r\n", 4, "4\r\nabc\r\n"},
    {"mixed breaks in later lines", "3\nA\rB\r\nC\n\rD", 4, "4\r\nA\r\nB\r\nC\r\n\r\nD\r\n"},
    {"Shift-JIS later line", "1\r\n\x8a\xf4\x82\xa2\r\n", 2, "2\r\n\x8a\xf4\x82\xa2\r\n"},
    {"NUL in the middle ends the text", std::string("9\r\nab\0cd\r\nef", 12), 10, "10\r\nab\r\n"},
    {"empty file", "", std::nullopt, "リストのインデックスが範囲を超えています (0)"},
    {"NUL first", std::string("\0" "5\r\n", 4), std::nullopt, "リストのインデックスが範囲を超えています (0)"},
    {"break first", "\r\n5\r\n", std::nullopt, notInteger("")},
    {"byte-order mark", "\xEF\xBB\xBF" "5", std::nullopt, notInteger("\xEF\xBB\xBF" "5")},
    {"tab before digits", "\t5", std::nullopt, notInteger("\t5")},
    {"trailing space", "5 ", std::nullopt, notInteger("5 ")},
    {"space after sign", "- 5", std::nullopt, notInteger("- 5")},
    {"spaces only", "   ", std::nullopt, notInteger("   ")},
    {"sign alone", "-", std::nullopt, notInteger("-")},
    {"marker alone", "0x", std::nullopt, notInteger("0x")},
    {"two markers", "$0x1", std::nullopt, notInteger("$0x1")},
    {"format directives are data", "%s%d%n", std::nullopt, notInteger("%s%d%n")},
};

TEST_F(CounterFolder, UpdateWritesTheNextCountOrReportsAndLeavesTheFile)
{
    for (const Row& row : Rows) {
        SCOPED_TRACE(row.name);
        put(row.before);
        LaunchCounter counter(path);
        if (row.count) {
            EXPECT_EQ(counter.update(), *row.count);
            EXPECT_EQ(contents(), row.after);
        } else {
            EXPECT_EQ(failureOf(counter), row.after);
            EXPECT_EQ(contents(), row.before);
        }
        EXPECT_EQ(filesInFolder(), 1u);
    }
}

// Line 1 is quoted as the player wrote it: UTF-8 as it is, Shift-JIS decoded.
TEST_F(CounterFolder, NotAnIntegerQuotesTheLineReadably)
{
    const std::pair<std::string, std::string> cases[] = {
        {"\x82\x54", "５"},                   // Shift-JIS "５"
        {"\x82\xB1\x82\xEA", "これ"},          // Shift-JIS "これ"
        {"\xEF\xBC\x95", "５"},               // the same character in UTF-8
        {"a\x80", "a\xEF\xBF\xBD"},           // a byte that is no character in either
    };
    for (const auto& [line, shown] : cases) {
        SCOPED_TRACE(shown);
        put(line + "\r\n");
        LaunchCounter counter(path);
        EXPECT_EQ(failureOf(counter), "'" + shown + "' は整数ではありません");
        EXPECT_EQ(contents(), line + "\r\n");
    }
}

// The greetings themselves are seen in the window's test; here, that no other count is greeted:
// the milestones do not come round again, and a count wrapped below zero greets nothing.
TEST(Milestone, NoOtherCountIsGreeted)
{
    for (const std::int32_t count : {0, 4, 19, 21, 25, 40, -5, -20})
        EXPECT_FALSE(Milestone::forCount(count).has_value()) << count;
}

} // namespace
} // namespace kisera

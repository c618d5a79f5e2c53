// The failure report's full stop, the same on every system.
#include "FailureText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace kisera {
namespace {

TEST(FailureText, AddsAFullStopAfterCharactersThatSortAfterIt)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"abc", "abc."},
        {"リストのインデックスが範囲を超えています (0)", "リストのインデックスが範囲を超えています (0)"},
        {"done.", "done."},
        {"a-", "a-"},   // '-' sorts before '.'
        {"a/", "a/."},  // '/' sorts after it
        {"a 5", "a 5."},
        {"MCI デバイスがありません", "MCI デバイスがありません."},
        {"ファイル \"x\" は開けません。", "ファイル \"x\" は開けません。."},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(FailureText::withFullStop(text), shown) << text;
}

} // namespace
} // namespace kisera

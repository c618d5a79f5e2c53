// Tests of the pace a listener needs, as reckoned from the words' readings.
#include "ListeningPace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string_view>

namespace {

using kisera::ListeningPace;

// How long Open JTalk's own voice (nitech-jp-atr503-m001, speed 1) takes to say each, as measured
// from its output (tests/tools/voicepace.py prints them all): the reckoning must stay within 10 %.
// The rows hold small kana, long vowels, digits, pauses and several words in one utterance.
TEST(ListeningPace, ReckonsOpenJTalksTimeFromTheReadings)
{
    struct Case {
        std::initializer_list<std::string_view> words;
        double seconds;
    };
    const Case cases[] = {
        {{"クリア"}, 1.25},
        {{"願い", "プッシュボタン", "ピリオド"}, 3.36},
        {{"流れ星です　願いは3つ"}, 3.17},
        {{"願いをかなえました　のこり1つ"}, 3.31},
        {{"押すと夜がはじまります　流れ星が来たら　三つの願いをかけてください"}, 6.16},
        {{"キセラ　1.3"}, 2.50}, // as said: キセラ、イッテンサン
        {{"return"}, 2.47},
        {{"ビットマップイメージが不正です"}, 2.81},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.words.begin());
        const double reckoned = ListeningPace::voiceMs(c.words) / 1000.0;
        EXPECT_LT(std::abs(reckoned - c.seconds) / c.seconds, 0.10) << reckoned << " s";
    }
}

TEST(ListeningPace, AskedForWordsWithoutAReadingFails)
{
    EXPECT_THROW(ListeningPace::voiceMs({"流れ星です　願いは4つ"}), std::logic_error);
}

// The wishes stand long enough for the slowest way the first wish is reached, the player's three
// presses and what is said after the last, by what speech-dispatcher recorded on Debian 12 with
// Open JTalk (the longest of each): the window's name, the notification and the star gone said
// before the second star's words (3.6 + 2.9 + 3.0 s), its words (3.6 + 3.4 s), the player who
// reacts in 0.5 s and presses 0.4 s apart (1.3 s), the last press's key and words (2.7 + 2.7 + 3.9 s).
TEST(ListeningPace, AGentleNightsWishesStandAsLongAsTheWordsANightNeeds)
{
    const int stand = ListeningPace::gentle().wishesStand;
    EXPECT_GE(stand, 9500 + 7000 + 1300 + 9300);
    EXPECT_LT(stand, 40000) << "a night no player would wait for";
}

} // namespace

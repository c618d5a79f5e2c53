// Where the night's words go: with the wish that takes the focus, or on their own, and when a
// wish's words are dropped.
#include "Announcements.h"

#include "SpokenText.h"
#include "Texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kisera {
namespace {

using Scene = Narration::Scene;
// Given as `focusTo` in steps where no wish takes the focus.
constexpr std::optional<std::size_t> NoFocus = std::nullopt;

// One call of tell and what must follow: `scene` and `focusTo` go in, the remaining fields are
// expected. In the rows below the scene's middle value falls from 3 as wishes are made, and its
// last is true at the clear.
struct Step {
    const char* what;
    Scene scene;
    std::optional<std::size_t> focusTo;
    std::optional<std::size_t> dropped;
    std::optional<std::size_t> withWish;
    std::optional<std::string> notice; // as shown; said as SpokenText::lastWords
    std::string wish0;                 // the first wish's description afterwards (not made)
};

void play(const std::vector<Step>& steps, bool clearSaidByCaption)
{
    // One object lives through all steps, so each row depends on those before it; moving or
    // removing a row changes what later ones should expect.
    Announcements announcements;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const Announcements::Told told = announcements.tell(step.scene, step.focusTo, clearSaidByCaption);
        EXPECT_EQ(told.dropped, step.dropped);
        EXPECT_EQ(told.withWish, step.withWish);
        EXPECT_EQ(told.notice, step.notice ? std::optional(SpokenText::lastWords(*step.notice)) : std::nullopt);
        // Asks about wish 0 in every step, so words held by another wish show only in `withWish`.
        EXPECT_EQ(announcements.wishDescription(0, false), step.wish0);
    }
}

TEST(Announcements, WordsGoWithTheWishThatTakesTheFocusAndAreDroppedWhenNewerComeOrItGoes)
{
    const std::string star = SpokenText::lastWords(text::starArrived(3));
    // For example, the star's words go with wish 0, survive a repeated scene, and are dropped by
    // the Tab to wish 1. Enter then takes the count from 3 to 2 with the focus on wish 2, so the
    // words go there and there is no notice. The click takes it to 1 without a focus move: wish
    // 2's words are dropped and wishMade(1) comes as a notice.
    play({
             {"idle rolls", {false, 0, false}, NoFocus, {}, {}, {}, ""},
             {"a star: the first wish takes the focus", {true, 3, false}, 0, {}, 0, {}, star},
             {"frames go by", {true, 3, false}, NoFocus, {}, {}, {}, star},
             {"Tab to the second wish: the words stay behind", {true, 3, false}, 1, 0, {}, {}, ""},
             {"Enter: made, the focus on", {true, 2, false}, 2, {}, 2, {}, ""},
             {"a click with the mouse", {true, 1, false}, NoFocus, 2, {}, text::wishMade(1), ""},
             {"the star goes", {false, 0, false}, NoFocus, {}, {}, std::string(text::StarGone), ""},
             {"the next star, the focus with it", {true, 3, false}, 0, {}, 0, {}, star},
             {"it goes unmade: its words with it", {false, 0, false}, NoFocus, 0, {}, std::string(text::StarGone), ""},
             {"a star, then the clear", {true, 3, false}, 0, {}, 0, {}, star},
             {"every wish made by mouse", {true, 0, false}, NoFocus, 0, {}, text::wishMade(0), ""},
             {"cleared", {false, 0, true}, NoFocus, {}, {}, std::string(text::ClearCaption), ""},
         },
         false);
}

TEST(Announcements, TheClearIsLeftToTheCaptionWhereThePlatformSaysIt)
{
    const std::string star = SpokenText::lastWords(text::starArrived(3));
    // The flag silences only the clear: the last wish made still gives its notice, and the same
    // cleared scene that gave ClearCaption above gives none here.
    play({
             {"a star", {true, 3, false}, 0, {}, 0, {}, star},
             {"all made", {true, 0, false}, NoFocus, 0, {}, text::wishMade(0), ""},
             {"cleared: nothing of its own", {false, 0, true}, NoFocus, {}, {}, {}, ""},
         },
         true);
}

TEST(Announcements, AMadeWishIsDescribedAsMade)
{
    Announcements announcements;
    // Wish 0 now holds the star's words, yet asked about as made it answers WishMade instead; wish
    // 1 was given no words and stays empty.
    announcements.tell({true, 3, false}, 0);
    EXPECT_EQ(announcements.wishDescription(0, true), SpokenText::lastWords(text::WishMade));
    EXPECT_EQ(announcements.wishDescription(1, false), "");
}

} // namespace
} // namespace kisera

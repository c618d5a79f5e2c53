// Keyboard focus among windowless controls: where it starts, where Tab and Enter take it, and
// that a hidden control never holds it.
#include "KeyboardFocus.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kisera {
namespace {

// Three controls, left to right; a click makes a control done, as a click makes a wish.
struct Row {
    std::vector<bool> shown{true, true, true};
    std::vector<bool> done{false, false, false};
    std::vector<int> clicks;

    KeyboardFocus focus{{control(0), control(1), control(2)}};

    KeyboardFocus::Control control(std::size_t i)
    {
        return {[this, i] { return bool(shown[i]); },
                [this, i] {
                    clicks.push_back(static_cast<int>(i));
                    done[i] = true;
                },
                [this, i] { return bool(done[i]); }};
    }
};

constexpr int None = -1;
int at(const KeyboardFocus& focus)
{
    return focus.current() ? static_cast<int>(*focus.current()) : None;
}

TEST(KeyboardFocus, FollowGivesTheFocusToTheFirstShownControlNotDoneAndDropsItFromAHiddenOne)
{
    struct Case {
        const char* name;
        std::vector<bool> shown;
        std::vector<bool> done;
        int expected;
    };
    const Case cases[] = {
        {"nothing shown", {false, false, false}, {false, false, false}, None},
        {"all shown", {true, true, true}, {false, false, false}, 0},
        {"the first done", {true, true, true}, {true, false, false}, 1},
        {"the first hidden", {false, true, true}, {false, false, false}, 1},
        {"all done", {true, true, true}, {true, true, true}, None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Row row;
        row.shown = c.shown;
        row.done = c.done;
        row.focus.follow();
        EXPECT_EQ(at(row.focus), c.expected);
    }

    // A focused control keeps the focus while it shows, done or not, and loses it when hidden.
    Row row;
    row.focus.follow();
    row.done[0] = true;
    row.focus.follow();
    EXPECT_EQ(at(row.focus), 0);
    row.shown = {false, false, false};
    row.focus.follow();
    EXPECT_EQ(at(row.focus), None);
}

TEST(KeyboardFocus, TabAndShiftTabGoRoundTheShownControls)
{
    Row row;
    row.shown = {true, false, true};
    row.focus.step(true); // from nothing, forward: the first shown
    EXPECT_EQ(at(row.focus), 0);
    row.focus.step(true); // the hidden one is passed over
    EXPECT_EQ(at(row.focus), 2);
    row.focus.step(true); // round to the start
    EXPECT_EQ(at(row.focus), 0);
    row.focus.step(false);
    EXPECT_EQ(at(row.focus), 2);

    Row backwards;
    backwards.focus.step(false); // from nothing, backward: the last shown
    EXPECT_EQ(at(backwards.focus), 2);

    Row hidden;
    hidden.shown = {false, false, false};
    hidden.focus.step(true);
    EXPECT_EQ(at(hidden.focus), None);
}

TEST(KeyboardFocus, EachPressMakesTheFocusedControlAndMovesOnToTheNextNotDone)
{
    Row row;
    row.done[0] = true; // made by the mouse already
    row.focus.step(true);
    ASSERT_EQ(at(row.focus), 0);
    row.focus.press(); // a done control can be pressed again; the focus moves on to 1
    EXPECT_EQ(at(row.focus), 1);
    row.focus.press();
    EXPECT_EQ(at(row.focus), 2);
    row.focus.press(); // nothing left to make: the focus stays
    EXPECT_EQ(at(row.focus), 2);
    EXPECT_EQ(row.clicks, (std::vector<int>{0, 1, 2}));

    // Round and round: from the last control the next one not done is the first.
    Row wrap;
    wrap.focus.step(false);
    wrap.focus.press();
    EXPECT_EQ(at(wrap.focus), 0);

    // A key never reaches a hidden control, nor anything while nothing has the focus.
    Row gone;
    gone.focus.follow();
    gone.shown[0] = false;
    gone.focus.press();
    Row none;
    none.focus.press();
    EXPECT_TRUE(gone.clicks.empty());
    EXPECT_TRUE(none.clicks.empty());
}

} // namespace
} // namespace kisera

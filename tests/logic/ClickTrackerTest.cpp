// Clicks on windowless controls: where a press lands and when a release is a click.
#include "ClickTracker.h"

#include <gtest/gtest.h>

#include <vector>

namespace kisera {
namespace {

// A picture below two overlapping labels; each click is recorded by the control's number.
struct Surface {
    Rect picture{0, 0, 100, 40};
    Rect lower{10, 35, 20, 10}; // overlaps the picture's last rows
    Rect upper{20, 35, 20, 10};
    bool lowerShown = true;
    bool upperShown = true;
    std::vector<int> clicks;

    ClickTracker tracker{{
        {[this] { return picture; }, [] { return true; }, [this] { clicks.push_back(0); }},
        {[this] { return lower; }, [this] { return lowerShown; }, [this] { clicks.push_back(1); }},
        {[this] { return upper; }, [this] { return upperShown; }, [this] { clicks.push_back(2); }},
    }};

    // The control clicked by a release here, or -1 for none.
    int release(Point at)
    {
        clicks.clear();
        tracker.release(at);
        EXPECT_LE(clicks.size(), 1u);
        return clicks.empty() ? -1 : clicks.front();
    }
};

TEST(ClickTracker, ReleaseOverThePressedControlIsAClick)
{
    struct Case {
        const char* name;
        Point press;
        Point release;
        int clicked;
    };
    const Case cases[] = {
        {"on the picture", {5, 5}, {6, 6}, 0},
        {"on the lower label", {12, 42}, {12, 42}, 1},
        {"where both overlap, the upper", {25, 42}, {25, 42}, 2},
        {"released on another control", {12, 42}, {35, 42}, -1},
        {"released outside everything", {5, 5}, {150, 5}, -1},
        {"pressed outside everything", {150, 5}, {5, 5}, -1},
        {"released on the label over the picture", {12, 42}, {14, 36}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s;
        s.tracker.press(c.press);
        EXPECT_EQ(s.release(c.release), c.clicked);
    }
}

TEST(ClickTracker, HiddenControlsTakeNoPressButAPressedOneStillClicks)
{
    Surface s;
    s.lowerShown = false;
    s.tracker.press({12, 42}); // a hidden label below the picture: nothing
    EXPECT_EQ(s.release({12, 42}), -1);
    s.tracker.press({12, 37}); // a hidden label over the picture: the picture takes it
    EXPECT_EQ(s.release({12, 37}), 0);

    s.lowerShown = true;
    s.tracker.press({12, 42});
    s.lowerShown = false; // hidden while the button is held
    EXPECT_EQ(s.release({12, 42}), 1);
}

TEST(ClickTracker, SecondPressOfADoubleClickIsNoClick)
{
    Surface s;
    s.tracker.press({5, 5});
    EXPECT_EQ(s.release({5, 5}), 0);
    s.tracker.press({5, 5});
    s.tracker.doubleClick();
    EXPECT_EQ(s.release({5, 5}), -1);
    // A release without any press is nothing either.
    EXPECT_EQ(s.release({5, 5}), -1);
}

} // namespace
} // namespace kisera

// The shooting-star game driven through a recording view: timelines, judgement, clear, failures.
#include "Game.h"

#include "Failure.h"
#include "RecordingView.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kisera {
namespace {

using test::RecordingView;
using Log = std::vector<std::string>;

// Each test starts with the panel already clicked and an empty log, so its first tick is the
// night's first roll. That roll is 0, so one TimerTimer() puts a star in flight at frame 1.
// Interval 103 and tick 48 can be asserted outright because the generator's draws are the same in
// every run.
class GameTest : public ::testing::Test {
protected:
    GameTest() : game(view)
    {
        game.initialise();
        game.Panel1Click();
        view.takeLog();
    }

    // Ticks until a star starts; returns the number of ticks that took.
    int ticksUntilStar()
    {
        // The tick comes before the check, so a call made while a star is at frame 1 counts on to
        // the next star. The cap turns a night without stars into a test failure instead of a
        // hang.
        for (int tick = 1; tick < 100000; ++tick) {
            game.TimerTimer();
            if (game.StarFrame() == 1)
                return tick;
        }
        // ADD_FAILURE records the failure without returning, as a fatal assertion could not be
        // used in a function that returns a value; the 0 is only a filler.
        ADD_FAILURE() << "no star started";
        return 0;
    }

    // A Failure thrown by one tick leaves the loop at once, so callers tick up to the failing
    // frame and wrap that last tick in EXPECT_THROW themselves.
    void tick(int count)
    {
        for (int i = 0; i < count; ++i)
            game.TimerTimer();
    }

    void clickAllWishes()
    {
        game.Label1Click();
        game.Label2Click();
        game.Label3Click();
    }

    // The view is declared before the game because members are built in this order and the game
    // keeps calling the view it was given.
    RecordingView view;
    Game game;
};

TEST(GameStart, InitialiseAndPanelClick)
{
    RecordingView view;
    Game game(view);
    game.initialise();
    EXPECT_EQ(view.takeLog(), (Log{"load .\\dat\\0.bmp", "Label1 hide", "Label2 hide", "Label3 hide"}));
    EXPECT_EQ(game.StarFrame(), Game::NoStar);
    EXPECT_FALSE(game.Cleared());

    // No interval call is logged here: the idle rolls begin at the period the view already has,
    // and the first star is what changes it.
    game.Panel1Click();
    EXPECT_EQ(view.takeLog(), (Log{"hide panel", "timer on"}));
    EXPECT_EQ(view.interval, 180);
}

TEST_F(GameTest, TickStartedStarShowsSevenFramesAndIsJudgedOnTheSeventh)
{
    // One tick does two things here: the roll starts the star at frame 0 with the empty sky, then
    // the same tick advances it to frame 1. That is why both 0.bmp and 1.bmp are loaded but there
    // is a single repaint, at the end.
    game.TimerTimer();
    EXPECT_EQ(view.takeLog(), (Log{"interval 103", "load .\\dat\\0.bmp", "Label1 at 40,145", "Label2 at 60,145",
                                   "Label3 at 120,145", "Label1 show", "Label2 show", "Label3 show",
                                   "load .\\dat\\1.bmp", "repaint"}));
    EXPECT_EQ(view.painted, ".\\dat\\1.bmp");
    for (int frame = 2; frame <= 6; ++frame) {
        game.TimerTimer();
        EXPECT_EQ(view.takeLog(), (Log{"load .\\dat\\" + std::to_string(frame) + ".bmp", "repaint"}));
        EXPECT_EQ(game.StarFrame(), frame);
    }
    // The judgement follows the loading of frame 7 and precedes the repaint, so the wishes vanish
    // in the same paint that shows the last frame. Their colour goes back to yellow, ready for the
    // next star.
    game.TimerTimer();
    EXPECT_EQ(view.takeLog(), (Log{"load .\\dat\\7.bmp", "Label1 hide", "Label2 hide", "Label3 hide",
                                   "Label1 colour 00FFFF", "Label2 colour 00FFFF", "Label3 colour 00FFFF",
                                   "repaint"}));
    EXPECT_EQ(game.StarFrame(), Game::NoStar);
    EXPECT_FALSE(game.Cleared());
    // Frame 7 stays on screen; the pace of the star goes on driving the idle rolls.
    game.TimerTimer();
    EXPECT_EQ(view.takeLog(), Log{});
    EXPECT_EQ(view.picture, ".\\dat\\7.bmp");
    EXPECT_EQ(view.interval, 103);
}

TEST_F(GameTest, SecondStarStartsOnTheFortyEighthTick)
{
    EXPECT_EQ(ticksUntilStar(), 1);
    EXPECT_EQ(view.interval, 103);
    // The first call used tick 1 and the second counts from there, 47 more. Ticks 2 to 7 fly the
    // first star, so the idle rolls behind this number are those of ticks 8 to 48.
    const int secondStar = 1 + ticksUntilStar();
    EXPECT_EQ(secondStar, 48);
    EXPECT_EQ(view.interval, 177);
    EXPECT_EQ(view.wish(Wish::Label1).left, 20);
    EXPECT_EQ(view.wish(Wish::Label2).left, 100);
    EXPECT_EQ(view.wish(Wish::Label3).left, 160);
    for (Wish w : {Wish::Label1, Wish::Label2, Wish::Label3}) {
        EXPECT_EQ(view.wish(w).top, 145);
        EXPECT_TRUE(view.wish(w).visible);
    }
}

// A star starts on a roll of 0 of 100, and on no other: through a long night, the game's next draw
// (the generator's own, asked of a copy) is 0 exactly on the ticks that start a star.
TEST_F(GameTest, AStarStartsOnARollOfZeroAndOnNoOther)
{
    int stars = 0, rolls = 0, ones = 0;
    for (int tick = 0; tick < 20000; ++tick) {
        const bool idle = game.StarFrame() == Game::NoStar;
        // Drawing from a copy foretells the roll without moving the game's own generator, which
        // would change the night under test.
        Generator next = game.generator();
        const int roll = next.draw(100);
        game.TimerTimer();
        // A star in flight makes no roll, so the foretold number means nothing on this tick.
        if (!idle)
            continue;
        ++rolls;
        ones += roll == 1 ? 1 : 0;
        const bool started = game.StarFrame() == 1;
        ASSERT_EQ(started, roll == 0) << "tick " << tick << " rolled " << roll;
        stars += started ? 1 : 0;
    }
    EXPECT_GT(stars, 10);
    EXPECT_GT(ones, 10) << "the night met too few rolls of 1 to tell them from 0";
}

TEST_F(GameTest, ClickStartedStarShowsTheEmptySkyUntilTheNextTick)
{
    // A click rolls like a tick but does not advance the star, so it stays at frame 0 and is
    // judged one tick later than a star started by the timer: seven ticks after the click instead
    // of six after the starting tick.
    game.Image1Click();
    EXPECT_EQ(game.StarFrame(), 0);
    EXPECT_EQ(view.picture, ".\\dat\\0.bmp");
    Log log = view.takeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "repaint"), 0);
    EXPECT_EQ(log.back(), "Label3 show");

    for (int frame = 1; frame <= 6; ++frame) {
        game.TimerTimer();
        EXPECT_EQ(game.StarFrame(), frame);
    }
    game.TimerTimer(); // the seventh tick after the click judges
    EXPECT_EQ(view.painted, ".\\dat\\7.bmp");
    EXPECT_EQ(game.StarFrame(), Game::NoStar);
}

TEST_F(GameTest, ClicksOnThePictureMakeNoDrawWhileAStarIsInFlight)
{
    game.TimerTimer();
    const auto state = game.generator().state();
    // The star is at frame 1 here and the five ticks take it to 6, so each click falls within the
    // flight. The tick after the loop is the seventh frame, which ends it.
    for (int i = 0; i < 5; ++i) {
        game.Image1Click();
        game.TimerTimer();
        EXPECT_EQ(game.generator().state(), state);
    }
    // Once the star has passed, a click on the picture rolls again.
    game.TimerTimer();
    EXPECT_EQ(game.StarFrame(), Game::NoStar);
    game.Image1Click();
    EXPECT_NE(game.generator().state(), state);
}

// A gentle night is the same night, only its stars fly slower: the same calls tick by tick, but
// for the intervals, which stretch each star's frames and go back to the drawn pace after it.
// A pace slower than every drawn one stretches every star; one within the drawn 100 to 199 ms
// keeps the stars that are slower already.
class GamePace : public testing::TestWithParam<int> {};

TEST_P(GamePace, GentleNightStretchesOnlyTheStarsFrames)
{
    const int stand = GetParam();
    RecordingView quickView, gentleView;
    Game quick(quickView), gentle(gentleView);
    quick.initialise();
    gentle.initialise();
    quick.Panel1Click();
    gentle.Panel1Click(Pace{stand});
    // Intervals are where the two nights may differ, so they are taken out of the logs here and
    // compared on their own below.
    const auto withoutIntervals = [](Log log) {
        log.erase(std::remove_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("interval ", 0) == 0; }),
                  log.end());
        return log;
    };
    int stars = 0;
    // 200 ticks cover the whole story: the first star starts on tick 1 and passes unwished, the
    // second starts on tick 48, gets its wishes on tick 49 and clears the game on tick 54. A
    // cleared game's ticks roll no more, so the count stays at two stars.
    for (int tick = 1; tick <= 200; ++tick) {
        SCOPED_TRACE(tick);
        quick.TimerTimer();
        gentle.TimerTimer();
        if (tick == 3) { // a picture click during the star takes part as well
            quick.Image1Click();
            gentle.Image1Click();
        }
        if (quick.StarFrame() == 1)
            ++stars;
        if (quick.StarFrame() == 2 && stars == 2) { // no wish made in the first star, all in the second
            for (Game* game : {&quick, &gentle}) {
                game->Label1Click();
                game->Label2Click();
                game->Label3Click();
            }
        }
        const Log quickLog = quickView.takeLog();
        EXPECT_EQ(withoutIntervals(gentleView.takeLog()), withoutIntervals(quickLog));
        EXPECT_EQ(gentle.StarFrame(), quick.StarFrame());
        EXPECT_EQ(gentle.Cleared(), quick.Cleared());
        if (quick.StarFrame() >= 1 && quick.StarFrame() < Game::LastFrame) {
            // The stand is shared among six frames and rounded up, so that the total is not short:
            // 20000 gives 3334 a frame, 20004 in all. 900 gives 150, which stretches the first
            // star's 103 but leaves the second star's 177 alone.
            EXPECT_EQ(gentleView.interval, std::max(quickView.interval, (stand + 5) / 6));
            EXPECT_GE(Game::StandingFrames * gentleView.interval, stand) << "the wishes stand six frames";
        } else {
            EXPECT_EQ(gentleView.interval, quickView.interval);
        }
    }
    EXPECT_EQ(stars, 2);
    EXPECT_TRUE(gentle.Cleared());
}

INSTANTIATE_TEST_SUITE_P(Stands, GamePace, testing::Values(20000, 900));

TEST_F(GameTest, FrameSevenJudgesTheWishes)
{
    struct Case {
        bool label1, label2, label3;
        bool cleared;
    };
    const Case cases[] = {
        {true, true, true, true},
        {true, true, false, false},
        {false, true, true, false},
        {true, false, true, false},
        {false, false, false, false},
    };
    // Every case needs a view and a game of its own, since a clear lasts and would spoil the next
    // case. The first tick starts the star at frame 1, and the six after the clicks bring it to
    // the judgement.
    for (const Case& c : cases) {
        RecordingView v;
        Game g(v);
        g.initialise();
        g.Panel1Click();
        g.TimerTimer();
        if (c.label1)
            g.Label1Click();
        if (c.label2)
            g.Label2Click();
        if (c.label3)
            g.Label3Click();
        for (int i = 0; i < 6; ++i)
            g.TimerTimer();
        SCOPED_TRACE(testing::Message() << c.label1 << c.label2 << c.label3);
        EXPECT_EQ(g.Cleared(), c.cleared);
        EXPECT_EQ(g.StarFrame(), Game::NoStar);
        for (Wish w : {Wish::Label1, Wish::Label2, Wish::Label3}) {
            EXPECT_FALSE(v.wish(w).visible);
            EXPECT_EQ(v.wish(w).colour, clYellow);
        }
    }
}

TEST_F(GameTest, WishClickedAfterTheJudgementStartsTheNextStarMade)
{
    game.TimerTimer();
    tick(6);
    // A press that began on the wish ends after the tick that hid it.
    game.Label2Click();
    EXPECT_EQ(view.wish(Wish::Label2).colour, clWhite);
    // Starting a star places and shows the wishes but does not touch their colours; the judgement
    // alone resets them, so the late click's white survives into this star.
    ticksUntilStar();
    EXPECT_EQ(view.wish(Wish::Label2).colour, clWhite);
    EXPECT_EQ(view.wish(Wish::Label1).colour, clYellow);
}

TEST_F(GameTest, ClearedGameShowsCaptionAndPictureOnEveryTick)
{
    game.TimerTimer();
    clickAllWishes();
    tick(6);
    ASSERT_TRUE(game.Cleared());
    view.takeLog();
    for (int i = 0; i < 3; ++i) {
        game.TimerTimer();
        EXPECT_EQ(view.takeLog(), (Log{"caption クリア!", "load .\\dat\\cl.bmp"}));
    }
    EXPECT_TRUE(game.Cleared());
    EXPECT_EQ(game.StarFrame(), Game::NoStar);
}

TEST_F(GameTest, PictureClickAfterTheClearCanLeaveTheStarStuckAtZero)
{
    game.TimerTimer();
    clickAllWishes();
    tick(6);
    ASSERT_TRUE(game.Cleared());
    // A cleared game's clicks still roll, and a roll other than 0 leaves no star, so this repeats
    // until one starts. Its frame then stays at 0, because a cleared game's tick sets the caption
    // and the picture and does not advance the star.
    while (game.StarFrame() != 0)
        game.Image1Click();
    EXPECT_TRUE(view.wish(Wish::Label1).visible);
    game.TimerTimer();
    EXPECT_EQ(game.StarFrame(), 0);
    EXPECT_EQ(view.picture, ".\\dat\\cl.bmp");
    EXPECT_TRUE(view.wish(Wish::Label3).visible);
    const auto state = game.generator().state();
    game.Image1Click();
    EXPECT_EQ(game.generator().state(), state);
    game.Label1Click();
    EXPECT_EQ(view.wish(Wish::Label1).colour, clWhite);
}

TEST_F(GameTest, MissingSkyStopsTheRollAfterStarFrameIsSet)
{
    view.missingPictures.insert(".\\dat\\0.bmp");
    // The interval and frame 0 are set before the sky is loaded, so the exception leaves a star in
    // flight whose wishes were not placed or shown.
    EXPECT_THROW(game.TimerTimer(), Failure);
    EXPECT_EQ(game.StarFrame(), 0);
    EXPECT_EQ(view.interval, 103);
    const Log log = view.takeLog();
    EXPECT_EQ(log, (Log{"interval 103", "load .\\dat\\0.bmp"})); // no wishes, no advance, no repaint

    // The star's frames still advance on the following ticks.
    game.TimerTimer();
    EXPECT_EQ(game.StarFrame(), 1);
    EXPECT_EQ(view.painted, ".\\dat\\1.bmp");
}

TEST_F(GameTest, FailedFrameKeepsTheAdvancedStarFrame)
{
    view.missingPictures.insert(".\\dat\\3.bmp");
    tick(2);
    // The frame number goes up before its picture is loaded. A failure therefore skips frame 3
    // instead of trying it again: the old picture stays and the next tick goes on to 4.
    EXPECT_THROW(game.TimerTimer(), Failure);
    EXPECT_EQ(game.StarFrame(), 3);
    EXPECT_EQ(view.picture, ".\\dat\\2.bmp");
    EXPECT_EQ(view.takeLog().back(), "load .\\dat\\3.bmp");
    game.TimerTimer();
    EXPECT_EQ(game.StarFrame(), 4);
}

TEST_F(GameTest, MissingLastFrameLeavesTheStarAtSevenForGood)
{
    view.missingPictures.insert(".\\dat\\7.bmp");
    game.TimerTimer();
    clickAllWishes();
    tick(5);
    // The load throws before the judgement that would end the star. At 7 there is no further frame
    // to advance to, and the star still counts as in flight, so neither ticks nor clicks do
    // anything, and three made wishes bring no clear.
    EXPECT_THROW(game.TimerTimer(), Failure);
    EXPECT_EQ(game.StarFrame(), 7);
    EXPECT_EQ(view.picture, ".\\dat\\6.bmp");
    const auto state = game.generator().state();
    view.takeLog();
    for (int i = 0; i < 50; ++i) {
        game.TimerTimer();
        game.Image1Click();
    }
    EXPECT_EQ(view.takeLog(), Log{});
    EXPECT_EQ(game.generator().state(), state);
    EXPECT_FALSE(game.Cleared());
    EXPECT_TRUE(view.wish(Wish::Label2).visible);
}

TEST_F(GameTest, RefusedTimerStopsTheRollBeforeTheStarStarts)
{
    view.refuseTimer = true;
    // Setting the interval is the first step of a star's start, so a refusal here leaves no star
    // behind, unlike a missing sky, which fails one step later.
    EXPECT_THROW(game.TimerTimer(), Failure);
    EXPECT_EQ(game.StarFrame(), Game::NoStar);
    EXPECT_EQ(view.takeLog(), Log{"interval 103"});
}

TEST(GameStart, RefusedTimerStopsThePanelClickAfterThePanelIsHidden)
{
    RecordingView view;
    view.refuseTimer = true;
    Game game(view);
    game.initialise();
    EXPECT_THROW(game.Panel1Click(), Failure);
    EXPECT_FALSE(view.panelShown);
    EXPECT_FALSE(view.enabled);
}

TEST(GameStart, MissingSkyAtStartUpLeavesTheWishesShown)
{
    RecordingView view;
    view.missingPictures.insert(".\\dat\\0.bmp");
    Game game(view);
    // The sky is loaded before the wishes are hidden, so the exception skips the hiding and they
    // keep the visible state the view began with.
    EXPECT_THROW(game.initialise(), Failure);
    EXPECT_EQ(game.StarFrame(), Game::NoStar);
    EXPECT_TRUE(view.wish(Wish::Label1).visible);
}

} // namespace
} // namespace kisera

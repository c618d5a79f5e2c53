// The window's rules driven through a recording front end: start-up, the close, clicks, keys, the
// focus and the night's words, the timer and the failure report, the same for every front end.
#include "Form.h"

#include "Failure.h"
#include "FailureText.h"
#include "RecordingFrontEnd.h"
#include "SpokenText.h"
#include "TempFolder.h"
#include "Texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kisera {
namespace {

using test::RecordingFrontEnd;
using Log = std::vector<std::string>;
constexpr Wish AllWishes[] = {Wish::Label1, Wish::Label2, Wish::Label3};

// A form in a play folder of its own ("sav.dat" counting `count - 1` starts so far), created.
class FormTest : public ::testing::Test {
protected:
    explicit FormTest(int count = 1)
    {
        folder.enter();
        folder.write("sav.dat", std::to_string(count - 1) + "\r\n");
    }

    void create()
    {
        form = std::make_unique<Form>(front);
        form->create();
    }

    // Runs what was left for after the event, as the front end's loop does.
    void settle()
    {
        while (std::exchange(front.soonAsked, false))
            form->afterEvent();
    }

    // The panel pressed with the mouse, then ticks until a star flies (its wishes shown).
    void untilStar(Form::By by = Form::By::Mouse)
    {
        form->panelPressed(by);
        for (int i = 0; i < 100000 && form->game().StarFrame() != 1; ++i)
            form->tick();
        ASSERT_EQ(form->game().StarFrame(), 1);
        settle();
        front.takeLog();
    }

    // A click in the middle of a wish.
    void click(Wish wish)
    {
        const Rect place = form->wishPlace(wish);
        const Point middle{place.left + place.width / 2, place.top + place.height / 2};
        form->press(middle);
        form->release(middle);
    }

    void ticksToTheStarsEnd()
    {
        while (form->game().StarFrame() != Game::NoStar)
            form->tick();
    }

    test::TempFolder folder;
    RecordingFrontEnd front;
    std::unique_ptr<Form> form;
};

// ---- start-up and the end

class FormStartUp : public FormTest, public ::testing::WithParamInterface<int> {
protected:
    FormStartUp() : FormTest(GetParam()) {}
};

// The game first, then the count, then the song, then the greeting (once the song sounds): the
// 20th start ends the program before the window shows.
TEST_P(FormStartUp, RunsItsStepsInOrder)
{
    create();
    Log expected{"load .\\dat\\0.bmp",    "redraw 0,0 183x145", "redraw 39,144 20x12", "soon",
                 "tell Label1 hidden",    "redraw 13,140 20x12", "tell Label2 hidden", "redraw 65,144 20x12",
                 "tell Label3 hidden"};
    expected.push_back("song open .\\dat\\rezizidaz.mp3");
    expected.push_back("song play");
    const int count = GetParam();
    if (count % 5 == 0) {
        expected.push_back("song await");
        const char* greetings[] = {"ほしにねがいを", "夜は自分を思う時", "願いがかないますように", "夜はあけました"};
        expected.push_back(std::string("box none: ") + greetings[count / 5 - 1]);
        expected.push_back("box closed");
    }
    EXPECT_EQ(front.takeLog(), expected);
    EXPECT_EQ(form->endRequested(), count == 20);
    EXPECT_EQ(folder.read("sav.dat"), std::to_string(count) + "\r\n");
    EXPECT_EQ(form->caption(), "キセラ　1.3");
    EXPECT_TRUE(form->panelShown());
}

INSTANTIATE_TEST_SUITE_P(Starts, FormStartUp, testing::Values(1, 4, 5, 10, 15, 20, 21),
                         [](const auto& info) { return "start" + std::to_string(info.param); });

// A step that fails is reported, with its full stop, and the steps after it are not run.
TEST_F(FormTest, AFailingStartUpStepIsReportedAndSkipsTheRest)
{
    struct Case {
        const char* name;
        std::function<void()> spoil;
        const char* report;
        bool songOpened;
    };
    const Case cases[] = {
        {"the sky", [this] { front.missingPictures.insert(".\\dat\\0.bmp"); }, "missing .\\dat\\0.bmp",
         false},
        {"the count", [this] { folder.write("sav.dat", "x\r\n"); }, "'x' は整数ではありません", false},
        {"the song", [this] { front.songFails = "MCI デバイスがありません"; }, "MCI デバイスがありません",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("sav.dat", "4\r\n"); // the 5th start: a greeting is due
        front = RecordingFrontEnd();
        c.spoil();
        create();
        EXPECT_EQ(front.boxes, Log{"error: " + FailureText::withFullStop(c.report)});
        const Log log = front.takeLog();
        EXPECT_EQ(std::count(log.begin(), log.end(), "song open .\\dat\\rezizidaz.mp3"), c.songOpened ? 1 : 0);
        EXPECT_EQ(std::count(log.begin(), log.end(), "song play"), 0);
        EXPECT_FALSE(form->endRequested());
    }
}

// After a clear the close says the two parting messages; without one it says nothing. The end
// stops the song and closes it.
TEST_F(FormTest, TheCloseAfterAClearSaysTwoPartingMessagesAndTheEndStopsTheSong)
{
    create();
    form->close();
    EXPECT_TRUE(front.boxes.empty());

    untilStar();
    for (Wish w : AllWishes)
        click(w);
    ticksToTheStarsEnd();
    ASSERT_TRUE(form->game().Cleared());
    form->tick();
    EXPECT_EQ(front.take("caption"), Log{"caption クリア!"});
    form->tick(); // the cleared game sets its caption on every tick: it is told once
    EXPECT_EQ(front.take("caption"), Log{});
    EXPECT_EQ(front.picture, ".\\dat\\cl.bmp");

    form->close();
    EXPECT_EQ(front.boxes, (Log{"none: 願いがかないますように", "none: 夜が明けました"}));
    front.takeLog();
    form->destroy();
    EXPECT_EQ(front.takeLog(), (Log{"song stop", "song close"}));
}

// ---- the mouse

// A click is a release over the control the press began on; a double click rolls once; a wish
// pressed while it shows is made even if its star has gone before the release.
TEST_F(FormTest, ClicksAreReleasesOverThePressedControl)
{
    create();
    form->panelPressed(Form::By::Mouse);
    const auto draws = [this] { return form->game().generator().state(); };

    auto before = draws();
    form->press({90, 70});
    form->release({91, 71});
    EXPECT_NE(draws(), before) << "a click on the picture rolls";

    before = draws();
    form->press({90, 70});
    form->release({90, 150}); // below the picture, where no wish shows
    EXPECT_EQ(draws(), before) << "a release off the picture is no click";

    // The generator after the clicks, on a form past its first star (the generator's first draw
    // is 0: the very first roll starts a star).
    const auto after = [](const std::function<void(Form&)>& clicks) {
        RecordingFrontEnd other;
        Form form(other);
        form.create();
        form.panelPressed(Form::By::Mouse);
        while (form.game().StarFrame() != 1)
            form.tick();
        while (form.game().StarFrame() != Game::NoStar)
            form.tick();
        clicks(form);
        return form.game().generator().state();
    };
    const auto clickAt = [](Form& form) {
        form.press({90, 70});
        form.release({90, 70});
    };
    const auto one = after(clickAt);
    const auto two = after([&](Form& form) {
        clickAt(form);
        clickAt(form);
    });
    const auto doubled = after([&](Form& form) {
        clickAt(form);
        form.press({90, 70});
        form.doubleClick();
        form.release({90, 70});
    });
    EXPECT_EQ(doubled, one) << "a double click rolls once";
    EXPECT_NE(two, one);

    untilStar();
    const Rect first = form->wishPlace(Wish::Label1);
    form->press({first.left, first.top}); // its first pixel
    ticksToTheStarsEnd();
    EXPECT_FALSE(form->wish(Wish::Label1).visible);
    form->release({first.right() - 1, first.bottom() - 1}); // its last
    EXPECT_EQ(form->wish(Wish::Label1).colour, clWhite);

    // The pixel beside a shown wish is the picture's or nothing's, never the wish's.
    untilStar();
    const Rect second = form->wishPlace(Wish::Label2);
    form->press({second.right(), second.top});
    form->release({second.right(), second.top});
    EXPECT_FALSE(form->wishMade(Wish::Label2));
}

// ---- the keyboard

struct KeyCase {
    const char* name;
    bool starUp;
    std::vector<Form::Key> keys;
    int focus;           // the wish that has the focus afterwards, -1 for none
    std::string made;    // which wishes are made ("1.3": the first and the third)
    int closes;          // how often the front end was asked to close
};

class FormKeys : public FormTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(FormKeys, EachKeyDoesWhatItSays)
{
    const KeyCase& c = GetParam();
    create();
    if (c.starUp)
        untilStar();
    for (Form::Key key : c.keys)
        form->key(key);
    const auto focused = form->focusedWish();
    EXPECT_EQ(focused ? static_cast<int>(*focused) + 1 : -1, c.focus);
    std::string made;
    for (Wish w : AllWishes)
        made += form->wishMade(w) ? std::to_string(static_cast<int>(w) + 1) : ".";
    EXPECT_EQ(made, c.made);
    const Log log = front.takeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "close"), c.closes);
}

using K = Form::Key;
INSTANTIATE_TEST_SUITE_P(
    Keys, FormKeys,
    testing::Values(
        // The panel keeps the focus until it is pressed: the wishes take no key.
        KeyCase{"panelCloses", false, {K::Close}, -1, "...", 1},
        KeyCase{"panelTakesNoPressOrTab", false, {K::Press, K::Tab, K::BackTab}, -1, "...", 0},
        // A star's wishes: the first has the focus, a press makes it and moves on.
        KeyCase{"starFirstWishHasTheFocus", true, {}, 1, "...", 0},
        KeyCase{"starPressMakesAndMovesOn", true, {K::Press}, 2, "1..", 0},
        KeyCase{"starThreePresses", true, {K::Press, K::Press, K::Press}, 3, "123", 0},
        KeyCase{"starTab", true, {K::Tab}, 2, "...", 0},
        KeyCase{"starBackTabGoesRound", true, {K::BackTab}, 3, "...", 0},
        KeyCase{"starOtherKeyDoesNothing", true, {K::Other}, 1, "...", 0},
        KeyCase{"starCloses", true, {K::Close}, 1, "...", 1},
        KeyCase{"starPressPassesOverAMadeWish", true, {K::Tab, K::Press, K::BackTab, K::BackTab, K::Press}, 3,
                "12.", 0}),
    [](const auto& info) { return info.param.name; });

// No focus mark for a player who has used only the mouse; from the first key on, one. A night
// begun from the keyboard, or by a screen reader, goes at the gentle pace.
TEST_F(FormTest, TheFirstKeyShowsTheFocusMarkAndAKeysNightIsGentle)
{
    struct Case {
        Form::By by;
        bool marked;
        bool gentle;
    };
    for (const Case c : {Case{Form::By::Mouse, false, false}, Case{Form::By::Key, true, true},
                         Case{Form::By::Reader, false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.by));
        front = RecordingFrontEnd();
        create();
        untilStar(c.by);
        EXPECT_EQ(form->keyboardUsed(), c.marked);
        EXPECT_EQ(form->focusMarkOn(Wish::Label1), c.marked);
        EXPECT_GE(front.ticking, 100);
        EXPECT_EQ(front.ticking > 199, c.gentle) << front.ticking;
        form->key(Form::Key::Other);
        EXPECT_EQ(front.take("focus mark").size(), c.marked ? 0u : 1u);
        EXPECT_TRUE(form->focusMarkOn(Wish::Label1));
        EXPECT_FALSE(form->focusMarkOn(Wish::Label2));
    }
}

// ---- the night's words

// A star's words go with its first wish, told before its focus; a wish made with the mouse is
// told on its own once the event is over; a star gone without the clear gives the focus back to
// the window, and after the clear the clear is said (or, where the caption says it, nothing).
TEST_F(FormTest, EachMomentIsToldOnceAndInTime)
{
    create();
    settle();
    front.takeLog();
    form->panelPressed(Form::By::Mouse);
    while (form->game().StarFrame() != 1)
        form->tick();
    EXPECT_EQ(front.take("tell"), (Log{"tell Label1 shown", "tell Label2 shown", "tell Label3 shown",
                                       "tell Label1 description", "tell focus Label1"}));
    EXPECT_EQ(form->wishDescription(Wish::Label1), SpokenText::lastWords(text::starArrived(3)));
    settle();
    EXPECT_EQ(front.take("tell"), Log{});

    click(Wish::Label2);
    EXPECT_EQ(front.take("tell"), (Log{"tell Label2 state"})) << "nothing said inside the event";
    settle();
    EXPECT_EQ(front.take("tell"), (Log{"tell Label1 description",
                                       "tell notice " + SpokenText::lastWords(text::wishMade(2))}));
    EXPECT_EQ(form->wishDescription(Wish::Label2), SpokenText::lastWords(text::WishMade));
    EXPECT_EQ(form->wishDescription(Wish::Label1), "");

    ticksToTheStarsEnd();
    settle();
    Log told = front.take("tell");
    EXPECT_EQ(told.front(), "tell Label1 hidden");
    EXPECT_EQ(told.back(), "tell notice " + SpokenText::lastWords(text::StarGone));
    EXPECT_EQ(std::count(told.begin(), told.end(), "tell focus window"), 1);

    // The next star, cleared from the keyboard.
    for (const bool sayClear : {false, true}) {
        SCOPED_TRACE(sayClear);
        front = RecordingFrontEnd();
        front.sayClear = sayClear;
        create();
        untilStar(Form::By::Key);
        for (int i = 0; i < 3; ++i)
            form->key(Form::Key::Press);
        ticksToTheStarsEnd();
        settle();
        told = front.take("tell");
        EXPECT_EQ(std::count(told.begin(), told.end(), "tell focus window"), 0) << "the window's name would delay the clear";
        const std::string clear = "tell notice " + SpokenText::lastWords(text::ClearCaption);
        EXPECT_EQ(std::count(told.begin(), told.end(), clear), sayClear ? 0 : 1);
    }
}

// While the window is not on the screen no wish is measured or drawn.
TEST_F(FormTest, NothingIsMeasuredBeforeTheWindowShows)
{
    front.shown = false;
    create();
    EXPECT_EQ(front.wishMeasured, 0);
    EXPECT_EQ(front.take("redraw 39"), Log{});
}

// ---- the timer

// A value that differs restarts the period; the same value changes nothing; an interval of 0
// never ticks; a refused timer is reported and stays stopped.
TEST_F(FormTest, TheNightsTimerStartsWithThePanelAndKeepsEachStarsInterval)
{
    create();
    front.takeLog();
    form->panelPressed(Form::By::Mouse);
    EXPECT_EQ(front.take("timer"), (Log{"timer stop", "timer start 180"}));
    EXPECT_TRUE(form->timerRunning());
    form->panelPressed(Form::By::Mouse); // enabled again: the same value
    EXPECT_EQ(front.take("timer"), Log{});

    untilStar();
    const int star = form->timerInterval();
    EXPECT_NE(star, 180);
    EXPECT_EQ(front.ticking, star);
    ticksToTheStarsEnd();
    EXPECT_EQ(front.take("timer"), Log{}) << "the mouse's night keeps the star's interval";

}

TEST_F(FormTest, TheTimerFollowsItsRules)
{
    struct Case {
        const char* name;
        std::vector<std::pair<bool, int>> steps; // (interval, value) or (enabled, 0 or 1)
        Log log;
        bool running;
    };
    constexpr bool Interval = true;
    constexpr bool Enabled = false;
    const Case cases[] = {
        {"enabled", {{Enabled, 1}}, {"timer stop", "timer start 180"}, true},
        {"enabled twice", {{Enabled, 1}, {Enabled, 1}}, {"timer stop", "timer start 180"}, true},
        {"the same interval", {{Enabled, 1}, {Interval, 180}}, {"timer stop", "timer start 180"}, true},
        {"a new interval", {{Enabled, 1}, {Interval, 120}},
         {"timer stop", "timer start 180", "timer stop", "timer start 120"}, true},
        {"interval 0", {{Enabled, 1}, {Interval, 0}}, {"timer stop", "timer start 180", "timer stop"}, false},
        {"enabled at 0", {{Interval, 0}, {Enabled, 1}}, {"timer stop", "timer stop"}, false},
        {"disabled", {{Enabled, 1}, {Enabled, 0}}, {"timer stop", "timer start 180", "timer stop"}, false},
        {"a new interval while disabled", {{Interval, 120}}, {"timer stop"}, false},
    };
    create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->setTimerEnabled(false);
        form->setTimerInterval(180);
        front.takeLog();
        for (const auto& [interval, value] : c.steps)
            interval ? form->setTimerInterval(value) : form->setTimerEnabled(value != 0);
        EXPECT_EQ(front.takeLog(), c.log);
        EXPECT_EQ(form->timerRunning(), c.running);
        EXPECT_EQ(front.ticking != 0, c.running);
    }

    // Refused: reported, and stopped.
    front.refuseTimer = true;
    form->run([this] { form->setTimerEnabled(true); });
    EXPECT_EQ(front.boxes, Log{"error: タイマーを取得できません."});
    EXPECT_FALSE(form->timerRunning());
    EXPECT_TRUE(form->timerEnabled());
}

// ---- failures

// A failure a handler does not expect is reported as the program's own text; a tick's failure is
// reported once its event is over, and while one report stands no second one opens.
TEST_F(FormTest, FailuresAreReportedOnceAndTheLoopGoesOn)
{
    create();
    struct Case {
        const char* name;
        std::function<void()> handler;
        std::string report;
    };
    const Case cases[] = {
        {"a failure", [] { throw Failure("ビットマップイメージが不正です"); }, "error: ビットマップイメージが不正です."},
        {"no memory", [] { throw std::bad_alloc(); }, "error: メモリが不足しています."},
        {"any other exception", [] { throw std::runtime_error("std::vector"); }, "error: 原因不明のエラー."},
        {"the index's own stop", [] { throw Failure("リストのインデックスが範囲を超えています (0)"); },
         "error: リストのインデックスが範囲を超えています (0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        front.boxes.clear();
        form->run(c.handler);
        EXPECT_EQ(front.boxes, Log{c.report});
        EXPECT_FALSE(form->reportOpen());
    }

    // The closing picture gone: every tick of the cleared game fails.
    untilStar();
    for (Wish w : AllWishes)
        click(w);
    ticksToTheStarsEnd();
    front.missingPictures.insert(".\\dat\\cl.bmp");
    front.boxes.clear();
    int ticksUnderTheReport = 0;
    bool underABox = false;
    front.whileBoxStands = [&](const std::string&) {
        if (std::exchange(underABox, true))
            return; // a second box, over the first: the fault this case is for
        // The loop goes on under the box: its ticks fail too, and open no second report; nor does
        // a failure of another handler, reported at once.
        for (int i = 0; i < 5; ++i, ++ticksUnderTheReport) {
            form->tick();
            settle();
        }
        form->run([] { throw Failure("二つ目"); });
    };
    form->tick();
    EXPECT_TRUE(front.boxes.empty()) << "reported inside the tick";
    settle();
    EXPECT_EQ(front.boxes, Log{"error: missing .\\dat\\cl.bmp."});
    EXPECT_EQ(ticksUnderTheReport, 5);
    EXPECT_EQ(form->caption(), "クリア!") << "the handler's steps before the failure stand";
}

} // namespace
} // namespace kisera

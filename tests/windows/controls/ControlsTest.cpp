// The Windows front end's controls: the timer, the keys, the density, the font.
#include "controls/Density.h"
#include "controls/FormTimer.h"
#include "controls/JapaneseFont.h"
#include "controls/Keys.h"
#include "FailureOf.h"
#include "Texts.h"
#include "WideText.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kisera {
namespace {

// The ticks that reach a window within `milliseconds`, as the window procedure would take them.
int ticksWithin(FormTimer& timer, HWND window, DWORD milliseconds)
{
    int ticks = 0;
    const DWORD end = ::GetTickCount() + milliseconds;
    MSG message;
    while (static_cast<LONG>(end - ::GetTickCount()) > 0) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, end - ::GetTickCount(), QS_POSTMESSAGE);
        while (::PeekMessageW(&message, window, 0, 0, PM_REMOVE))
            if (message.message == FormTimer::TickMessage && timer.takeTick(message.wParam))
                ++ticks;
    }
    return ticks;
}

// Whether `count` ticks come, waiting as long as a loaded machine may need.
bool ticksCome(FormTimer& timer, HWND window, int count)
{
    for (int waited = 0; count > 0 && waited < 300; ++waited)
        count -= ticksWithin(timer, window, 100);
    return count <= 0;
}

// The next tick posted to `window`, taken off its queue unhandled (a message of 0 when none came
// in a loaded machine's patience).
MSG nextPostedTick(HWND window)
{
    MSG posted{};
    for (int waited = 0; waited < 3000 && !::PeekMessageW(&posted, window, FormTimer::TickMessage,
                                                           FormTimer::TickMessage, PM_REMOVE); ++waited)
        ::Sleep(10);
    return posted;
}

// Started, it ticks at its interval; started again, a tick the old period posted is not taken;
// stopped, it ticks no more, not even with a tick already posted.
TEST(FormTimer, TicksOnlyForThePeriodItRuns)
{
    const HWND window = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    FormTimer timer(window);
    EXPECT_FALSE(timer.isTicking());
    EXPECT_EQ(ticksWithin(timer, window, 300), 0); // never started: no tick
    timer.start(180);
    EXPECT_TRUE(timer.isTicking());
    EXPECT_TRUE(ticksCome(timer, window, 1));
    const MSG posted = nextPostedTick(window);
    ASSERT_EQ(posted.message, FormTimer::TickMessage) << "no tick came";
    timer.start(50);
    EXPECT_FALSE(timer.takeTick(posted.wParam)) << "a tick of the old period was taken";
    EXPECT_TRUE(ticksCome(timer, window, 4));
    const MSG last = nextPostedTick(window);
    ASSERT_EQ(last.message, FormTimer::TickMessage) << "no tick came";
    timer.stop();
    EXPECT_FALSE(timer.takeTick(last.wParam)) << "a tick posted before the stop was taken";
    EXPECT_FALSE(timer.isTicking());
    EXPECT_EQ(ticksWithin(timer, window, 300), 0);
    ::DestroyWindow(window);
}

// The thread's keys held down, as GetKeyState reads them: Ctrl and Alt as given, none other.
void holdModifiers(bool ctrl, bool alt)
{
    BYTE keys[256] = {};
    keys[VK_CONTROL] = keys[VK_LCONTROL] = ctrl ? 0x80 : 0;
    keys[VK_MENU] = keys[VK_LMENU] = alt ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

// What a key-down message does: Enter and Space press, once, without Ctrl or Alt; Ctrl+Q closes
// (without Alt, which would make it another character on some keyboards).
TEST(Keys, WhatPressesAndWhatCloses)
{
    constexpr LPARAM First = 1;                   // a key just pressed: repeat count 1
    constexpr LPARAM Repeated = First | 1 << 30;  // held down: the key was already down
    constexpr LPARAM Keypad = First | 1 << 24;    // the keypad's Enter is an extended key
    struct Case {
        const char* name;
        WPARAM key;
        LPARAM flags;
        bool ctrl, alt;
        bool presses, closes;
    };
    const Case cases[] = {
        {"Enter", VK_RETURN, First, false, false, true, false},
        {"the keypad's Enter", VK_RETURN, Keypad, false, false, true, false},
        {"Space", VK_SPACE, First, false, false, true, false},
        {"Enter held down", VK_RETURN, Repeated, false, false, false, false},
        {"Space held down", VK_SPACE, Repeated, false, false, false, false},
        {"Ctrl+Enter", VK_RETURN, First, true, false, false, false},
        {"Alt+Space", VK_SPACE, First, false, true, false, false},
        {"Tab", VK_TAB, First, false, false, false, false},
        {"Q", 'Q', First, false, false, false, false},
        {"Ctrl+Q", 'Q', First, true, false, false, true},
        {"Ctrl+Alt+Q", 'Q', First, true, true, false, false},
        {"Ctrl+W", 'W', First, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        holdModifiers(c.ctrl, c.alt);
        EXPECT_EQ(Keys::presses(c.key, c.flags), c.presses);
        EXPECT_EQ(Keys::closes(c.key), c.closes);
    }
    holdModifiers(false, false);
}

// At every density the program may meet, a place at 96 dpi and back: each screen pixel falls in
// the 96-dpi pixel whose enlargement covers it, so that a click anywhere on a control drawn at the
// screen's density reaches that control, and nowhere else.
TEST(Density, EachScreenPixelFallsInThePixelItEnlarges)
{
    for (const int dpi : {96, 120, 144, 168, 192, 288}) {
        SCOPED_TRACE(dpi);
        const Density density(dpi);
        for (int standard = 0; standard <= 183; ++standard)
            for (int x = density.pixels(standard); x < density.pixels(standard + 1); ++x) {
                const POINT back = density.standard(POINT{x, x});
                ASSERT_EQ(back.x, standard) << "screen pixel " << x;
                ASSERT_EQ(back.y, standard) << "screen pixel " << x;
            }
    }
}

TEST(Density, TurnsPlacesIntoTheScreensPixelsAndBack)
{
    struct Case {
        int dpi;
        int length, pixels;
        POINT at, standard;
    };
    for (const Case c : {Case{96, 183, 183, {182, 160}, {182, 160}}, Case{192, 183, 366, {365, 321}, {182, 160}},
                         Case{144, 183, 275, {274, 241}, {182, 160}}, Case{144, 161, 242, {-1, -3}, {-1, -2}},
                         Case{192, 145, 290, {-1, 0}, {-1, 0}}}) {
        SCOPED_TRACE(std::to_string(c.dpi) + " dpi, " + std::to_string(c.length));
        const Density density(c.dpi);
        EXPECT_EQ(density.pixels(c.length), c.pixels);
        const POINT back = density.standard(c.at);
        EXPECT_EQ(back.x, c.standard.x);
        EXPECT_EQ(back.y, c.standard.y);
    }
    EXPECT_EQ(Density(0).dpi(), Density::Standard) << "no density is the standard one";
}

// The font the texts are drawn in has every character of them: never boxes.
TEST(JapaneseFont, HasEveryCharacterOfTheTexts)
{
    const HFONT font = JapaneseFont::make(15, true);
    const HDC dc = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ old = ::SelectObject(dc, font);
    for (const auto text : {text::FormCaption, text::TitleCaption, text::WishCaption, text::ClearCaption}) {
        const std::wstring wide = WideText::fromUtf8(text);
        std::vector<WORD> glyphs(wide.size());
        ::GetGlyphIndicesW(dc, wide.c_str(), static_cast<int>(wide.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
        for (std::size_t i = 0; i < wide.size(); ++i)
            EXPECT_NE(glyphs[i], 0xFFFF) << "no glyph in " << WideText::toUtf8(JapaneseFont::face()) << " at " << i
                                         << " of " << text;
    }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(font);
}

} // namespace
} // namespace kisera

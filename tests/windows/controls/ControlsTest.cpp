// The Windows front end's controls: the timer's rules, clicks on what is drawn on the form, the keys, the density, the font.
#include "controls/ClickTracker.h"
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

TEST(FormTimer, ChangedValuesRestartTheTimerAndTheSameChangeNothing)
{
    const HWND window = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    FormTimer timer(window, 180, false);
    EXPECT_EQ(ticksWithin(timer, window, 400), 0); // disabled: no tick
    timer.setEnabled(true);
    EXPECT_TRUE(ticksCome(timer, window, 1));
    // A tick posted before a restart is not one of the new period (generation 0 is none's).
    timer.setInterval(50);
    EXPECT_FALSE(timer.takeTick(0));
    EXPECT_TRUE(ticksCome(timer, window, 4));
    timer.setEnabled(false);
    EXPECT_EQ(ticksWithin(timer, window, 300), 0);
    // The same value changes nothing: still disabled, still 50 ms.
    timer.setEnabled(false);
    timer.setInterval(50);
    EXPECT_EQ(timer.interval(), 50);
    EXPECT_EQ(ticksWithin(timer, window, 200), 0);
    // Running, the same values again keep its period: a tick it posted is still one of it.
    timer.setEnabled(true);
    MSG posted{};
    for (int waited = 0; waited < 3000 && !::PeekMessageW(&posted, window, FormTimer::TickMessage,
                                                           FormTimer::TickMessage, PM_REMOVE); ++waited)
        ::Sleep(10);
    ASSERT_EQ(posted.message, FormTimer::TickMessage) << "no tick came";
    timer.setInterval(50);
    timer.setEnabled(true);
    EXPECT_TRUE(timer.takeTick(posted.wParam)) << "the same values again restarted the period";
    // An interval of 0 ticks never, enabled or not.
    timer.setInterval(0);
    EXPECT_EQ(ticksWithin(timer, window, 300), 0);
    ::DestroyWindow(window);
}

// A release over the control pressed clicks it, even once it is hidden; a press on a hidden one, a
// release elsewhere and the second press of a double click click nothing.
TEST(ClickTracker, AClickIsAReleaseOverTheControlPressed)
{
    bool shown = true;
    std::vector<int> clicked;
    ClickTracker clicks({
        {[] { return RECT{0, 0, 183, 145}; }, [] { return true; }, [&] { clicked.push_back(0); }},
        {[] { return RECT{40, 145, 59, 157}; }, [&] { return shown; }, [&] { clicked.push_back(1); }},
    });
    struct Step {
        char what; // p press, r release, d double click, h hide, s show
        POINT at;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<int> clicked;
    };
    const Case cases[] = {
        {"click on the picture", {{'p', {10, 10}}, {'r', {12, 11}}}, {0}},
        {"click on the wish", {{'p', {45, 150}}, {'r', {45, 150}}}, {1}},
        {"released elsewhere", {{'p', {45, 150}}, {'r', {100, 150}}}, {}},
        {"hidden in between", {{'p', {45, 150}}, {'h', {}}, {'r', {45, 150}}}, {1}},
        {"press on a hidden wish", {{'h', {}}, {'p', {45, 150}}, {'r', {45, 150}}}, {}},
        {"double click is one click", {{'p', {10, 10}}, {'r', {10, 10}}, {'d', {10, 10}}, {'r', {10, 10}}}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown = true;
        clicked.clear();
        for (const Step& step : c.steps) {
            switch (step.what) {
            case 'p': clicks.press(step.at); break;
            case 'r': clicks.release(step.at); break;
            case 'd': clicks.doubleClick(); break;
            case 'h': shown = false; break;
            default: shown = true; break;
            }
        }
        EXPECT_EQ(clicked, c.clicked);
    }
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

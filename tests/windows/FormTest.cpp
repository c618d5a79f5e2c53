// The window on the Windows API, in the test's own process under Wine on a display: the keys, the
// clicks at each density, the focus mark, what screen readers see and are told, the boxes and the
// song, as a player meets each of them.
#include "Unit1.h"

#include "BoxAnswerer.h"
#include "MediaDevice.h"
#include "MsaaValues.h"
#include "boxes/ModalBox.h"
#include "controls/ApplicationWindow.h"
#include "Failure.h"
#include "Texts.h"

#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kisera {
namespace {

using test::child;

constexpr long Panel = TForm1::PanelChild;
constexpr long Picture = TForm1::PictureChild;
constexpr long FirstWish = TForm1::FirstWishChild;
constexpr long Wishes[] = {FirstWish, FirstWish + 1, FirstWish + 2};

constexpr LPARAM KeyDown = 1;                  // a key just pressed: a repeat count of 1
constexpr LPARAM KeyRepeated = KeyDown | 1 << 30; // the key was already down: held

// Handles the thread's messages until `done` holds, or a loaded machine's patience (30 s) has run
// out. The window's end (WM_QUIT) is passed over: the test goes on.
bool pumpUntil(const std::function<bool()>& done, DWORD patience = 30000)
{
    const ULONGLONG end = ::GetTickCount64() + patience;
    for (;;) {
        if (done())
            return true;
        if (::GetTickCount64() >= end)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                continue;
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
}

// The modifier keys held while a key goes down, as GetKeyState reads them on this thread.
struct Held {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};

void holdKeys(Held held)
{
    BYTE keys[256] = {};
    keys[VK_CONTROL] = keys[VK_LCONTROL] = held.ctrl ? 0x80 : 0;
    keys[VK_MENU] = keys[VK_LMENU] = held.alt ? 0x80 : 0;
    keys[VK_SHIFT] = keys[VK_LSHIFT] = held.shift ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

// A press and release of the left button at a point of `window`'s client area.
void click(HWND window, POINT at)
{
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    ::SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

// The colours of a rectangle of a window's client area, as the screen shows them.
std::vector<COLORREF> pixelsOf(HWND window, RECT place)
{
    std::vector<COLORREF> colours;
    const HDC dc = ::GetDC(window);
    for (int y = place.top; y < place.bottom; ++y)
        for (int x = place.left; x < place.right; ++x)
            colours.push_back(::GetPixel(dc, x, y));
    ::ReleaseDC(window, dc);
    return colours;
}

// The window as the program makes it, with its application's window, the song played by the tests'
// own device (".mp3" mapped to it), and the boxes answered as they come. Each case starts past the
// greetings, its panel standing with the keyboard's focus.
class Window : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(device_.ready()) << "the test device is not in data\\, or the registry refused it";
        std::ofstream("sav.dat", std::ios::binary) << "100\r\n";
        form_ = std::make_unique<TForm1>(application_.handle());
        application_.setMainWindow(form_->handle());
        ::ShowWindow(form_->handle(), SW_SHOWNORMAL);
        ::UpdateWindow(form_->handle());
        ASSERT_TRUE(pumpUntil([this] { return ::GetFocus() == panel(); })) << "the panel does not take the focus";
        ASSERT_EQ(::AccessibleObjectFromWindow(window(), OBJID_CLIENT, IID_IAccessible,
                                               reinterpret_cast<void**>(&object_)),
                  S_OK);
    }

    void TearDown() override
    {
        end();
        for (const auto& box : boxes_.take())
            ADD_FAILURE() << "an unexpected box: " << box.text;
    }

    // The window closed as the program ends it (its loop done, then the form destroyed).
    void end()
    {
        if (object_ != nullptr)
            std::exchange(object_, nullptr)->Release();
        form_.reset();
        MSG quit;
        while (::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    HWND window() const { return form_->handle(); }
    HWND panel() const { return ::FindWindowExW(window(), nullptr, L"KiseraTitlePanel", nullptr); }

    void key(WPARAM key, LPARAM flags = KeyDown, Held held = {})
    {
        holdKeys(held);
        ::SendMessageW(::GetFocus(), held.alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, flags);
        holdKeys({});
    }

    long state(long id) const
    {
        VARIANT state;
        ::VariantInit(&state);
        object_->get_accState(child(id), &state);
        return state.lVal;
    }
    bool shown(long id) const { return (state(id) & STATE_SYSTEM_INVISIBLE) == 0; }
    // The child a screen reader is told has the focus (the panel is an object of its own).
    long focus() const
    {
        VARIANT focused;
        ::VariantInit(&focused);
        object_->get_accFocus(&focused);
        if (focused.vt == VT_DISPATCH) {
            focused.pdispVal->Release();
            return Panel;
        }
        return focused.vt == VT_I4 ? focused.lVal : -1;
    }
    // A child's place in the client area's pixels, as a screen reader is told it.
    RECT place(long id) const
    {
        long left = 0, top = 0, width = 0, height = 0;
        object_->accLocation(&left, &top, &width, &height, child(id));
        POINT corner{left, top};
        ::ScreenToClient(window(), &corner);
        return RECT{corner.x, corner.y, corner.x + width, corner.y + height};
    }
    static POINT centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    // What a screen reader finds at a point of the client area: a child's number, or -1 for an
    // object of its own.
    long hit(POINT at) const
    {
        ::ClientToScreen(window(), &at);
        VARIANT found;
        ::VariantInit(&found);
        object_->accHitTest(at.x, at.y, &found);
        if (found.vt == VT_DISPATCH) {
            found.pdispVal->Release();
            return -1;
        }
        return found.vt == VT_I4 ? found.lVal : -2;
    }
    bool made(long id) const { return form_->form().wishColour(static_cast<Wish>(id - FirstWish)) == clWhite; }
    int madeCount() const
    {
        int count = 0;
        for (const long id : Wishes)
            count += made(id) ? 1 : 0;
        return count;
    }

    // The next tick of the form's timer, handled alone: no other tick rolls meanwhile.
    bool tick() const
    {
        const ULONGLONG end = ::GetTickCount64() + 30000;
        MSG message;
        while (::GetTickCount64() < end) {
            if (::PeekMessageW(&message, window(), FormTimer::TickMessage, FormTimer::TickMessage, PM_REMOVE)) {
                ::DispatchMessageW(&message);
                return true;
            }
            ::Sleep(5);
        }
        return false;
    }

    // A night begun with the mouse: its first star (the night's first roll), let pass tick by tick,
    // then `roll` until the second star; how many it took (-1 when a star did not come or go).
    int rollsToTheSecondStar(const std::function<void()>& roll)
    {
        click(panel(), POINT{90, 80});
        roll();
        if (!shown(FirstWish))
            return -1;
        while (shown(FirstWish))
            if (!tick())
                return -1;
        int rolls = 0;
        while (!shown(FirstWish) && rolls < 100000) {
            roll();
            ++rolls;
        }
        return shown(FirstWish) ? rolls : -1;
    }

    // The picture clicked (at a point of the screen's density) until a star's wishes stand: each
    // click without a star rolls the generator once, as a tick does.
    bool starComes(POINT at = {90, 70})
    {
        for (int clicks = 0; clicks < 100000 && !shown(FirstWish); ++clicks)
            click(window(), at);
        return shown(FirstWish);
    }

    test::BoxAnswerer boxes_;
    test::MediaDevice device_{L"mp3", L"data\\testdevice.dll"};
    ApplicationWindow application_;
    std::unique_ptr<TForm1> form_;
    IAccessible* object_ = nullptr;
};

// ---- keys

enum class Stage { PanelStanding, StarFlying };

struct KeyCase {
    const char* name;
    Stage stage;
    std::vector<std::pair<WPARAM, LPARAM>> keys; // down one after the other
    Held held;
    bool closes;
    bool panelStands;
    int wishesMade;
    long focusAfter;
};

class FormKeys : public Window, public testing::WithParamInterface<KeyCase> {};

TEST_P(FormKeys, EachKeyDoesWhatItSays)
{
    const KeyCase& c = GetParam();
    if (c.stage == Stage::StarFlying) {
        key(VK_RETURN); // a gentle night: the star's wishes stand long enough for every case
        ASSERT_TRUE(starComes());
        ASSERT_EQ(focus(), FirstWish);
    }
    for (const auto& [pressed, flags] : c.keys)
        key(pressed, flags, c.held);
    if (c.closes) {
        EXPECT_TRUE(pumpUntil([this] { return !::IsWindow(window()); })) << "the window did not close";
        return;
    }
    EXPECT_TRUE(::IsWindow(window()));
    EXPECT_EQ(::IsWindowVisible(panel()) != FALSE, c.panelStands);
    EXPECT_EQ(madeCount(), c.wishesMade);
    EXPECT_EQ(focus(), c.focusAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FormKeys,
    testing::Values(
        KeyCase{"CtrlQBeforeThePanelIsPressedCloses", Stage::PanelStanding, {{'Q', KeyDown}}, {true}, true, false, 0,
                0},
        KeyCase{"EnterPressesThePanel", Stage::PanelStanding, {{VK_RETURN, KeyDown}}, {}, false, false, 0,
                CHILDID_SELF},
        KeyCase{"SpacePressesThePanel", Stage::PanelStanding, {{VK_SPACE, KeyDown}}, {}, false, false, 0,
                CHILDID_SELF},
        KeyCase{"EnterHeldDownPressesThePanelOnce", Stage::PanelStanding,
                {{VK_RETURN, KeyDown}, {VK_RETURN, KeyRepeated}, {VK_RETURN, KeyRepeated}}, {}, false, false, 0,
                CHILDID_SELF},
        KeyCase{"ARepeatAloneDoesNotPressThePanel", Stage::PanelStanding, {{VK_RETURN, KeyRepeated}}, {}, false, true,
                0, Panel},
        KeyCase{"CtrlEnterDoesNotPressThePanel", Stage::PanelStanding, {{VK_RETURN, KeyDown}}, {true}, false, true, 0,
                Panel},
        KeyCase{"TabLeavesThePanelTheFocus", Stage::PanelStanding, {{VK_TAB, KeyDown}}, {}, false, true, 0, Panel},
        KeyCase{"EnterMakesTheFocusedWishAndMovesOn", Stage::StarFlying, {{VK_RETURN, KeyDown}}, {}, false, false, 1,
                FirstWish + 1},
        KeyCase{"SpaceMakesTheFocusedWishAndMovesOn", Stage::StarFlying, {{VK_SPACE, KeyDown}}, {}, false, false, 1,
                FirstWish + 1},
        KeyCase{"EnterHeldDownMakesOneWish", Stage::StarFlying,
                {{VK_RETURN, KeyDown}, {VK_RETURN, KeyRepeated}, {VK_RETURN, KeyRepeated}, {VK_RETURN, KeyRepeated}},
                {}, false, false, 1, FirstWish + 1},
        KeyCase{"EnterThreeTimesMakesAllThree", Stage::StarFlying,
                {{VK_RETURN, KeyDown}, {VK_RETURN, KeyDown}, {VK_RETURN, KeyDown}}, {}, false, false, 3,
                FirstWish + 2},
        KeyCase{"CtrlEnterMakesNoWish", Stage::StarFlying, {{VK_RETURN, KeyDown}}, {true}, false, false, 0, FirstWish},
        KeyCase{"TabMovesOn", Stage::StarFlying, {{VK_TAB, KeyDown}}, {}, false, false, 0, FirstWish + 1},
        KeyCase{"ShiftTabGoesRoundToTheLast", Stage::StarFlying, {{VK_TAB, KeyDown}}, {false, false, true}, false,
                false, 0, FirstWish + 2},
        KeyCase{"CtrlQWhileAStarFliesCloses", Stage::StarFlying, {{'Q', KeyDown}}, {true}, true, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the density

class FormDensity : public Window, public testing::WithParamInterface<int> {};

// At 100 %, 125 %, 150 % and 200 %: the window's client area at the screen's density, the title
// panel over all of it, and a click on any pixel a wish is drawn in makes that wish, and only it.
TEST_P(FormDensity, ThePanelCoversTheWindowAndClicksReachWhatIsDrawnThere)
{
    const int dpi = GetParam();
    RECT suggested;
    ::GetWindowRect(window(), &suggested);
    ::SendMessageW(window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    RECT client, panelPlace;
    ::GetClientRect(window(), &client);
    EXPECT_EQ(client.right, ::MulDiv(kisera::Form::ClientWidth, dpi, 96));
    EXPECT_EQ(client.bottom, ::MulDiv(kisera::Form::ClientHeight, dpi, 96));
    ::GetWindowRect(panel(), &panelPlace);
    ::MapWindowPoints(nullptr, window(), reinterpret_cast<POINT*>(&panelPlace), 2);
    EXPECT_TRUE(::EqualRect(&panelPlace, &client)) << "the panel covers (" << panelPlace.left << ", " << panelPlace.top
                                                   << ")-(" << panelPlace.right << ", " << panelPlace.bottom << ")";
    // Pressed at the window's last pixel.
    click(panel(), POINT{client.right - 1, client.bottom - 1});
    ASSERT_FALSE(::IsWindowVisible(panel())) << "a click at the panel's corner did not press it";
    ASSERT_TRUE(starComes(POINT{::MulDiv(90, dpi, 96), ::MulDiv(70, dpi, 96)}));
    const RECT first = place(Wishes[0]), second = place(Wishes[1]), third = place(Wishes[2]);
    // Just above the first wish, and just right of the second: the picture or the sky, no wish.
    click(window(), POINT{first.left, first.top - 1});
    click(window(), POINT{second.right, second.bottom - 1});
    EXPECT_EQ(madeCount(), 0) << "a click beside a wish made one";
    click(window(), POINT{first.left, first.top});
    EXPECT_TRUE(made(Wishes[0])) << "its top-left pixel";
    click(window(), POINT{second.right - 1, second.bottom - 1});
    EXPECT_TRUE(made(Wishes[1])) << "its bottom-right pixel";
    click(window(), centre(third));
    EXPECT_TRUE(made(Wishes[2])) << "its middle";
}

INSTANTIATE_TEST_SUITE_P(Densities, FormDensity, testing::Values(96, 120, 144, 192),
                         [](const auto& info) { return std::to_string(info.param) + "dpi"; });

// ---- the focus mark

// A player who has used only the mouse sees no focus mark, on the panel or on a star's first wish,
// which has the keyboard's focus; from the first key on, the focused control shows it.
TEST_F(Window, ThePanelIsMarkedOnlyOnceAKeyIsUsed)
{
    RECT client;
    ::GetClientRect(panel(), &client);
    // The mark is drawn three pixels inside the panel's bevel; that row is black without it.
    const RECT markRow{3, 3, client.right - 3, 4};
    const auto marked = [&] {
        ::RedrawWindow(panel(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        for (const COLORREF colour : pixelsOf(panel(), markRow))
            if (colour != RGB(0, 0, 0))
                return true;
        return false;
    };
    EXPECT_FALSE(marked()) << "the panel is marked before any key";
    key(VK_SHIFT);
    EXPECT_TRUE(marked()) << "the panel is not marked once a key is used";
}

TEST_F(Window, AWishIsMarkedOnlyOnceAKeyIsUsed)
{
    // A night of the mouse alone: the first wish has the focus, and is drawn as the second is.
    click(panel(), POINT{90, 80});
    ASSERT_TRUE(starComes());
    ASSERT_EQ(focus(), FirstWish);
    const RECT first = place(Wishes[0]), second = place(Wishes[1]);
    const auto drawn = [&](const RECT& r) {
        ::RedrawWindow(window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return pixelsOf(window(), r);
    };
    ASSERT_EQ(first.right - first.left, second.right - second.left);
    EXPECT_EQ(drawn(first), drawn(second)) << "the first wish is marked before any key";
    key(VK_SHIFT);
    EXPECT_NE(drawn(first), drawn(second)) << "the focused wish is not marked once a key is used";
}

// ---- what screen readers see and are told

// The events a screen reader hears of the window's client area.
struct Heard {
    DWORD event;
    long child;
    bool operator==(const Heard& other) const { return event == other.event && child == other.child; }
};
std::vector<Heard>* hearing = nullptr;
HWND heardWindow = nullptr;

void CALLBACK onEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG id, DWORD, DWORD)
{
    if (hearing != nullptr && window == heardWindow && object == OBJID_CLIENT)
        hearing->push_back({event, id});
}

// Hears the events of `window` from its construction to its end (WinEvents come as the thread
// handles its messages).
struct Listener {
    explicit Listener(HWND window)
        : hook(::SetWinEventHook(EVENT_OBJECT_SHOW, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr, onEvent, 0, 0,
                                 WINEVENT_OUTOFCONTEXT))
    {
        hearing = &heard;
        heardWindow = window;
    }
    ~Listener()
    {
        if (hook != nullptr)
            ::UnhookWinEvent(hook);
        hearing = nullptr;
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    bool listening() const { return hook != nullptr; }

    std::vector<Heard> heard;
    HWINEVENTHOOK hook;
};

bool heardOf(const std::vector<Heard>& heard, Heard wanted)
{
    for (const Heard& h : heard)
        if (h == wanted)
            return true;
    return false;
}

std::set<long> childrenOf(const std::vector<Heard>& heard, DWORD event)
{
    std::set<long> children;
    for (const Heard& h : heard)
        if (h.event == event)
            children.insert(h.child);
    return children;
}

// Through a night: the panel is a button until it is pressed, and then, to a screen reader walking
// the window's objects, an invisible one; each wish made is told as its own state and description
// change, and the focus moves on to the next.
TEST_F(Window, AScreenReaderIsToldOfEachWishItself)
{
    Listener listener(window());
    ASSERT_TRUE(listener.listening());
    std::vector<Heard>& heard = listener.heard;
    EXPECT_EQ(state(Panel) & STATE_SYSTEM_INVISIBLE, 0);
    for (const long wish : Wishes)
        EXPECT_FALSE(shown(wish));

    key(VK_RETURN);
    EXPECT_NE(state(Panel) & STATE_SYSTEM_INVISIBLE, 0) << "the pressed panel is still there to a screen reader";
    IDispatch* panelObject = nullptr;
    ASSERT_EQ(object_->get_accChild(child(Panel), &panelObject), S_OK);
    IAccessible* panelAccessible = nullptr;
    ASSERT_EQ(panelObject->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&panelAccessible)), S_OK);
    panelObject->Release();
    VARIANT panelState;
    ::VariantInit(&panelState);
    panelAccessible->get_accState(child(CHILDID_SELF), &panelState);
    panelAccessible->Release();
    EXPECT_NE(panelState.lVal & STATE_SYSTEM_INVISIBLE, 0) << "the panel's own object still shows";
    EXPECT_EQ(hit(POINT{90, 70}), Picture) << "the panel is still found under the pointer";

    ASSERT_TRUE(starComes());
    ASSERT_TRUE(pumpUntil([&] { return heardOf(heard, {EVENT_OBJECT_FOCUS, FirstWish}); }))
        << "the first wish's focus was not told";
    for (const long wish : Wishes)
        EXPECT_TRUE(heardOf(heard, {EVENT_OBJECT_SHOW, wish})) << wish;
    for (std::size_t made = 0; made + 1 < std::size(Wishes); ++made) {
        SCOPED_TRACE(made);
        heard.clear();
        key(VK_RETURN);
        ASSERT_TRUE(pumpUntil([&] { return heardOf(heard, {EVENT_OBJECT_FOCUS, Wishes[made + 1]}); }))
            << "the next wish's focus was not told";
        // The wish made changes its state and its description ("かなえた"); the words for the
        // change go with the wish that takes the focus.
        EXPECT_EQ(childrenOf(heard, EVENT_OBJECT_STATECHANGE), std::set<long>{Wishes[made]});
        EXPECT_EQ(childrenOf(heard, EVENT_OBJECT_DESCRIPTIONCHANGE), (std::set<long>{Wishes[made], Wishes[made + 1]}));
        EXPECT_NE(state(Wishes[made]) & STATE_SYSTEM_CHECKED, 0);
        EXPECT_EQ(state(Wishes[made + 1]) & (STATE_SYSTEM_FOCUSED | STATE_SYSTEM_CHECKED), STATE_SYSTEM_FOCUSED);
    }
}

// Once a star has gone without the clear, a screen reader is told the focus is back with the
// window (so that the next star's first wish is news to it), and asking what lies where the
// wishes stood it finds no wish.
TEST_F(Window, AHiddenWishIsNotFoundUnderThePointer)
{
    Listener listener(window());
    ASSERT_TRUE(listener.listening());
    std::vector<Heard>& heard = listener.heard;
    click(panel(), POINT{90, 80}); // the mouse's pace: the star goes within a second or two
    ASSERT_TRUE(starComes());
    std::vector<POINT> where;
    for (const long wish : Wishes) {
        where.push_back(centre(place(wish)));
        EXPECT_EQ(hit(where.back()), wish) << "a standing wish is not found";
    }
    ASSERT_TRUE(pumpUntil([&] { return heardOf(heard, {EVENT_OBJECT_FOCUS, FirstWish}); }));
    heard.clear(); // the window's focus when the panel went is no news of the star
    ASSERT_TRUE(pumpUntil([this] { return !shown(FirstWish); })) << "the star did not go";
    EXPECT_TRUE(pumpUntil([&] { return heardOf(heard, {EVENT_OBJECT_FOCUS, CHILDID_SELF}); }))
        << "the star's going was not told as the window's focus";
    for (const POINT at : where) {
        const long found = hit(at);
        EXPECT_TRUE(found < FirstWish || found > Wishes[2]) << "found the hidden wish " << found;
    }
    // Nor is it drawn: below the picture the window is black again.
    ::RedrawWindow(window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    for (const long wish : Wishes)
        for (const COLORREF colour : pixelsOf(window(), place(wish)))
            ASSERT_EQ(colour, RGB(0, 0, 0)) << "the hidden wish " << wish << " is still drawn";
}

// ---- the mouse

// A click is a release over the control that was pressed; the second press of a double click is
// no click of its own.
TEST_F(Window, APressReleasedOutsideThePanelDoesNotPressIt)
{
    ::SendMessageW(panel(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(90, 80));
    ::SendMessageW(panel(), WM_LBUTTONUP, 0, MAKELPARAM(400, 80)); // captured: beyond its right edge
    EXPECT_TRUE(::IsWindowVisible(panel()));
    click(panel(), POINT{90, 80});
    EXPECT_FALSE(::IsWindowVisible(panel()));
}

TEST_F(Window, ADoubleClickOnThePictureRollsOnce)
{
    // Each click on the picture without a star rolls the generator once: the second star of the
    // night comes after as many double clicks as single clicks. (The night's first roll is a star.)
    const int clicks = rollsToTheSecondStar([this] { click(window(), POINT{90, 70}); });
    end();
    SetUp();
    const int doubleClicks = rollsToTheSecondStar([this] {
        const LPARAM at = MAKELPARAM(90, 70);
        ::SendMessageW(window(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(window(), WM_LBUTTONUP, 0, at);
        ::SendMessageW(window(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        ::SendMessageW(window(), WM_LBUTTONUP, 0, at);
    });
    ASSERT_GT(clicks, 2);
    EXPECT_EQ(doubleClicks, clicks) << "a double click rolled twice";
    // Windows tells a double click apart only to a window whose class asks for it: to the others
    // its second press is a press of its own.
    for (const HWND clicked : {window(), panel()})
        EXPECT_NE(::GetClassLongW(clicked, GCL_STYLE) & CS_DBLCLKS, 0u) << "no double clicks for this window";
}

// ---- the icon

// The window and the application's (whose taskbar button stands for it) bear the program's icon,
// resource 1, which this test program carries too: without it Windows shows its plain program icon.
TEST_F(Window, TheWindowAndItsTaskbarButtonBearTheProgramsIcon)
{
    const HICON icon = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    ASSERT_NE(icon, nullptr) << "no icon as resource 1";
    EXPECT_EQ(reinterpret_cast<HICON>(::GetClassLongPtrW(window(), GCLP_HICON)), icon);
    EXPECT_EQ(reinterpret_cast<HICON>(::GetClassLongPtrW(application_.handle(), GCLP_HICON)), icon);
}

// ---- the taskbar button

// Closing from the taskbar button (the application's window) closes the form as its close box
// does: the form's own close runs (and, after a clear, its parting messages); the application's
// window stays until the program ends.
TEST_F(Window, TheTaskbarButtonsCloseClosesTheWindow)
{
    for (const auto& [message, wParam] : {std::pair<UINT, WPARAM>{WM_SYSCOMMAND, SC_CLOSE}, {WM_CLOSE, 0}}) {
        SCOPED_TRACE(message);
        ::PostMessageW(application_.handle(), message, wParam, 0);
        EXPECT_TRUE(pumpUntil([this] { return !::IsWindow(window()); })) << "the window did not close";
        ASSERT_TRUE(::IsWindow(application_.handle())) << "the application's window went with it";
        end();
        SetUp();
    }
}

// ---- the song

TEST_F(Window, TheSongPlaysFromStartUpAndStopsWithTheWindow)
{
    EXPECT_TRUE(pumpUntil([this] { return device_.heard() == "open play "; })) << device_.heard();
    ::PostMessageW(window(), WM_SYSCOMMAND, SC_CLOSE, 0); // the close box
    ASSERT_TRUE(pumpUntil([this] { return !::IsWindow(window()); }));
    end();
    EXPECT_EQ(device_.heard(), "open play stop close ") << "the song was not stopped and closed with the window";
}

// ---- the boxes

// Every box is captioned with the application's title; a failure report has the error icon and
// its full stop, a greeting or a parting message no icon. A failure no handler expects is reported
// as the program's own, and the window plays on.
TEST_F(Window, EachKindOfBoxShowsItsIcon)
{
    auto& form = form_->form();
    struct Case {
        const char* name;
        std::function<void()> show;
        const char* icon;
        std::string text;
    };
    const Case cases[] = {
        {"a failure", [&] { form.run([] { throw Failure("ファイルがありません"); }); }, "error", "ファイルがありません."},
        {"memory", [&] { form.run([] { throw std::bad_alloc(); }); }, "error", std::string(text::OutOfMemory) + "."},
        {"an unexpected exception", [&] { form.run([] { throw std::out_of_range("vector::_M_range_check"); }); },
         "error", std::string(text::UnknownError) + "."},
        {"a greeting", [] { ModalBox::show(ModalBox::Icon::None, text::Milestone5); }, "none",
         std::string(text::Milestone5)},
        {"a parting message", [] { ModalBox::show(ModalBox::Icon::None, text::ClosingDawn); }, "none",
         std::string(text::ClosingDawn)},
    };
    // A failure while a report stands (a tick's, handled by the report's own message loop) opens
    // no second report.
    const HWND ticking = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ::SetWindowLongPtrW(ticking, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM p, LPARAM l) -> LRESULT {
        if (m == WM_APP)
            Form1->form().run([] { throw Failure("二つ目"); });
        return ::DefWindowProcW(w, m, p, l);
    }));
    ::PostMessageW(ticking, WM_APP, 0, 0);
    form.run([] { throw Failure("一つ目"); });
    MSG left;
    while (::PeekMessageW(&left, ticking, 0, 0, PM_REMOVE))
        ::DispatchMessageW(&left);
    const auto reports = boxes_.take();
    ASSERT_EQ(reports.size(), 1u) << "a second report over the first";
    EXPECT_EQ(reports[0].text, "一つ目.");
    ::DestroyWindow(ticking);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        const auto shown = boxes_.take();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].caption, text::ApplicationTitle);
        EXPECT_EQ(shown[0].icon, c.icon);
        EXPECT_EQ(shown[0].text, c.text);
    }
    // The game plays on: the panel's press starts the night.
    click(panel(), {90, 80});
    EXPECT_TRUE(pumpUntil([this] { return !::IsWindowVisible(panel()); }));
    EXPECT_TRUE(form.timerRunning());
}

} // namespace
} // namespace kisera

// What a screen reader gets from a window's accessible object: the elements' answers, hit tests,
// navigation, default actions (never on a hidden control), and nothing once the window is gone.
#include "access/AccessibleObject.h"
#include "MsaaValues.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kisera {
namespace {

using test::child;
using test::take;

// A window of 100 × 50 with a picture over all of it and a button, shown or hidden, at (10, 10).
struct Window : ::testing::Test {
    // A message-only window: the tests run without a display.
    HWND window = ::CreateWindowExW(0, L"STATIC", L"caption", WS_CHILD, 200, 100, 100, 50, HWND_MESSAGE, nullptr,
                                    ::GetModuleHandleW(nullptr), nullptr);
    bool shown = true;
    int presses = 0;
    std::optional<long> focused;
    AccessibleObject* object = nullptr;

    void SetUp() override
    {
        ASSERT_NE(window, nullptr);
        AccessibleObject::Element self;
        self.name = [] { return std::wstring(L"窓"); };
        object = new AccessibleObject(
            window, self,
            [this] {
                AccessibleObject::Element picture;
                picture.role = ROLE_SYSTEM_GRAPHIC;
                picture.name = [] { return std::wstring(L"夜空"); };
                picture.place = [] { return RECT{0, 0, 100, 50}; };
                AccessibleObject::Element button;
                button.role = ROLE_SYSTEM_PUSHBUTTON;
                button.name = [] { return std::wstring(L"願い"); };
                button.description = [] { return std::wstring(L"流れ星"); };
                button.place = [] { return RECT{10, 10, 30, 20}; };
                button.state = [this] { return shown ? long{STATE_SYSTEM_FOCUSABLE} : long{STATE_SYSTEM_INVISIBLE}; };
                button.press = [this] { ++presses; };
                return std::vector<AccessibleObject::Element>{picture, button};
            },
            [this] { return focused; });
    }
    void TearDown() override
    {
        if (object != nullptr)
            object->disconnect();
        ::DestroyWindow(window);
    }
    // The child at a point of the client area, as a screen reader asks with the screen's.
    VARIANT hit(int x, int y)
    {
        RECT outer;
        ::GetWindowRect(window, &outer);
        VARIANT found;
        ::VariantInit(&found);
        object->accHitTest(outer.left + x, outer.top + y, &found);
        return found;
    }
};

TEST_F(Window, EachElementAnswersForItself)
{
    long count = 0;
    ASSERT_EQ(object->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 2);
    BSTR text = nullptr;
    EXPECT_EQ(object->get_accName(child(CHILDID_SELF), &text), S_OK);
    EXPECT_EQ(take(text), L"窓");
    EXPECT_EQ(object->get_accName(child(2), &text), S_OK);
    EXPECT_EQ(take(text), L"願い");
    EXPECT_EQ(object->get_accDescription(child(2), &text), S_OK);
    EXPECT_EQ(take(text), L"流れ星");
    EXPECT_EQ(object->get_accDescription(child(1), &text), S_FALSE) << "no description";
    EXPECT_EQ(object->get_accName(child(3), &text), E_INVALIDARG);
    VARIANT role;
    ASSERT_EQ(object->get_accRole(child(1), &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_GRAPHIC);
    EXPECT_EQ(object->get_accDefaultAction(child(1), &text), S_FALSE) << "the picture does nothing";
    EXPECT_EQ(object->get_accDefaultAction(child(2), &text), S_OK);
    EXPECT_EQ(take(text), L"押す");
    long left, top, width, height;
    ASSERT_EQ(object->accLocation(&left, &top, &width, &height, child(2)), S_OK);
    RECT outer;
    ::GetWindowRect(window, &outer);
    EXPECT_EQ(std::vector<long>({left - outer.left, top - outer.top, width, height}), std::vector<long>({10, 10, 20, 10}));
}

TEST_F(Window, HitTestsFindTheTopmostShownElement)
{
    EXPECT_EQ(hit(15, 15).lVal, 2);
    EXPECT_EQ(hit(50, 40).lVal, 1);
    shown = false;
    EXPECT_EQ(hit(15, 15).lVal, 1) << "a hidden button is not there";
    EXPECT_EQ(hit(150, 15).vt, VT_EMPTY) << "outside the window";
}

TEST_F(Window, NavigationGoesThroughTheChildrenInOrder)
{
    struct Case {
        long direction;
        long from;
        long to; // 0: nowhere
    };
    for (const Case c : {Case{NAVDIR_FIRSTCHILD, CHILDID_SELF, 1}, Case{NAVDIR_LASTCHILD, CHILDID_SELF, 2},
                         Case{NAVDIR_NEXT, 1, 2}, Case{NAVDIR_NEXT, 2, 0}, Case{NAVDIR_PREVIOUS, 2, 1},
                         Case{NAVDIR_PREVIOUS, 1, 0}}) {
        SCOPED_TRACE(std::to_string(c.direction) + " from " + std::to_string(c.from));
        VARIANT end;
        const HRESULT result = object->accNavigate(c.direction, child(c.from), &end);
        if (c.to == 0) {
            EXPECT_EQ(result, S_FALSE);
            EXPECT_EQ(end.vt, VT_EMPTY);
        } else {
            EXPECT_EQ(result, S_OK);
            EXPECT_EQ(end.lVal, c.to);
        }
    }
}

TEST_F(Window, TheDefaultActionPressesOnlyAShownControl)
{
    EXPECT_EQ(object->accDoDefaultAction(child(2)), S_OK);
    EXPECT_EQ(presses, 1);
    shown = false;
    EXPECT_EQ(object->accDoDefaultAction(child(2)), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(object->accDoDefaultAction(child(1)), DISP_E_MEMBERNOTFOUND) << "the picture has no action";
    EXPECT_EQ(presses, 1);
}

TEST_F(Window, FocusIsWhereTheWindowSaysItIs)
{
    VARIANT at;
    EXPECT_EQ(object->get_accFocus(&at), S_FALSE);
    EXPECT_EQ(at.vt, VT_EMPTY);
    focused = 2;
    ASSERT_EQ(object->get_accFocus(&at), S_OK);
    EXPECT_EQ(at.lVal, 2);
}

TEST_F(Window, AfterTheWindowHasGoneEveryCallSaysSo)
{
    object->AddRef(); // a screen reader's reference, kept past the window's
    object->disconnect();
    BSTR text = nullptr;
    long count = 0;
    EXPECT_EQ(object->get_accName(child(CHILDID_SELF), &text), RPC_E_DISCONNECTED);
    EXPECT_EQ(object->get_accChildCount(&count), RPC_E_DISCONNECTED);
    EXPECT_EQ(object->accDoDefaultAction(child(2)), RPC_E_DISCONNECTED);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(object->Release(), 0u);
    object = nullptr;
}

// 96-dpi places at the screen's density and back: whole pixels at 200 %, rounded at 150 %, and a
// point on the screen always in the 96-dpi pixel it falls in, left and above the window too.
} // namespace
} // namespace kisera

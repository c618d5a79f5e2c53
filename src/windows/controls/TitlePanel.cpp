// The title panel.
#include "controls/TitlePanel.h"

#include "controls/JapaneseFont.h"

#include <utility>

namespace kisera {

namespace {

// Shows a child window with a centred caption on black inside a one-pixel bevel, and turns a left
// press and release over it into a call to click_. The constructor stores `this` in the window's
// user data, and procedure reads it back for each message to reach the panel. pressed_ carries a
// press from one message to the next: button down sets it, and a release, a double click's second
// press or the loss of capture clears it.
constexpr const wchar_t* ClassName = L"KiseraTitlePanel";
constexpr int FontHeight = 15;
constexpr COLORREF Highlight = RGB(0xFF, 0xFF, 0xFF); // the raised bevel's light edges
constexpr COLORREF Shadow = RGB(0xA0, 0xA0, 0xA0);    // and its dark ones

void registerClass()
{
    // A function-local static, so the class is registered for the first panel only; later panels
    // reuse it.
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        // CS_DBLCLKS makes a double click's second press arrive as WM_LBUTTONDBLCLK instead of
        // another WM_LBUTTONDOWN. The redraw styles repaint the whole panel on a resize, since
        // bevel and centring depend on its size.
        windowClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = ClassName;
        return ::RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

void line(HDC dc, int x0, int y0, int x1, int y1)
{
    ::MoveToEx(dc, x0, y0, nullptr);
    ::LineTo(dc, x1, y1);
}

} // namespace

TitlePanel::TitlePanel(HWND parent, RECT place, std::wstring caption, std::function<void()> click)
    : caption_(std::move(caption)), click_(std::move(click)), font_(JapaneseFont::make(FontHeight, true))
{
    registerClass();
    // Messages sent during creation go to DefWindowProcW. The user data is set before the
    // procedure is swapped, because procedure uses that pointer unchecked.
    window_ = ::CreateWindowExW(0, ClassName, caption_.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, place.left,
                                place.top, place.right - place.left, place.bottom - place.top, parent, nullptr,
                                ::GetModuleHandleW(nullptr), nullptr);
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
}

TitlePanel::~TitlePanel()
{
    // Destroying the parent destroys this child window too, so the handle may already be dead
    // here.
    if (::IsWindow(window_))
        ::DestroyWindow(window_);
    ::DeleteObject(font_);
}

LRESULT CALLBACK TitlePanel::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* panel = reinterpret_cast<TitlePanel*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = ::BeginPaint(window, &paint);
        panel->paint(dc);
        ::EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // painted whole in WM_PAINT
    case WM_LBUTTONDOWN:
        panel->pressed_ = true;
        ::SetCapture(window);
        return 0;
    case WM_LBUTTONDBLCLK:
        panel->pressed_ = false;
        return 0;
    case WM_LBUTTONUP: {
        // Read and cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; that
        // handler would reset pressed_ and the click would be lost.
        const bool pressed = std::exchange(panel->pressed_, false);
        ::ReleaseCapture();
        RECT client;
        ::GetClientRect(window, &client);
        // Under capture the release can lie outside the panel, with negative coordinates: x = -5
        // arrives as 65531, and the cast to short restores -5.
        const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (pressed && ::PtInRect(&client, at))
            panel->click_();
        return 0;
    }
    case WM_CAPTURECHANGED:
        panel->pressed_ = false;
        return 0;
    default:
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

void TitlePanel::paint(HDC dc) const
{
    RECT r;
    ::GetClientRect(window_, &r);
    ::FillRect(dc, &r, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    const HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(DC_PEN));
    ::SetDCPenColor(dc, Highlight);
    // LineTo leaves out its end point, so ends lie one past the last pixel. The dark lines come
    // second and take the top-right and bottom-left corners.
    line(dc, r.left, r.bottom - 1, r.left, r.top);
    line(dc, r.left, r.top, r.right, r.top);
    ::SetDCPenColor(dc, Shadow);
    line(dc, r.right - 1, r.top, r.right - 1, r.bottom);
    line(dc, r.left, r.bottom - 1, r.right, r.bottom - 1);
    ::SelectObject(dc, oldPen);
    const HGDIOBJ oldFont = ::SelectObject(dc, font_);
    ::SetTextColor(dc, RGB(0xFF, 0xFF, 0xFF));
    ::SetBkMode(dc, TRANSPARENT);
    ::DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &r,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(dc, oldFont);
}

} // namespace kisera

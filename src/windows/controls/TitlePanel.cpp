// The title panel.
#include "controls/TitlePanel.h"

#include "controls/JapaneseFont.h"
#include "controls/Keys.h"

#include <algorithm>
#include <utility>

namespace kisera {

namespace {

// Fills the parent's client area with a black, bevelled panel that acts as one large button.
// Mouse, keyboard and accessibility requests all end in the press_ callback, which is told by its
// argument which of them it was. The class is registered with the default procedure; the
// constructor stores the object's address in the window and only then puts its own procedure in
// place, so handle() runs with a panel to work on. Painting reads the caption, font, density and
// focus state afresh each time.
constexpr const wchar_t* ClassName = L"KiseraTitlePanel";
constexpr COLORREF Highlight = RGB(0xFF, 0xFF, 0xFF); // the raised bevel's light edges
constexpr COLORREF Shadow = RGB(0xA0, 0xA0, 0xA0);    // and its dark ones

void registerClass()
{
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        // Without CS_DBLCLKS the second press of a double click would come as a plain
        // WM_LBUTTONDOWN and make another press. The redraw styles repaint the whole panel on a
        // change of size, as the centred caption and the far edges move.
        windowClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = ClassName;
        return ::RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

// The stock DC brush takes its colour from the DC, so there is no brush to create or delete.
void fill(HDC dc, RECT r, COLORREF colour)
{
    ::SetDCBrushColor(dc, colour);
    ::FillRect(dc, &r, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
}

} // namespace

TitlePanel::TitlePanel(HWND parent, Density density, std::wstring caption, std::wstring description,
                       std::function<void(By)> press)
    : caption_(std::move(caption)), description_(std::move(description)), press_(std::move(press))
{
    registerClass();
    // Created with no size; setDensity() below gives it the parent's client area.
    window_ = ::CreateWindowExW(0, ClassName, caption_.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                                parent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    setDensity(density);
    AccessibleObject::Element self;
    self.role = ROLE_SYSTEM_PUSHBUTTON;
    self.name = [this] { return caption_; };
    self.description = [this] { return description_; };
    // Worked out at each query, so the answer follows the current focus and visibility.
    self.state = [this] {
        long state = STATE_SYSTEM_FOCUSABLE;
        if (!visible())
            state |= STATE_SYSTEM_INVISIBLE;
        if (::GetFocus() == window_)
            state |= STATE_SYSTEM_FOCUSED;
        return state;
    };
    self.press = [this] { press_(By::Reader); };
    // The panel has no child elements, so the list is empty and the focus is either the panel
    // itself or nowhere.
    accessible_ = new AccessibleObject(window_, std::move(self), [] { return std::vector<AccessibleObject::Element>{}; },
                                       [this]() -> std::optional<long> {
                                           if (::GetFocus() == window_)
                                               return long{CHILDID_SELF};
                                           return std::nullopt;
                                       });
}

TitlePanel::~TitlePanel()
{
    // A child window goes with its parent, so it may be gone already. It is destroyed before the
    // accessible object is let go and the font deleted, because its messages use both.
    if (::IsWindow(window_))
        ::DestroyWindow(window_);
    if (accessible_ != nullptr)
        accessible_->disconnect();
    ::DeleteObject(font_);
}

void TitlePanel::setDensity(Density density)
{
    density_ = density;
    if (font_ != nullptr)
        ::DeleteObject(font_);
    font_ = JapaneseFont::make(density_.pixels(Form::TitleFontHeight), true);
    // The parent's size is read at this moment, so the parent must already have its new size when
    // the density changes.
    RECT parent;
    ::GetClientRect(::GetParent(window_), &parent);
    ::MoveWindow(window_, 0, 0, parent.right, parent.bottom, TRUE);
}

void TitlePanel::showFocusMark()
{
    // exchange returns the earlier value, so only the first call repaints.
    if (std::exchange(focusMark_, true))
        return;
    ::InvalidateRect(window_, nullptr, FALSE);
}

LRESULT CALLBACK TitlePanel::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* panel = reinterpret_cast<TitlePanel*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (panel == nullptr)
        return ::DefWindowProcW(window, message, wParam, lParam);
    return panel->handle(message, wParam, lParam);
}

LRESULT TitlePanel::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = ::BeginPaint(window_, &paint);
        this->paint(dc);
        ::EndPaint(window_, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // painted whole in WM_PAINT
    case WM_LBUTTONDOWN:
        // The capture brings the release here even when the mouse has left the panel.
        pressed_ = true;
        ::SetCapture(window_);
        return 0;
    case WM_LBUTTONDBLCLK:
        // The first press of a double click has already run its course; with the flag cleared, the
        // second release does nothing.
        pressed_ = false;
        return 0;
    case WM_LBUTTONUP: {
        // The flag is taken before ReleaseCapture, which sends WM_CAPTURECHANGED and so clears it.
        const bool pressed = std::exchange(pressed_, false);
        ::ReleaseCapture();
        RECT client;
        ::GetClientRect(window_, &client);
        // Under capture the mouse may be left of or above the panel, so the halves are read as
        // signed: 0xFFFB is -5, not 65531.
        const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (pressed && ::PtInRect(&client, at))
            press_(By::Mouse);
        return 0;
    }
    case WM_CAPTURECHANGED:
        pressed_ = false;
        return 0;
    case WM_KEYDOWN:
        if (Keys::presses(wParam, lParam)) {
            press_(By::Key);
            return 0;
        }
        // The focused child alone receives the key, so one that does not press the panel is handed
        // to the parent unchanged.
        return ::SendMessageW(::GetParent(window_), message, wParam, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        ::InvalidateRect(window_, nullptr, FALSE);
        return 0;
    case WM_GETOBJECT:
        return accessible_ != nullptr ? accessible_->answer(message, wParam, lParam)
                                      : ::DefWindowProcW(window_, message, wParam, lParam);
    default:
        return ::DefWindowProcW(window_, message, wParam, lParam);
    }
}

void TitlePanel::paint(HDC dc) const
{
    RECT r;
    ::GetClientRect(window_, &r);
    fill(dc, r, RGB(0, 0, 0));
    // The raised bevel, a pixel wide at 96 dpi: light above and left, dark below and right.
    const int edge = std::max(1, density_.pixels(1));
    // The edge is 1 pixel at 96 dpi and 2 at 144 (1.5 rounded up). The dark strips are drawn last
    // and so take the corners they share with the light ones.
    fill(dc, RECT{r.left, r.top, r.right, r.top + edge}, Highlight);
    fill(dc, RECT{r.left, r.top, r.left + edge, r.bottom}, Highlight);
    fill(dc, RECT{r.right - edge, r.top, r.right, r.bottom}, Shadow);
    fill(dc, RECT{r.left, r.bottom - edge, r.right, r.bottom}, Shadow);
    const HGDIOBJ oldFont = ::SelectObject(dc, font_);
    ::SetTextColor(dc, RGB(0xFF, 0xFF, 0xFF));
    ::SetBkMode(dc, TRANSPARENT);
    ::DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &r,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(dc, oldFont);
    // DrawFocusRect draws by XOR, so it relies on the ground having just been filled. The inset of
    // three edges keeps the mark clear of the bevel.
    if (focusMark_ && ::GetFocus() == window_) {
        RECT mark = r;
        ::InflateRect(&mark, -3 * edge, -3 * edge);
        ::SetTextColor(dc, RGB(0xFF, 0xFF, 0xFF));
        ::SetBkColor(dc, RGB(0, 0, 0));
        ::DrawFocusRect(dc, &mark);
    }
}

} // namespace kisera

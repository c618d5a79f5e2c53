// The main window on the Windows API.
#include "Unit1.h"

#include "boxes/ModalBox.h"
#include "controls/JapaneseFont.h"
#include "controls/Keys.h"
#include "SpokenText.h"
#include "Texts.h"
#include "WideText.h"

#include <utility>

using kisera::Density;
using kisera::Form;
using kisera::ModalBox;
using kisera::AllWishes;
using kisera::Wish;
using kisera::WideText;

// Builds the main window, draws the picture and the wishes on it and turns its messages into calls
// of the game. Messages enter through procedure, which finds the form in the window's user data
// and hands them to handle; mouse input goes on to clicks_ and ticks to Timer, and the resulting
// handlers run inside EventBoundary. The game answers through the view methods. Those that change
// the picture or a wish mark its place invalid and leave the drawing to the next WM_PAINT, while
// repaintPicture paints before it returns.
TForm1* Form1 = nullptr;

namespace {

constexpr int IconResource = 1;
// A fixed dialog frame with a caption and a close box: no minimise or maximise box, no sizing
// border, and (being a dialog frame) no icon in the caption.
constexpr DWORD Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD ExtendedStyle = WS_EX_DLGMODALFRAME;

long wishChild(Wish wish)
{
    return TForm1::FirstWishChild + static_cast<long>(wish);
}

RECT toRect(kisera::Rect place)
{
    return RECT{place.left, place.top, place.right(), place.bottom()};
}

HWND createWindow(HWND owner)
{
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_DBLCLKS; // the second press of a double click is a double click
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.hIcon = ::LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(IconResource));
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
        windowClass.lpszClassName = TForm1::ClassName;
        return ::RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
    // Made at 96 dpi's size; the constructor sizes it for the monitor's density.
    RECT frame{0, 0, Form::ClientWidth, Form::ClientHeight};
    ::AdjustWindowRectEx(&frame, Style, FALSE, ExtendedStyle);
    const HWND window = ::CreateWindowExW(ExtendedStyle, TForm1::ClassName,
                                          WideText::fromUtf8(kisera::text::FormCaption).c_str(), Style, 0, 0,
                                          frame.right - frame.left, frame.bottom - frame.top, owner, nullptr,
                                          ::GetModuleHandleW(nullptr), nullptr);
    // The system menu holds only Move and Close.
    const HMENU menu = ::GetSystemMenu(window, FALSE);
    for (const UINT command : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE})
        ::DeleteMenu(menu, command, MF_BYCOMMAND);
    return window;
}

} // namespace

TForm1::TForm1(HWND owner)
    : window_(createWindow(owner)),
      density_(Density::of(window_)),
      wishFont_(kisera::JapaneseFont::make(Form::WishFontHeight)),
      Image1(Form::ClientWidth, Form::PictureHeight),
      Timer(window_),
      wishLabel_(WideText::fromUtf8(kisera::text::WishCaption), wishFont_),
      Panel1(std::make_unique<kisera::TitlePanel>(
          window_, density_, WideText::fromUtf8(kisera::text::TitleCaption),
          WideText::fromUtf8(kisera::SpokenText::lastWords(kisera::text::TitleDescription)),
          [this](Form::By by) { form_.panelPressed(by); })),
      MediaPlayer(window_, SongOpenedMessage),
      announcer_(window_, NoticeChild),
      form_(*this)
{
    Form1 = this;
    takeDensity(density_);
    kisera::AccessibleObject::Element self;
    self.name = [this] { return caption(); };
    self.state = [this] {
        return long{STATE_SYSTEM_FOCUSABLE} | (::GetFocus() == window_ ? STATE_SYSTEM_FOCUSED : 0);
    };
    accessible_ = new kisera::AccessibleObject(
        window_, std::move(self), [this] { return accessibleChildren(); },
        [this]() -> std::optional<long> {
            const HWND focused = ::GetFocus();
            if (focused == Panel1->handle())
                return PanelChild;
            if (focused != window_)
                return std::nullopt;
            if (const auto wish = form_.focusedWish())
                return wishChild(*wish);
            return long{CHILDID_SELF};
        });
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    // The keyboard: the panel has the focus until it is pressed.
    ::SetFocus(Panel1->handle());
    form_.create();
}

TForm1::~TForm1()
{
    if (::IsWindow(window_))
        ::DestroyWindow(window_);
    if (accessible_ != nullptr)
        std::exchange(accessible_, nullptr)->disconnect();
    // A failed open not yet reported (the window was closed before its news came) is reported
    // before the stop's own failure.
    form_.run([this] { MediaPlayer.outcome(); });
    form_.destroy();
    Panel1.reset();
    ::DeleteObject(wishFont_);
    ::DeleteObject(wishPaintFont_);
    if (Form1 == this)
        Form1 = nullptr;
}

// ---- the front end

void TForm1::loadPicture(const std::string& path)
{
    Image1.load(path);
}

void TForm1::redraw(kisera::Rect place, bool now)
{
    const RECT shown = density_.pixels(toRect(place));
    if (now)
        ::RedrawWindow(window_, &shown, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    else
        ::InvalidateRect(window_, &shown, FALSE);
}

kisera::Size TForm1::wishSize()
{
    const SIZE size = wishLabel_.size();
    return {size.cx, size.cy};
}

void TForm1::setCaption(const std::string& text)
{
    // The system tells screen readers of the new name (EVENT_OBJECT_NAMECHANGE).
    ::SetWindowTextW(window_, WideText::fromUtf8(text).c_str());
}

std::wstring TForm1::caption() const
{
    wchar_t now[256] = {};
    ::GetWindowTextW(window_, now, 256);
    return now;
}

void TForm1::hidePanel()
{
    // The window takes the keyboard focus before the panel goes, so that it does not go nowhere.
    if (::GetFocus() == Panel1->handle())
        ::SetFocus(window_);
    Panel1->hide();
}

bool TForm1::windowHasFocus() const
{
    return ::GetFocus() == window_;
}

void TForm1::showFocusMark()
{
    Panel1->showFocusMark();
}

void TForm1::closeWindow()
{
    ::PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0); // as the close box does
}

void TForm1::showBox(BoxIcon icon, const std::string& text)
{
    ModalBox::show(icon == BoxIcon::Error ? ModalBox::Icon::Error : ModalBox::Icon::None, text);
}

void TForm1::awaitSong()
{
    // When the song cannot be opened, that is reported instead of the greeting.
    MediaPlayer.outcome();
}

void TForm1::soon()
{
    ::PostMessageW(window_, AfterEventMessage, 0, 0);
}

void TForm1::tellWishShown(Wish wish, bool shown)
{
    ::NotifyWinEvent(shown ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE, window_, OBJID_CLIENT, wishChild(wish));
}

void TForm1::tellWishState(Wish wish)
{
    ::NotifyWinEvent(EVENT_OBJECT_STATECHANGE, window_, OBJID_CLIENT, wishChild(wish));
    ::NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window_, OBJID_CLIENT, wishChild(wish));
}

void TForm1::tellDescription(Wish wish)
{
    ::NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window_, OBJID_CLIENT, wishChild(wish));
}

void TForm1::tellNotice(const std::string& words)
{
    announcer_.say(words);
}

void TForm1::tellFocus(std::optional<Wish> wish)
{
    ::NotifyWinEvent(EVENT_OBJECT_FOCUS, window_, OBJID_CLIENT, wish ? wishChild(*wish) : CHILDID_SELF);
}

// ---- the density and screen readers

void TForm1::takeDensity(Density density)
{
    density_ = density;
    if (wishPaintFont_ != nullptr)
        ::DeleteObject(wishPaintFont_);
    wishPaintFont_ = kisera::JapaneseFont::make(density_.pixels(Form::WishFontHeight));
    const SIZE frame = density_.frameFor(Form::ClientWidth, Form::ClientHeight, Style, ExtendedStyle);
    RECT now;
    ::GetWindowRect(window_, &now);
    ::SetWindowPos(window_, nullptr, now.left, now.top, frame.cx, frame.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // Where the frame is drawn at another density than the one asked for (the system's, when a
    // density change is not the monitor's own), the client area is set right by what it missed.
    RECT client;
    ::GetClientRect(window_, &client);
    const int wide = density_.pixels(Form::ClientWidth) - client.right;
    const int high = density_.pixels(Form::ClientHeight) - client.bottom;
    if (wide != 0 || high != 0)
        ::SetWindowPos(window_, nullptr, now.left, now.top, frame.cx + wide, frame.cy + high,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    Panel1->setDensity(density_);
    ::InvalidateRect(window_, nullptr, FALSE);
}

long TForm1::accessibleState(Wish wish) const
{
    long state = STATE_SYSTEM_FOCUSABLE;
    if (!form_.wish(wish).visible)
        state |= STATE_SYSTEM_INVISIBLE;
    if (::GetFocus() == window_ && form_.focusedWish() == wish)
        state |= STATE_SYSTEM_FOCUSED;
    if (form_.wishMade(wish))
        state |= STATE_SYSTEM_CHECKED;
    return state;
}

std::vector<kisera::AccessibleObject::Element> TForm1::accessibleChildren()
{
    std::vector<kisera::AccessibleObject::Element> children;
    kisera::AccessibleObject::Element panel;
    panel.role = ROLE_SYSTEM_PUSHBUTTON;
    panel.name = [] { return WideText::fromUtf8(kisera::text::TitleCaption); };
    panel.place = [this] {
        RECT client;
        ::GetClientRect(window_, &client);
        return client;
    };
    panel.state = [this] { return Panel1->visible() ? long{STATE_SYSTEM_FOCUSABLE} : long{STATE_SYSTEM_INVISIBLE}; };
    panel.window = Panel1->handle();
    children.push_back(std::move(panel));
    kisera::AccessibleObject::Element picture;
    picture.role = ROLE_SYSTEM_GRAPHIC;
    picture.name = [] { return WideText::fromUtf8(kisera::text::PictureName); };
    picture.place = [this] { return density_.pixels(toRect(Form::PicturePlace)); };
    picture.state = [] { return long{STATE_SYSTEM_READONLY}; };
    children.push_back(std::move(picture));
    for (Wish wish : AllWishes) {
        kisera::AccessibleObject::Element e;
        e.role = ROLE_SYSTEM_PUSHBUTTON;
        e.name = [] { return WideText::fromUtf8(kisera::text::WishCaption); };
        e.description = [this, wish] { return WideText::fromUtf8(form_.wishDescription(wish)); };
        e.place = [this, wish] { return density_.pixels(toRect(form_.wishPlace(wish))); };
        e.state = [this, wish] { return accessibleState(wish); };
        e.press = [this, wish] { form_.pressWish(wish); };
        children.push_back(std::move(e));
    }
    // What was last said on its own (Announcer): it takes no room on the screen.
    kisera::AccessibleObject::Element notice;
    notice.role = ROLE_SYSTEM_ALERT;
    notice.name = [this] { return announcer_.notice(); };
    notice.place = [] { return RECT{0, 0, 0, 0}; };
    notice.state = [] { return long{STATE_SYSTEM_INVISIBLE}; };
    children.push_back(std::move(notice));
    return children;
}

// ---- the window procedure

LRESULT CALLBACK TForm1::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* form = reinterpret_cast<TForm1*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr)
        return ::DefWindowProcW(window, message, wParam, lParam);
    return form->handle(message, wParam, lParam);
}

LRESULT TForm1::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Clicks are placed at 96 dpi, as the form's controls are.
    const POINT at = density_.standard(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
    switch (message) {
    case kisera::FormTimer::TickMessage:
        if (Timer.takeTick(wParam))
            form_.tick();
        return 0;
    case SongOpenedMessage:
        form_.run([this] { MediaPlayer.outcome(); });
        return 0;
    case AfterEventMessage:
        form_.afterEvent();
        return 0;
    case WM_KEYDOWN:
        form_.key(kisera::Keys::closes(wParam)         ? Form::Key::Close
                  : kisera::Keys::presses(wParam, lParam) ? Form::Key::Press
                  : wParam != VK_TAB                      ? Form::Key::Other
                  : ::GetKeyState(VK_SHIFT) < 0           ? Form::Key::BackTab
                                                          : Form::Key::Tab);
        return 0;
    case WM_SYSKEYDOWN:
        form_.key(Form::Key::Other);
        return ::DefWindowProcW(window_, message, wParam, lParam); // Alt+F4 closes
    case WM_SETFOCUS:
        // The window is activated: the panel, while it stands, takes the focus back, as a
        // dialog's control does.
        if (Panel1->visible()) {
            ::SetFocus(Panel1->handle());
            return 0;
        }
        [[fallthrough]];
    case WM_KILLFOCUS:
        // The focus mark shows only while the window has the focus.
        if (const auto wish = form_.focusedWish())
            redraw(form_.wishPlace(*wish), false);
        return 0;
    case WM_GETOBJECT:
        return accessible_ != nullptr ? accessible_->answer(message, wParam, lParam)
                                      : ::DefWindowProcW(window_, message, wParam, lParam);
    case WM_DPICHANGED:
        // Moved to a monitor of another density: the new size, the top-left corner kept.
        takeDensity(Density(HIWORD(wParam)));
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT painting;
        const HDC dc = ::BeginPaint(window_, &painting);
        paint(dc);
        ::EndPaint(window_, &painting);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // painted whole in WM_PAINT, without a flash of the background
    case WM_LBUTTONDOWN:
        ::SetCapture(window_); // the release is seen wherever it happens
        form_.press({at.x, at.y});
        return 0;
    case WM_LBUTTONDBLCLK:
        form_.doubleClick();
        return 0;
    case WM_LBUTTONUP:
        ::ReleaseCapture();
        form_.release({at.x, at.y});
        return 0;
    case WM_CLOSE:
        form_.close();
        ::DestroyWindow(window_);
        return 0;
    case WM_DESTROY:
        if (accessible_ != nullptr)
            std::exchange(accessible_, nullptr)->disconnect();
        ::PostQuitMessage(0);
        return 0;
    default:
        return ::DefWindowProcW(window_, message, wParam, lParam);
    }
}

void TForm1::paint(HDC dc) const
{
    // Drawn off the screen first, then copied at once: no flicker between the picture and the wishes.
    RECT client;
    ::GetClientRect(window_, &client);
    const HDC buffer = ::CreateCompatibleDC(dc);
    const HBITMAP surface = ::CreateCompatibleBitmap(dc, client.right, client.bottom);
    const HGDIOBJ old = ::SelectObject(buffer, surface);
    ::FillRect(buffer, &client, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    Image1.paint(buffer, density_.pixels(toRect(Form::PicturePlace)));
    for (Wish wish : AllWishes)
        if (form_.wish(wish).visible)
            wishLabel_.paint(buffer, density_, wishPaintFont_, toRect(form_.wishPlace(wish)), form_.wish(wish).colour,
                             form_.focusMarkOn(wish) && windowHasFocus());
    ::BitBlt(dc, 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
    ::SelectObject(buffer, old);
    ::DeleteObject(surface);
    ::DeleteDC(buffer);
}

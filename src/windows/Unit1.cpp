// The main window on the Windows API.
#include "Unit1.h"

#include "boxes/EventBoundary.h"
#include "boxes/ModalBox.h"
#include "controls/JapaneseFont.h"
#include "controls/Keys.h"
#include "LaunchCounter.h"
#include "ListeningPace.h"
#include "Milestone.h"
#include "SpokenText.h"
#include "Texts.h"
#include "WideText.h"

#include <utility>

using kisera::Density;
using kisera::EventBoundary;
using kisera::ModalBox;
using kisera::Wish;
using kisera::WideText;

TForm1* Form1 = nullptr;

namespace {

constexpr int WishFontHeight = 10;
constexpr int IconResource = 1;
// A fixed dialog frame with a caption and a close box: no minimise or maximise box, no sizing
// border, and (being a dialog frame) no icon in the caption.
constexpr DWORD Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD ExtendedStyle = WS_EX_DLGMODALFRAME;

// Where the wishes stand before start-up hides them; every star places them anew.
constexpr POINT Label1Place{39, 144};
constexpr POINT Label2Place{13, 140};
constexpr POINT Label3Place{65, 144};

constexpr RECT PicturePlace{0, 0, TForm1::ClientWidth, TForm1::PictureHeight};

constexpr Wish AllWishes[] = {Wish::Label1, Wish::Label2, Wish::Label3};
constexpr std::array<void (TForm1::*)(), kisera::WishCount> WishClicks{&TForm1::Label1Click, &TForm1::Label2Click,
                                                                       &TForm1::Label3Click};

long wishChild(Wish wish)
{
    return TForm1::FirstWishChild + static_cast<long>(wish);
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
    RECT frame{0, 0, TForm1::ClientWidth, TForm1::ClientHeight};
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
      wishFont_(kisera::JapaneseFont::make(WishFontHeight)),
      Image1(ClientWidth, PictureHeight),
      Timer(window_, StartInterval, false),
      Label1(WideText::fromUtf8(kisera::text::WishCaption), wishFont_, Label1Place),
      Label2(WideText::fromUtf8(kisera::text::WishCaption), wishFont_, Label2Place),
      Label3(WideText::fromUtf8(kisera::text::WishCaption), wishFont_, Label3Place),
      Panel1(std::make_unique<kisera::TitlePanel>(
          window_, density_, WideText::fromUtf8(kisera::text::TitleCaption),
          WideText::fromUtf8(kisera::SpokenText::lastWords(kisera::text::TitleDescription)),
          [this](kisera::TitlePanel::By by) {
              // A night begun by key or by a screen reader's action is one to follow by ear: its
              // stars fly at the gentle pace.
              if (by == kisera::TitlePanel::By::Key)
                  keyboardUsed();
              const auto pace =
                  by == kisera::TitlePanel::By::Mouse ? kisera::Pace::asDrawn() : kisera::ListeningPace::gentle();
              EventBoundary::run([this, pace] { Panel1Click(pace); });
              followWishes();
          })),
      MediaPlayer(window_, SongOpenedMessage),
      game_(*this),
      clicks_({
          {[] { return PicturePlace; }, [] { return true; },
           [this] {
               EventBoundary::run([this] { Image1Click(); });
               followWishes();
           }},
          wishControl(Wish::Label1),
          wishControl(Wish::Label2),
          wishControl(Wish::Label3),
      }),
      // The game places Label1 left of Label2 and Label2 left of Label3: the focus goes left to right.
      focus_({focusControl(Wish::Label1), focusControl(Wish::Label2), focusControl(Wish::Label3)}),
      announcer_(window_, FirstWishChild, NoticeChild)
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
            if (const auto wish = focusedWish())
                return wishChild(*wish);
            return long{CHILDID_SELF};
        });
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    // The keyboard: the panel has the focus until it is pressed.
    ::SetFocus(Panel1->handle());
    EventBoundary::run([this] { FormCreate(); });
}

TForm1::~TForm1()
{
    if (::IsWindow(window_))
        ::DestroyWindow(window_);
    if (accessible_ != nullptr)
        std::exchange(accessible_, nullptr)->disconnect();
    // A failed open not yet reported (the window was closed before its news came) is reported
    // before the stop's own failure.
    EventBoundary::run([this] { MediaPlayer.outcome(); });
    EventBoundary::run([this] { FormDestroy(); });
    Panel1.reset();
    ::DeleteObject(wishFont_);
    ::DeleteObject(wishPaintFont_);
    if (Form1 == this)
        Form1 = nullptr;
}

kisera::ClickTracker::Control TForm1::wishControl(Wish wish)
{
    const kisera::WishLabel& wishLabel = label(wish);
    const auto click = WishClicks[static_cast<std::size_t>(wish)];
    return {[&wishLabel] { return wishLabel.place(); }, [&wishLabel] { return wishLabel.visible(); },
            [this, click] { EventBoundary::run([this, click] { (this->*click)(); }); }};
}

kisera::KeyboardFocus::Control TForm1::focusControl(Wish wish)
{
    const kisera::ClickTracker::Control control = wishControl(wish);
    return {control.shown, control.click, [this, wish] { return wishMade(wish); }};
}

// ---- the event handlers

void TForm1::FormCreate()
{
    game_.initialise();
    const std::int32_t count = kisera::LaunchCounter().update();
    MediaPlayer.setFileName(MusicFile);
    // The song opens on its own thread and the window does not wait for it: a failed open is
    // reported when it is known (SongOpenedMessage), over the window.
    MediaPlayer.open();
    MediaPlayer.play();
    if (const auto milestone = kisera::Milestone::forCount(count)) {
        // The greeting waits for the song, so that it plays while the greeting stands; when the
        // song cannot be opened, that is reported instead of the greeting.
        MediaPlayer.outcome();
        ModalBox::show(ModalBox::Icon::None, milestone->message);
        if (milestone->endsProgram)
            endRequested_ = true;
    }
}

void TForm1::FormClose()
{
    if (!game_.Cleared())
        return;
    ModalBox::show(ModalBox::Icon::None, kisera::text::ClosingWish);
    ModalBox::show(ModalBox::Icon::None, kisera::text::ClosingDawn);
}

void TForm1::FormDestroy()
{
    MediaPlayer.stop();
    MediaPlayer.close();
}

void TForm1::TimerTimer()
{
    game_.TimerTimer();
}

void TForm1::Panel1Click(kisera::Pace pace)
{
    game_.Panel1Click(pace);
}

void TForm1::Image1Click()
{
    game_.Image1Click();
}

void TForm1::Label1Click()
{
    game_.Label1Click();
}

void TForm1::Label2Click()
{
    game_.Label2Click();
}

void TForm1::Label3Click()
{
    game_.Label3Click();
}

// ---- the view

void TForm1::loadPicture(const std::string& path)
{
    Image1.load(path);
    invalidate(PicturePlace);
}

void TForm1::repaintPicture()
{
    ::RedrawWindow(window_, &PicturePlace, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void TForm1::setWishVisible(Wish wish, bool visible)
{
    label(wish).setVisible(visible);
    invalidate(label(wish).place());
    narrateSoon();
    ::NotifyWinEvent(visible ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE, window_, OBJID_CLIENT, wishChild(wish));
}

void TForm1::setWishPlace(Wish wish, int left, int top)
{
    invalidate(label(wish).place());
    label(wish).moveTo(POINT{left, top});
    invalidate(label(wish).place());
}

kisera::Colour TForm1::wishColour(Wish wish) const
{
    return label(wish).colour();
}

void TForm1::setWishColour(Wish wish, kisera::Colour colour)
{
    label(wish).setColour(colour);
    invalidate(label(wish).place());
    narrateSoon();
    ::NotifyWinEvent(EVENT_OBJECT_STATECHANGE, window_, OBJID_CLIENT, wishChild(wish));
    ::NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window_, OBJID_CLIENT, wishChild(wish));
}

void TForm1::setCaption(const std::string& text)
{
    const std::wstring wanted = WideText::fromUtf8(text);
    if (wanted == caption())
        return; // the cleared game sets it on every tick: screen readers hear of it once
    // The system tells screen readers of the new name (EVENT_OBJECT_NAMECHANGE).
    ::SetWindowTextW(window_, wanted.c_str());
}

std::wstring TForm1::caption() const
{
    wchar_t now[256] = {};
    ::GetWindowTextW(window_, now, 256);
    return now;
}

void TForm1::setTimerInterval(int milliseconds)
{
    Timer.setInterval(milliseconds);
}

void TForm1::setTimerEnabled(bool enabled)
{
    Timer.setEnabled(enabled);
}

void TForm1::hideTitlePanel()
{
    // The window takes the keyboard focus before the panel goes, so that it does not go nowhere.
    if (::GetFocus() == Panel1->handle())
        ::SetFocus(window_);
    Panel1->hide();
}

void TForm1::invalidate(const RECT& place) const
{
    const RECT shown = density_.pixels(place);
    ::InvalidateRect(window_, &shown, FALSE);
}

// ---- the density, the keyboard and screen readers

void TForm1::takeDensity(Density density)
{
    density_ = density;
    if (wishPaintFont_ != nullptr)
        ::DeleteObject(wishPaintFont_);
    wishPaintFont_ = kisera::JapaneseFont::make(density_.pixels(WishFontHeight));
    const SIZE frame = density_.frameFor(ClientWidth, ClientHeight, Style, ExtendedStyle);
    RECT now;
    ::GetWindowRect(window_, &now);
    ::SetWindowPos(window_, nullptr, now.left, now.top, frame.cx, frame.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // Where the frame is drawn at another density than the one asked for (the system's, when a
    // density change is not the monitor's own), the client area is set right by what it missed.
    RECT client;
    ::GetClientRect(window_, &client);
    const int wide = density_.pixels(ClientWidth) - client.right;
    const int high = density_.pixels(ClientHeight) - client.bottom;
    if (wide != 0 || high != 0)
        ::SetWindowPos(window_, nullptr, now.left, now.top, frame.cx + wide, frame.cy + high,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    Panel1->setDensity(density_);
    ::InvalidateRect(window_, nullptr, FALSE);
}

void TForm1::keyboardUsed()
{
    if (std::exchange(keyboardUsed_, true))
        return;
    Panel1->showFocusMark();
    if (const auto wish = focusedWish())
        invalidate(label(*wish).place());
}

void TForm1::key(WPARAM key, LPARAM flags)
{
    keyboardUsed();
    if (kisera::Keys::closes(key)) {
        ::PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0); // as the close box does
        return;
    }
    // Until the panel is pressed it keeps the focus, and the wishes take no key.
    if (Panel1->visible())
        return;
    if (kisera::Keys::presses(key, flags))
        moveFocus([this] { focus_.press(); });
    else if (key == VK_TAB)
        moveFocus([this] { focus_.step(::GetKeyState(VK_SHIFT) >= 0); });
}

std::optional<Wish> TForm1::focusedWish() const
{
    if (const auto i = focus_.current())
        return static_cast<Wish>(*i);
    return std::nullopt;
}

bool TForm1::wishMade(Wish wish) const
{
    return wishColour(wish) == kisera::clWhite; // a click turns a wish white
}

void TForm1::moveFocus(const std::function<void()>& move)
{
    const auto before = focusedWish();
    move();
    const auto after = focusedWish();
    if (before == after)
        return;
    for (const auto& wish : {before, after})
        if (wish)
            invalidate(label(*wish).place());
    if (::GetFocus() != window_)
        return;
    if (!after) {
        // The star has gone, and the focus is back with the window: a screen reader hears of it
        // when the star went without a clear, so that the next star's first wish is a new focus
        // to it. After a clear there is no next star, and the window's name would only delay
        // "クリア".
        if (!game_.Cleared())
            ::NotifyWinEvent(EVENT_OBJECT_FOCUS, window_, OBJID_CLIENT, CHILDID_SELF);
        return;
    }
    // The words for this change go with the wish that takes the focus, told first.
    announcer_.tell(scene(), static_cast<std::size_t>(*after));
    ::NotifyWinEvent(EVENT_OBJECT_FOCUS, window_, OBJID_CLIENT, wishChild(*after));
}

void TForm1::followWishes()
{
    moveFocus([this] { focus_.follow(); });
}

void TForm1::narrateSoon()
{
    // After the message that changed the scene has been handled to its end, and so after the
    // focus has moved with it.
    if (!std::exchange(narrationDue_, true))
        ::PostMessageW(window_, NarrateMessage, 0, 0);
}

kisera::Narration::Scene TForm1::scene() const
{
    kisera::Narration::Scene scene;
    for (Wish wish : AllWishes)
        if (label(wish).visible()) {
            scene.starUp = true;
            scene.wishesLeft += wishMade(wish) ? 0 : 1;
        }
    scene.cleared = game_.Cleared();
    return scene;
}

long TForm1::accessibleState(Wish wish) const
{
    long state = STATE_SYSTEM_FOCUSABLE;
    if (!label(wish).visible())
        state |= STATE_SYSTEM_INVISIBLE;
    if (::GetFocus() == window_ && focusedWish() == wish)
        state |= STATE_SYSTEM_FOCUSED;
    if (wishMade(wish))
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
    picture.place = [this] { return density_.pixels(PicturePlace); };
    picture.state = [] { return long{STATE_SYSTEM_READONLY}; };
    children.push_back(std::move(picture));
    for (Wish wish : AllWishes) {
        kisera::AccessibleObject::Element e;
        e.role = ROLE_SYSTEM_PUSHBUTTON;
        e.name = [] { return WideText::fromUtf8(kisera::text::WishCaption); };
        e.description = [this, wish] { return announcer_.wishDescription(static_cast<std::size_t>(wish), wishMade(wish)); };
        e.place = [this, wish] { return density_.pixels(label(wish).place()); };
        e.state = [this, wish] { return accessibleState(wish); };
        e.press = [this, wish] {
            EventBoundary::run([this, wish] { (this->*WishClicks[static_cast<std::size_t>(wish)])(); });
            followWishes();
        };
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
    // Clicks are placed at 96 dpi, as the controls are.
    const POINT at = density_.standard(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
    switch (message) {
    case kisera::FormTimer::TickMessage:
        if (Timer.takeTick(wParam)) {
            EventBoundary::run([this] { TimerTimer(); });
            followWishes();
        }
        return 0;
    case SongOpenedMessage:
        EventBoundary::run([this] { MediaPlayer.outcome(); });
        return 0;
    case NarrateMessage:
        narrationDue_ = false;
        announcer_.tell(scene(), std::nullopt);
        return 0;
    case WM_KEYDOWN:
        key(wParam, lParam);
        return 0;
    case WM_SYSKEYDOWN:
        keyboardUsed();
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
        if (const auto wish = focusedWish())
            invalidate(label(*wish).place());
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
        clicks_.press(at);
        return 0;
    case WM_LBUTTONDBLCLK:
        clicks_.doubleClick();
        return 0;
    case WM_LBUTTONUP:
        ::ReleaseCapture();
        clicks_.release(at);
        return 0;
    case WM_CLOSE:
        EventBoundary::run([this] { FormClose(); });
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
    Image1.paint(buffer, density_.pixels(PicturePlace));
    const auto focused = keyboardUsed_ && ::GetFocus() == window_ ? focusedWish() : std::nullopt;
    for (Wish wish : AllWishes)
        label(wish).paint(buffer, density_, wishPaintFont_, focused == wish);
    ::BitBlt(dc, 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
    ::SelectObject(buffer, old);
    ::DeleteObject(surface);
    ::DeleteDC(buffer);
}

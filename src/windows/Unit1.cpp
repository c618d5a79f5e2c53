// The main window on the Windows API.
#include "Unit1.h"

#include "boxes/EventBoundary.h"
#include "boxes/ModalBox.h"
#include "controls/JapaneseFont.h"
#include "LaunchCounter.h"
#include "Milestone.h"
#include "Texts.h"
#include "WideText.h"

using kisera::EventBoundary;
using kisera::ModalBox;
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

// Indexed by the Wish value, so the entries must stand in the same order as those of wishes_.
constexpr std::array<void (TForm1::*)(), kisera::WishCount> WishClicks{&TForm1::Label1Click, &TForm1::Label2Click,
                                                                       &TForm1::Label3Click};

HWND createWindow()
{
    // A static local, so the class is registered once, before the first window is created.
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_DBLCLKS; // the second press of a double click is a double click
        // Messages sent during creation get the default handling; the constructor installs the
        // form's own procedure once its members exist.
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.hIcon = ::LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(IconResource));
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
        windowClass.lpszClassName = TForm1::ClassName;
        return ::RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
    // The client size grows to the outer size, and left and top turn negative, hence the
    // subtractions below. With borders of 3 and a caption of 20 it becomes {-3, -23, 186, 164}, a
    // window of 189 × 187.
    RECT frame{0, 0, TForm1::ClientWidth, TForm1::ClientHeight};
    ::AdjustWindowRectEx(&frame, Style, FALSE, ExtendedStyle);
    const HWND window = ::CreateWindowExW(ExtendedStyle, TForm1::ClassName,
                                          WideText::fromUtf8(kisera::text::FormCaption).c_str(), Style, 0, 0,
                                          frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                          ::GetModuleHandleW(nullptr), nullptr);
    // The system menu holds only Move and Close.
    const HMENU menu = ::GetSystemMenu(window, FALSE);
    for (const UINT command : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE})
        ::DeleteMenu(menu, command, MF_BYCOMMAND);
    return window;
}

} // namespace

// Members are built in the order the class declares them, not in the order of this list. The
// window must come before the timer, panel and player that take its handle, and the labels and
// wishes_ before clicks_, whose wishControl calls look them up. The picture is the first control
// because clicks_ expects the bottom of the stack first: where a wish overlaps it, the wish gets
// the press.
TForm1::TForm1()
    : window_(createWindow()),
      wishFont_(kisera::JapaneseFont::make(WishFontHeight)),
      Image1(ClientWidth, PictureHeight),
      Timer(window_, StartInterval, false),
      Label1(WideText::fromUtf8(kisera::text::WishCaption), wishFont_, Label1Place),
      Label2(WideText::fromUtf8(kisera::text::WishCaption), wishFont_, Label2Place),
      Label3(WideText::fromUtf8(kisera::text::WishCaption), wishFont_, Label3Place),
      Panel1(std::make_unique<kisera::TitlePanel>(window_, RECT{0, 0, ClientWidth, ClientHeight},
                                                  WideText::fromUtf8(kisera::text::TitleCaption),
                                                  [this] { EventBoundary::run([this] { Panel1Click(); }); })),
      MediaPlayer(window_),
      game_(*this),
      clicks_({
          {[] { return PicturePlace; }, [] { return true; },
           [this] { EventBoundary::run([this] { Image1Click(); }); }},
          wishControl(Wish::Label1),
          wishControl(Wish::Label2),
          wishControl(Wish::Label3),
      })
{
    // Set before start-up runs. The user data is then stored ahead of the new procedure, so the
    // first message that procedure receives already finds a complete form.
    Form1 = this;
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    // A Failure skips the remaining start-up steps but leaves the form built and endRequested_
    // false, so the window is still shown after the report.
    EventBoundary::run([this] { FormCreate(); });
}

TForm1::~TForm1()
{
    // After WM_CLOSE the window is already gone. If start-up asked for the end it still exists and
    // is destroyed here, while the members its messages use are alive.
    if (::IsWindow(window_))
        ::DestroyWindow(window_);
    // Inside the boundary because an exception leaving a destructor would terminate the program.
    EventBoundary::run([this] { FormDestroy(); });
    Panel1.reset();
    ::DeleteObject(wishFont_);
    if (Form1 == this)
        Form1 = nullptr;
}

kisera::ClickTracker::Control TForm1::wishControl(Wish wish)
{
    // The lambdas keep this reference and read place and visibility at each press, so they follow
    // the label as it moves. The label is a member of a form that cannot be copied, so its address
    // holds.
    const kisera::WishLabel& wishLabel = label(wish);
    const auto click = WishClicks[static_cast<std::size_t>(wish)];
    return {[&wishLabel] { return wishLabel.place(); }, [&wishLabel] { return wishLabel.visible(); },
            [this, click] { EventBoundary::run([this, click] { (this->*click)(); }); }};
}

// ---- the event handlers

void TForm1::FormCreate()
{
    game_.initialise();
    const std::int32_t count = kisera::LaunchCounter().update();
    MediaPlayer.setFileName(MusicFile);
    MediaPlayer.open();
    MediaPlayer.play();
    // A count without a milestone starts normally. Otherwise the box holds start-up until it is
    // dismissed, with the window still hidden, and endRequested_ then makes wWinMain skip the
    // message loop.
    if (const auto milestone = kisera::Milestone::forCount(count)) {
        ModalBox::show(ModalBox::Icon::None, milestone->message);
        if (milestone->endsProgram)
            endRequested_ = true;
    }
}

void TForm1::FormClose()
{
    // An uncleared game closes without a word; a cleared one shows both boxes in turn before the
    // window is destroyed.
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

void TForm1::Panel1Click()
{
    game_.Panel1Click();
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
    // If the load throws, the old picture stays and nothing is marked for redrawing.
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
}

void TForm1::setWishPlace(Wish wish, int left, int top)
{
    // The old place is marked before the move and the new one after it; without the first call the
    // wish would remain drawn where it was.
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
}

void TForm1::setCaption(const std::string& text)
{
    ::SetWindowTextW(window_, WideText::fromUtf8(text).c_str());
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
    Panel1->hide();
}

// Only marks the place: several calls before the next WM_PAINT merge into one repaint. FALSE asks
// for no background erase.
void TForm1::invalidate(const RECT& place) const
{
    ::InvalidateRect(window_, &place, FALSE);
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
    // With the mouse captured, positions left of or above the client area are negative. The cast
    // to short restores the sign: an x of -5 arrives as 65531 and becomes -5 again.
    const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (message) {
    case kisera::FormTimer::TickMessage:
        // A tick left over from an earlier period is swallowed without running the handler.
        if (Timer.takeTick(wParam))
            EventBoundary::run([this] { TimerTimer(); });
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT painting;
        // BeginPaint also clears the update region; without it WM_PAINT would keep coming.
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
        // The capture is given up first, since the click may open a message box that needs the
        // mouse.
        clicks_.release(at);
        return 0;
    case WM_CLOSE:
        // A Failure in FormClose is reported and the window is destroyed all the same. That sends
        // WM_DESTROY, whose quit message ends the loop in wWinMain.
        EventBoundary::run([this] { FormClose(); });
        ::DestroyWindow(window_);
        return 0;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    default:
        return ::DefWindowProcW(window_, message, wParam, lParam);
    }
}

void TForm1::paint(HDC dc) const
{
    // Drawn off the screen first, then copied at once: no flicker between the picture and the wishes.
    RECT client{0, 0, ClientWidth, ClientHeight};
    const HDC buffer = ::CreateCompatibleDC(dc);
    // Made from dc, not from buffer: a new memory DC holds a monochrome bitmap, and a surface
    // compatible with it would have no colours.
    const HBITMAP surface = ::CreateCompatibleBitmap(dc, ClientWidth, ClientHeight);
    // Kept to be selected back at the end, because a bitmap cannot be deleted while a DC holds it.
    const HGDIOBJ old = ::SelectObject(buffer, surface);
    ::FillRect(buffer, &client, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    // Covers the top 145 of the 161 rows; the 16 below stay black from the fill.
    Image1.paint(buffer, 0, 0);
    // Later wishes are drawn over earlier ones, the same stacking that clicks_ uses for presses.
    for (const kisera::WishLabel* wish : wishes_)
        wish->paint(buffer);
    ::BitBlt(dc, 0, 0, ClientWidth, ClientHeight, buffer, 0, 0, SRCCOPY);
    ::SelectObject(buffer, old);
    ::DeleteObject(surface);
    ::DeleteDC(buffer);
}

// The application's own window.
#include "controls/ApplicationWindow.h"

#include "Texts.h"
#include "WideText.h"

namespace kisera {

namespace {

// Stands as a hidden, zero-size owner window in front of the form and hands activation and close
// requests on to it. The object's address is stored in the window's user data after creation, and
// the procedure looks it up on each message. Until that address and the form are both set,
// messages take the system's default handling. Requests for the form are posted, so they run after
// the current message is done.
constexpr int IconResource = 1;
constexpr UINT ActivateForm = WM_APP + 10;

} // namespace

ApplicationWindow::ApplicationWindow()
{
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.hIcon = ::LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(IconResource));
        windowClass.lpszClassName = ClassName;
        return ::RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
    const int x = ::GetSystemMetrics(SM_CXSCREEN) / 2;
    const int y = ::GetSystemMetrics(SM_CYSCREEN) / 2;
    window_ = ::CreateWindowExW(0, ClassName, WideText::fromUtf8(text::ApplicationTitle).c_str(),
                                WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS, x, y, 0, 0, nullptr, nullptr,
                                ::GetModuleHandleW(nullptr), nullptr);
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

ApplicationWindow::~ApplicationWindow()
{
    // The window may already have been destroyed by the system, so the handle is tested first.
    if (::IsWindow(window_))
        ::DestroyWindow(window_);
}

LRESULT CALLBACK ApplicationWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<ApplicationWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr || self->form_ == nullptr)
        return ::DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_ACTIVATE:
        // Its button was clicked: the form is what the player meant, once this activation is done.
        if (LOWORD(wParam) != WA_INACTIVE)
            ::PostMessageW(window, ActivateForm, 0, 0);
        return 0;
    case ActivateForm:
        // Tested on handling, not on posting: a task-modal message box disables the form while it
        // stands, and a disabled form must not be activated.
        if (::IsWindowEnabled(self->form_) && ::IsWindowVisible(self->form_))
            ::SetActiveWindow(self->form_);
        return 0;
    case WM_SYSCOMMAND:
        // The system uses the low four bits of wParam itself, so they are masked off: 0xF063
        // becomes 0xF060, which is SC_CLOSE.
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            ::PostMessageW(self->form_, WM_SYSCOMMAND, SC_CLOSE, 0); // as the form's close box
            return 0;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    case WM_CLOSE:
        ::PostMessageW(self->form_, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    default:
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace kisera

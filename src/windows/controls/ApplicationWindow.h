// The application's own window: the program's taskbar button, with the application's title, and the owner of the form.
#pragma once

#include <windows.h>

namespace kisera {

// Windows gives a taskbar button to a shown window that nobody owns, with that window's title;
// the form is owned by this one, so that the button says the application's title "ノモリア"
// rather than the form's caption. It shows as a window of no size at the screen's centre
// (nothing of it is seen); a click on its button, or its Close, goes to the form.
class ApplicationWindow {
public:
    static constexpr const wchar_t* ClassName = L"TApplication";

    ApplicationWindow(); // hidden until show()
    ~ApplicationWindow();
    ApplicationWindow(const ApplicationWindow&) = delete;
    ApplicationWindow& operator=(const ApplicationWindow&) = delete;

    HWND handle() const { return window_; }
    // The form it stands for: activation and close requests are passed to it.
    void setMainWindow(HWND form) { form_ = form; }
    // The taskbar button shows (with the form).
    void show() { ::ShowWindow(window_, SW_SHOWNOACTIVATE); }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    HWND form_ = nullptr;
};

} // namespace kisera

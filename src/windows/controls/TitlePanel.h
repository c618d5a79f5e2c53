// The title panel: a child window over the whole client area, the title on black, until it is clicked.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace kisera {

class TitlePanel {
public:
    // A child of `parent` at `place`, shown; `click` runs when the left button is released over
    // the panel it was pressed on (the second press of a double click presses nothing).
    TitlePanel(HWND parent, RECT place, std::wstring caption, std::function<void()> click);
    ~TitlePanel();
    TitlePanel(const TitlePanel&) = delete;
    TitlePanel& operator=(const TitlePanel&) = delete;

    HWND handle() const { return window_; }
    bool visible() const { return ::IsWindowVisible(window_) != FALSE; }
    void hide() { ::ShowWindow(window_, SW_HIDE); }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void paint(HDC dc) const;

    std::wstring caption_;
    std::function<void()> click_;
    HFONT font_;
    HWND window_ = nullptr;
    bool pressed_ = false;
};

} // namespace kisera

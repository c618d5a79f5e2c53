// The title panel: a child window over the whole client area, the title on black, until it is pressed.
#pragma once

#include "access/AccessibleObject.h"
#include "controls/Density.h"

#include "Form.h"

#include <windows.h>

#include <functional>
#include <string>

namespace kisera {

// Pressed by a click (the left button released over the panel it was pressed on; the second
// press of a double click presses nothing), by Enter or Space while it has the keyboard focus,
// or by a screen reader's default action: `press` is told which. Screen readers see it as a push
// button with the caption as its name and `description`. Keys it does not take go to its parent.
class TitlePanel {
public:
    using By = Form::By;

    TitlePanel(HWND parent, Density density, std::wstring caption, std::wstring description,
               std::function<void(By)> press);
    ~TitlePanel();
    TitlePanel(const TitlePanel&) = delete;
    TitlePanel& operator=(const TitlePanel&) = delete;

    HWND handle() const { return window_; }
    bool visible() const { return ::IsWindowVisible(window_) != FALSE; }
    void hide() { ::ShowWindow(window_, SW_HIDE); }
    // Covers the parent's client area at `density`, the title drawn at it.
    void setDensity(Density density);
    // The dotted focus rectangle shows from now on while the panel has the focus.
    void showFocusMark();

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void paint(HDC dc) const;

    std::wstring caption_;
    std::wstring description_;
    std::function<void(By)> press_;
    Density density_;
    HFONT font_ = nullptr;
    HWND window_ = nullptr;
    AccessibleObject* accessible_ = nullptr;
    bool pressed_ = false;
    bool focusMark_ = false;
};

} // namespace kisera

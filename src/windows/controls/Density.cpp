// The screen's pixel density for a window.
#include "controls/Density.h"

namespace kisera {

namespace {

// Windows 10's per-monitor calls, looked up so that the program still starts on a system without
// them.
template <typename Function>
Function user32(const char* name)
{
    // Gives null when user32 does not export the name, so each caller tests the result before
    // calling it.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), name)));
}

} // namespace

Density Density::of(HWND window)
{
    using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = user32<GetDpiForWindowCall>("GetDpiForWindow");
    // Without a window there is no monitor to ask, so the screen's value below serves. A 0 from
    // GetDpiForWindow (an invalid handle) becomes 96 in the constructor.
    if (getDpiForWindow != nullptr && window != nullptr)
        return Density(static_cast<int>(getDpiForWindow(window)));
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return Density(dpi);
}

void Density::askPerMonitorAwareness()
{
    using SetContextCall = BOOL(WINAPI*)(HANDLE);
    static const auto setContext = user32<SetContextCall>("SetProcessDpiAwarenessContext");
    // The result is ignored: a refusal leaves the awareness the process already has.
    if (setContext != nullptr)
        setContext(reinterpret_cast<HANDLE>(-4)); // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
}

SIZE Density::frameFor(int clientWidth, int clientHeight, DWORD style, DWORD extendedStyle) const
{
    using AdjustCall = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = user32<AdjustCall>("AdjustWindowRectExForDpi");
    // Only the client area is scaled here; the call below adds the frame around it, which moves
    // left and top below zero, hence the subtractions at the end. At 144 dpi a 400 × 300 client
    // area starts as 600 × 450.
    RECT frame{0, 0, pixels(clientWidth), pixels(clientHeight)};
    if (adjustForDpi != nullptr)
        adjustForDpi(&frame, style, FALSE, extendedStyle, static_cast<UINT>(dpi_));
    else
        ::AdjustWindowRectEx(&frame, style, FALSE, extendedStyle);
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

} // namespace kisera

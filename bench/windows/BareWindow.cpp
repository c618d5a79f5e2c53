// The yardstick for the Windows program's start-up: a bare window of the same size with one label.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    WNDCLASSEXW windowClass{};
    // RegisterClassExW rejects the class unless its size is filled in.
    windowClass.cbSize = sizeof windowClass;
    // A lambda that captures nothing converts to the plain function pointer the class needs. The
    // quit message posted on destruction is what ends the loop below.
    windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_DESTROY)
            ::PostQuitMessage(0);
        return ::DefWindowProcW(window, message, wParam, lParam);
    };
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = L"BareWindow";
    ::RegisterClassExW(&windowClass);
    // Starts as the wanted client area and is grown by the caption and borders. Left and top
    // become negative, so the outer size is right minus left and bottom minus top.
    RECT frame{0, 0, 183, 161};
    ::AdjustWindowRectEx(&frame, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_DLGMODALFRAME);
    const HWND window = ::CreateWindowExW(WS_EX_DLGMODALFRAME, L"BareWindow", L"bare", WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                          0, 0, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                          instance, nullptr);
    ::CreateWindowExW(0, L"STATIC", L"label", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, window, nullptr, instance,
                      nullptr);
    ::ShowWindow(window, SW_SHOWNORMAL);
    ::UpdateWindow(window);
    MSG message;
    // GetMessageW returns 0 for the quit message and -1 on an error; comparing with 0 ends the
    // loop on both.
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return 0;
}

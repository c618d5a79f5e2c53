// The Windows program: its one window and the message loop.
#include "Unit1.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    TForm1 form; // start-up runs here, before the window is shown
    if (!form.endRequested()) {
        ::ShowWindow(form.handle(), SW_SHOWNORMAL);
        ::UpdateWindow(form.handle());
        MSG message;
        while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    return 0;
}

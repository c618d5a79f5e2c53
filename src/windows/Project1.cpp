// The Windows program: the application, its one window and the message loop.
#include "Unit1.h"

#include "controls/ApplicationWindow.h"
#include "controls/Density.h"

#include <windows.h>
#include <ole2.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    kisera::Density::askPerMonitorAwareness();
    // COM on the window's thread: screen readers' calls reach the window's objects through it.
    const bool com = SUCCEEDED(::OleInitialize(nullptr));
    {
        kisera::ApplicationWindow application; // the taskbar button, titled "ノモリア"
        TForm1 form(application.handle());     // start-up runs here, before the window is shown
        application.setMainWindow(form.handle());
        if (!form.form().endRequested()) {
            application.show();
            ::ShowWindow(form.handle(), SW_SHOWNORMAL);
            ::UpdateWindow(form.handle());
            MSG message;
            while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
                ::TranslateMessage(&message);
                ::DispatchMessageW(&message);
            }
        }
    }
    if (com)
        ::OleUninitialize();
    return 0;
}

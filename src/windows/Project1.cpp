// The Windows program: the application, its one window and the message loop.
#include "Unit1.h"

#include "controls/ApplicationWindow.h"

#include <windows.h>
#include <ole2.h>

namespace {

// Per-monitor aware (v2) as the manifest says, asked again for systems that read only one
// manifest form; where the manifest was taken (Windows 10), the system refuses it, which is fine.
void perMonitorAware()
{
    using SetContext = BOOL(WINAPI*)(HANDLE);
    const auto set = reinterpret_cast<SetContext>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
    if (set != nullptr)
        set(reinterpret_cast<HANDLE>(-4)); // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    perMonitorAware();
    // COM on the window's thread: screen readers' calls reach the window's objects through it.
    const bool com = SUCCEEDED(::OleInitialize(nullptr));
    {
        kisera::ApplicationWindow application; // the taskbar button, titled "ノモリア"
        TForm1 form(application.handle());     // start-up runs here, before the window is shown
        application.setMainWindow(form.handle());
        if (!form.endRequested()) {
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

// A media device for the tests that never answers: an MCI driver (stuckdevice.dll) whose open or
// stop waits until the test lets it go.
//
// The test maps an extension to it in the registry of its own Wine prefix ("MCI Extensions" and
// "MCI32"). An element whose name holds "never-opens" keeps its open waiting, any other keeps its
// stop waiting; both wait for the manual-reset event ReleaseEvent. The event AskedEvent is set
// when the waiting command arrives, so that the test knows the device was asked.
#include <windows.h>
#include <mmsystem.h>
#include <mmddk.h>

#include <cwchar>

namespace {

constexpr wchar_t ReleaseEvent[] = L"KiseraStuckDevice.Release";
constexpr wchar_t AskedEvent[] = L"KiseraStuckDevice.Asked";

// One device is open at a time in the tests.
bool stopWaits = false;

// Tells the test the device was asked, then waits until the test lets it go.
void stayStuck()
{
    const HANDLE asked = ::CreateEventW(nullptr, TRUE, FALSE, AskedEvent);
    const HANDLE release = ::CreateEventW(nullptr, TRUE, FALSE, ReleaseEvent);
    ::SetEvent(asked);
    ::WaitForSingleObject(release, INFINITE);
    ::CloseHandle(release);
    ::CloseHandle(asked);
}

} // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK DriverProc(DWORD_PTR id, HDRVR driver, UINT message,
                                                             LPARAM first, LPARAM second)
{
    switch (message) {
    case DRV_LOAD:
    case DRV_FREE:
    case DRV_ENABLE:
    case DRV_DISABLE:
    case DRV_CLOSE:
        return 1;
    case DRV_OPEN: {
        // The first open is the driver's session; the second opens the device.
        auto* open = reinterpret_cast<MCI_OPEN_DRIVER_PARMS*>(second);
        if (open == nullptr)
            return 1;
        open->wType = MCI_DEVTYPE_OTHER;
        open->wCustomCommandTable = MCI_NO_COMMAND_TABLE;
        return open->wDeviceID;
    }
    case MCI_OPEN_DRIVER: {
        const auto* open = reinterpret_cast<const MCI_OPEN_PARMSW*>(second);
        stopWaits = open == nullptr || open->lpstrElementName == nullptr ||
                    std::wcsstr(open->lpstrElementName, L"never-opens") == nullptr;
        if (!stopWaits)
            stayStuck();
        return 0;
    }
    case MCI_STOP:
        if (stopWaits)
            stayStuck();
        return 0;
    case MCI_PLAY:
    case MCI_CLOSE_DRIVER:
        return 0;
    default:
        return ::DefDriverProc(id, driver, message, first, second);
    }
}

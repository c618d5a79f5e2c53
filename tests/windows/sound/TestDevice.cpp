// A media device for the tests (testdevice.dll, an MCI driver): it hears every command and answers
// each at once, or, as asked, never answers its open or its stop until the test lets it go.
//
// The test maps an extension to it in the registry of its own Wine prefix ("MCI Extensions" and
// "MCI32", test::MediaDevice). An element whose name holds "never-opens" keeps its open waiting,
// one that holds "never-stops" keeps its stop waiting; both wait for the manual-reset event
// ReleaseEvent, and set AskedEvent when the waiting command arrives, so that the test knows the
// device was asked. Any other element is answered at once. KiseraDeviceHeard() tells, in the
// driver's own process, the commands heard since it was loaded ("open play stop close "), each
// written before it is answered.
#include <windows.h>
#include <mmsystem.h>
#include <mmddk.h>

#include <cwchar>
#include <string>

namespace {

constexpr wchar_t ReleaseEvent[] = L"KiseraStuckDevice.Release";
constexpr wchar_t AskedEvent[] = L"KiseraStuckDevice.Asked";

// One device is open at a time in the tests.
bool stopWaits = false;
SRWLOCK heardLock = SRWLOCK_INIT; // a plain lock: the driver needs no thread library
std::string heard;

void hear(const char* command)
{
    ::AcquireSRWLockExclusive(&heardLock);
    heard += command;
    heard += ' ';
    ::ReleaseSRWLockExclusive(&heardLock);
}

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

// The commands heard so far, copied into `out` (up to `size` bytes with the NUL); its length.
extern "C" __declspec(dllexport) int KiseraDeviceHeard(char* out, int size)
{
    ::AcquireSRWLockShared(&heardLock);
    const int length = static_cast<int>(heard.size());
    if (size > 0) {
        const int copied = length < size - 1 ? length : size - 1;
        heard.copy(out, static_cast<std::size_t>(copied));
        out[copied] = '\0';
    }
    ::ReleaseSRWLockShared(&heardLock);
    return length;
}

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
        const wchar_t* element = open != nullptr && open->lpstrElementName != nullptr ? open->lpstrElementName : L"";
        stopWaits = std::wcsstr(element, L"never-stops") != nullptr;
        hear("open");
        if (std::wcsstr(element, L"never-opens") != nullptr)
            stayStuck();
        return 0;
    }
    case MCI_STOP:
        hear("stop");
        if (stopWaits)
            stayStuck();
        return 0;
    case MCI_PLAY:
        hear("play");
        return 0;
    case MCI_CLOSE_DRIVER:
        hear("close");
        return 0;
    default:
        return ::DefDriverProc(id, driver, message, first, second);
    }
}

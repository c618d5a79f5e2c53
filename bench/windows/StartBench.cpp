// Start-up to the first paint, and the working set once up, of a Windows program: N starts.
//   startbench N CLASS PROGRAM   prints the median milliseconds and the median working set (KiB)
// "Painted" is the program's window of CLASS visible with no part left to paint.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

double now()
{
    LARGE_INTEGER counter, frequency;
    ::QueryPerformanceCounter(&counter);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

HWND paintedWindow(const wchar_t* windowClass, DWORD process)
{
    HWND window = nullptr;
    while ((window = ::FindWindowExW(nullptr, window, windowClass, nullptr)) != nullptr) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner == process && ::IsWindowVisible(window) && !::GetUpdateRect(window, nullptr, FALSE))
            return window;
    }
    return nullptr;
}

template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 4) {
        std::fputs("usage: startbench N CLASS PROGRAM\n", stderr);
        return 2;
    }
    const int runs = std::stoi(argv[1]);
    std::vector<double> startUps;
    std::vector<SIZE_T> workingSets;
    for (int run = 0; run < runs; ++run) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        std::wstring command = argv[3];
        const double started = now();
        if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                              &process))
            return 1;
        HWND window = nullptr;
        while ((window = paintedWindow(argv[2], process.dwProcessId)) == nullptr) {
            if (now() - started > 60000)
                return 1;
            ::Sleep(1);
        }
        startUps.push_back(now() - started);
        ::Sleep(500); // settled: what the program holds once it is up
        PROCESS_MEMORY_COUNTERS memory{};
        memory.cb = sizeof memory;
        ::GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory);
        workingSets.push_back(memory.WorkingSetSize / 1024);
        ::PostMessageW(window, WM_CLOSE, 0, 0);
        ::WaitForSingleObject(process.hProcess, 30000);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
    std::printf("%.1f ms %zu KiB\n", median(startUps), static_cast<std::size_t>(median(workingSets)));
    return 0;
}

// How closely the Windows program's timer keeps its interval, beside the system's plain window timer.
//   timerbench TICKS   prints the median and the largest error (ms) of each at 103 ms
#include "controls/FormTimer.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int Interval = 103; // the first star's pace

// Milliseconds from an arbitrary start, so only differences mean anything: at 10,000,000 counts a
// second, 25,000,000 counts give 2500.0.
double now()
{
    LARGE_INTEGER counter, frequency;
    ::QueryPerformanceCounter(&counter);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

void report(const char* name, std::vector<double> ticks)
{
    std::vector<double> errors;
    // Each error is the distance of one gap from the interval, early or late alike: gaps of 105.5
    // and 101 ms give 2.5 and 2. 50 ticks give 49 errors, and the sorted one at index 24 is the
    // median.
    for (std::size_t i = 1; i < ticks.size(); ++i)
        errors.push_back(std::fabs(ticks[i] - ticks[i - 1] - Interval));
    std::sort(errors.begin(), errors.end());
    std::printf("%s: median error %.2f ms, largest %.2f ms (%zu intervals)\n", name, errors[errors.size() / 2],
                errors.back(), errors.size());
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::size_t ticks = argc > 1 ? std::stoul(argv[1]) : 50;
    // A message-only window: it is never on the screen and serves only to receive the timers'
    // messages.
    const HWND window = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    std::vector<double> precise, plain;
    {
        // The block destroys this timer before SetTimer starts the plain one.
        kisera::FormTimer timer(window);
        timer.start(Interval);
        MSG message;
        // GetMessageW gives 0 for WM_QUIT and -1 on an error, and either ends the wait early.
        while (precise.size() < ticks && ::GetMessageW(&message, nullptr, 0, 0) > 0)
            if (message.message == kisera::FormTimer::TickMessage && timer.takeTick(message.wParam))
                precise.push_back(now());
    }
    ::SetTimer(window, 1, Interval, nullptr);
    MSG message;
    while (plain.size() < ticks && ::GetMessageW(&message, nullptr, 0, 0) > 0)
        if (message.message == WM_TIMER)
            plain.push_back(now());
    report("FormTimer (multimedia timer)", precise);
    report("SetTimer (plain window timer)", plain);
    return 0;
}

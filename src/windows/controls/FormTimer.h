// The window's one timer, precise to the millisecond; the form decides when it starts and stops.
#pragma once

#include "Ticker.h"

#include <windows.h>

#include <atomic>
#include <memory>

namespace kisera {

// Ticks come as the message TickMessage posted to the window, so that they are handled on the
// window's thread, by the program's message loop or by a message box's. Windows' plain window
// timer rounds to its 15.6 ms clock; this one is the system's multimedia timer at a 1 ms
// resolution, asked for only while the timer runs.
//
// A tick not yet handled when the next falls due is not posted twice (as WM_TIMER is
// not): a busy window gets one tick, not a backlog.
class FormTimer : public Ticker {
public:
    static constexpr UINT TickMessage = WM_APP + 1;

    explicit FormTimer(HWND window);
    ~FormTimer() override;
    FormTimer(const FormTimer&) = delete;
    FormTimer& operator=(const FormTimer&) = delete;

    bool isTicking() const { return timer_ != 0; }

    // Starts the period afresh, `milliseconds` > 0. Throws Failure("タイマーを取得できません")
    // when the system refuses the timer; it is then stopped.
    void start(int milliseconds) override;
    // No tick of the period is taken after it returns, not even one already posted.
    void stop() override;

    // For the window procedure: whether a TickMessage with this wParam is a tick of the running
    // period (one posted before a restart is not). Marks it handled.
    bool takeTick(WPARAM wParam);

private:
    // Shared with the system's timer thread, which posts the ticks.
    struct Period {
        HWND window;
        WPARAM generation;
        std::atomic<bool> pending{false};
    };
    static void CALLBACK fire(UINT id, UINT message, DWORD_PTR user, DWORD_PTR, DWORD_PTR);

    HWND window_;
    UINT timer_ = 0;
    WPARAM generation_ = 0;
    std::unique_ptr<Period> period_;
};

} // namespace kisera

// The window's one timer.
#include "controls/FormTimer.h"

#include "Failure.h"
#include "Texts.h"

#include <mmsystem.h>

#include <string>

namespace kisera {

// Carries ticks from the system's timer thread to the window's thread as posted messages. Each
// start takes a new generation number, which travels in wParam, so takeTick() can turn away a tick
// still queued from an earlier period. The pending flag is set by fire() and cleared by
// takeTick().
FormTimer::FormTimer(HWND window) : window_(window) {}

FormTimer::~FormTimer()
{
    stop();
}

bool FormTimer::takeTick(WPARAM wParam)
{
    if (!period_ || wParam != period_->generation)
        return false;
    period_->pending = false;
    return true;
}

void CALLBACK FormTimer::fire(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR)
{
    auto* period = reinterpret_cast<Period*>(user);
    if (!period->pending.exchange(true))
        ::PostMessageW(period->window, TickMessage, period->generation, 0);
}

void FormTimer::stop()
{
    if (timer_ == 0)
        return;
    ::timeKillEvent(timer_); // synchronous: no callback runs after it returns
    ::timeEndPeriod(1);
    timer_ = 0;
    // fire() reads this object through a raw pointer, so it is freed only after the timer is
    // killed.
    period_.reset();
}

void FormTimer::start(int milliseconds)
{
    stop();
    period_ = std::make_unique<Period>();
    period_->window = window_;
    period_->generation = ++generation_;
    ::timeBeginPeriod(1);
    timer_ = ::timeSetEvent(static_cast<UINT>(milliseconds), 1, fire, reinterpret_cast<DWORD_PTR>(period_.get()),
                            TIME_PERIODIC | TIME_CALLBACK_FUNCTION | TIME_KILL_SYNCHRONOUS);
    // stop() does nothing while timer_ is 0, so the 1 ms resolution is given back here.
    if (timer_ == 0) {
        ::timeEndPeriod(1);
        period_.reset();
        throw Failure(std::string(text::TimerRefused));
    }
}

} // namespace kisera

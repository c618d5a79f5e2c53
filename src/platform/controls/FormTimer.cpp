// The window's one timer.
#include "controls/FormTimer.h"

#include "Failure.h"
#include "Texts.h"

#include <utility>

namespace kisera {

// Holds the interval and enabled flag itself and passes every real change through restart, which
// stops the timer before deciding whether to start it. The constructor connects the handler first,
// then starts only if enabled.
FormTimer::FormTimer(int interval, bool enabled, std::function<void()> onTimer)
    : interval_(interval), enabled_(enabled)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, std::move(onTimer));
    if (enabled_)
        restart();
}

void FormTimer::setInterval(int milliseconds)
{
    if (milliseconds == interval_)
        return;
    interval_ = milliseconds;
    restart();
}

void FormTimer::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    restart();
}

void FormTimer::restart()
{
    timer_.stop();
    // A zero interval means no ticks here, whereas a QTimer would fire continually.
    if (!enabled_ || interval_ <= 0)
        return;
    timer_.start(interval_);
    // QObject::startTimer answers 0 when it refuses, which QTimer still counts as active.
    if (timer_.timerId() <= 0) {
        timer_.stop();
        throw Failure(std::string(text::TimerRefused));
    }
}

} // namespace kisera

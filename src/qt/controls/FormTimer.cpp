// The window's one timer.
#include "controls/FormTimer.h"

#include "Failure.h"
#include "Texts.h"

#include <string>
#include <utility>

namespace kisera {

FormTimer::FormTimer(std::function<void()> onTimer)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, std::move(onTimer));
}

void FormTimer::start(int milliseconds)
{
    timer_.start(milliseconds);
    // QObject::startTimer answers 0 when it refuses, which QTimer still counts as active.
    if (timer_.timerId() <= 0) {
        timer_.stop();
        throw Failure(std::string(text::TimerRefused));
    }
}

} // namespace kisera

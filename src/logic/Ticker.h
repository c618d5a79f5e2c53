// The platform's timer the form starts and stops, precise to the millisecond; its rules are the form's.
#pragma once

namespace kisera {

class Ticker {
public:
    virtual ~Ticker() = default;

    // Ticks (Form::tick) every `milliseconds` from now, `milliseconds` > 0, the period started
    // afresh. Throws Failure(text::TimerRefused) when the system refuses, and is then stopped.
    virtual void start(int milliseconds) = 0;
    // No tick comes after it returns, not even one already due.
    virtual void stop() = 0;
};

} // namespace kisera

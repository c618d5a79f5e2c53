// The window's one timer, with the Interval and Enabled rules the game relies on.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace kisera {

// Setting Interval or Enabled to a value different from the current one stops
// the timer and, when it is enabled with a non-zero interval, starts its period
// afresh; the same value changes nothing (QTimer would restart). Ticks follow the
// interval to the millisecond (Qt's precise timer, not its default 5 % slack).
class FormTimer : public QObject {
public:
    static inline const char* const RefusedText = "タイマーを取得できません";

    FormTimer(int interval, bool enabled, std::function<void()> onTimer);

    int interval() const { return interval_; }
    bool enabled() const { return enabled_; }
    bool isTicking() const { return timer_.timerId() > 0; }
    const QTimer& underlying() const { return timer_; }
    // How many times a period was started afresh, and how many ticks were delivered.
    int starts() const { return starts_; }
    long ticks() const { return ticks_; }

    // Throw Failure(RefusedText) when the system refuses the timer; it is then stopped.
    void setInterval(int milliseconds);
    void setEnabled(bool enabled);

private:
    void restart();

    QTimer timer_;
    int interval_;
    bool enabled_;
    int starts_ = 0;
    long ticks_ = 0;
};

} // namespace kisera

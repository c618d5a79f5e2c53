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
    FormTimer(int interval, bool enabled, std::function<void()> onTimer);

    int interval() const { return interval_; }
    bool enabled() const { return enabled_; }
    bool isTicking() const { return timer_.timerId() > 0; }

    // Throw Failure("タイマーを取得できません") when the system refuses the timer; it is then stopped.
    void setInterval(int milliseconds);
    void setEnabled(bool enabled);

private:
    void restart();

    QTimer timer_;
    int interval_;
    bool enabled_;
};

} // namespace kisera

// The window's one timer, precise to the millisecond; the form decides when it starts and stops.
#pragma once

#include "Ticker.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace kisera {

// Ticks follow the interval to the millisecond (Qt's precise timer, not its default 5 % slack).
class FormTimer : public QObject, public Ticker {
public:
    explicit FormTimer(std::function<void()> onTimer);

    bool isTicking() const { return timer_.timerId() > 0; }
    int interval() const { return timer_.interval(); }

    // Starts the period afresh, `milliseconds` > 0. Throws Failure("タイマーを取得できません")
    // when the system refuses the timer; it is then stopped.
    void start(int milliseconds) override;
    void stop() override { timer_.stop(); }

private:
    QTimer timer_;
};

} // namespace kisera

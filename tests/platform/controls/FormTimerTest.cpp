// The window's timer: a changed value restarts the period, the same value changes nothing.
#include "controls/FormTimer.h"

#include "Failure.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

namespace kisera {
namespace {

TEST(FormTimer, EnabledWithAnIntervalItTicks)
{
    FormTimer timer(180, false, [] {});
    EXPECT_FALSE(timer.isTicking());
    timer.setInterval(180);
    EXPECT_FALSE(timer.isTicking());
    timer.setEnabled(true);
    EXPECT_TRUE(timer.isTicking());
    timer.setInterval(103);
    EXPECT_TRUE(timer.isTicking());
    EXPECT_EQ(timer.interval(), 103);

    timer.setEnabled(false);
    EXPECT_FALSE(timer.isTicking());
    timer.setInterval(150); // a disabled timer takes the interval and stays stopped
    EXPECT_FALSE(timer.isTicking());
    timer.setEnabled(true);
    EXPECT_TRUE(timer.isTicking());
    timer.setInterval(0); // enabled with no interval: no ticks
    EXPECT_FALSE(timer.isTicking());
}

// Setting the value it already has must not start the period afresh: a timer told its own
// interval and state again and again, faster than it ticks, still ticks. (QTimer::start
// would restart it every time, and it would never tick.)
TEST(FormTimer, TheSameValueAgainDoesNotRestartThePeriod)
{
    int ticks = 0;
    FormTimer timer(100, true, [&] { ++ticks; });
    QElapsedTimer clock;
    clock.start();
    while (ticks < 2 && clock.elapsed() < 10000) {
        timer.setInterval(100);
        timer.setEnabled(true);
        QTest::qWait(20);
    }
    EXPECT_GE(ticks, 2);
}

TEST(FormTimer, RefusedTimerIsAFailureAndStaysStopped)
{
    // Qt refuses to start a timer from a thread other than its own.
    FormTimer timer(100, false, [] {});
    std::string text;
    std::thread worker([&] {
        try {
            timer.setEnabled(true);
        } catch (const Failure& failure) {
            text = failure.what();
        }
    });
    worker.join();
    const bool ticking = timer.isTicking();
    EXPECT_EQ(text, "タイマーを取得できません");
    EXPECT_FALSE(ticking);
}

} // namespace
} // namespace kisera

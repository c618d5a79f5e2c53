// The window's timer: a changed value restarts the period, the same value changes nothing.
#include "FormTimer.h"

#include "Failure.h"

#include <QTest>

#include <gtest/gtest.h>

#include <thread>

namespace kisera {
namespace {

TEST(FormTimer, OnlyAChangedValueRestartsThePeriod)
{
    FormTimer timer(180, false, [] {});
    EXPECT_FALSE(timer.isTicking());
    timer.setInterval(180);
    EXPECT_FALSE(timer.isTicking());

    timer.setEnabled(true);
    ASSERT_TRUE(timer.isTicking());
    EXPECT_EQ(timer.starts(), 1);
    timer.setEnabled(true);
    timer.setInterval(180);
    EXPECT_EQ(timer.starts(), 1);

    timer.setInterval(103);
    EXPECT_TRUE(timer.isTicking());
    EXPECT_EQ(timer.starts(), 2);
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

TEST(FormTimer, TicksAtItsPaceWithThePreciseTimer)
{
    int ticks = 0;
    FormTimer timer(10, true, [&] { ++ticks; });
    EXPECT_EQ(timer.underlying().timerType(), Qt::PreciseTimer);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 5000));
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

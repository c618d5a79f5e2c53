// The window's timer on Qt: it ticks once started and stops for good; a refused timer is a failure.
#include "controls/FormTimer.h"

#include "Failure.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace kisera {
namespace {

TEST(FormTimer, StartedItTicksAndStoppedItDoesNot)
{
    int ticks = 0;
    FormTimer timer([&] { ++ticks; });
    EXPECT_FALSE(timer.isTicking());
    timer.start(20);
    EXPECT_TRUE(timer.isTicking());
    EXPECT_EQ(timer.interval(), 20);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 10000));
    timer.stop();
    EXPECT_FALSE(timer.isTicking());
    const int stoppedAt = ticks;
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks, stoppedAt);
}

TEST(FormTimer, RefusedTimerIsAFailureAndStaysStopped)
{
    // Qt refuses to start a timer from a thread other than its own.
    FormTimer timer([] {});
    std::string text;
    std::thread worker([&] {
        try {
            timer.start(100);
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

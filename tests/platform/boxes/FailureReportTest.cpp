// The failure report: its form, and no pile-up of reports.
#include "boxes/FailureReport.h"

#include "BoxWatcher.h"
#include "boxes/EventBoundary.h"
#include "Failure.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <utility>

namespace kisera {
namespace {

TEST(FailureReport, BoundaryReportsWithTheErrorIconAndTheTitle)
{
    test::BoxWatcher watcher;
    bool after = false;
    EventBoundary::run([&] {
        throw Failure("タイマーを取得できません");
        after = true;
    });
    EXPECT_FALSE(after);
    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_EQ(watcher.seen[0].text, "タイマーを取得できません.");
    EXPECT_EQ(watcher.seen[0].title, "ノモリア");
    EXPECT_EQ(watcher.seen[0].icon, QMessageBox::Critical);
}

// What the player reads for each kind of failure: our own text, the shortage of memory, or the
// unknown error for an exception whose text was never meant for a player.
TEST(FailureReport, BoundaryNamesEachKindOfFailure)
{
    const std::pair<std::function<void()>, QString> cases[] = {
        {[] { throw Failure("ストリームへの書き込みエラー"); }, "ストリームへの書き込みエラー."},
        {[] { throw std::bad_alloc(); }, "メモリが不足しています."},
        {[] { throw std::bad_array_new_length(); }, "メモリが不足しています."},
        {[] { throw std::runtime_error("std::vector"); }, "原因不明のエラー."},
        {[] { throw std::out_of_range("vector::_M_range_check"); }, "原因不明のエラー."},
    };
    for (const auto& [handler, shown] : cases) {
        test::BoxWatcher watcher;
        EventBoundary::run(handler);
        ASSERT_EQ(watcher.seen.size(), 1u) << shown.toStdString();
        EXPECT_EQ(watcher.seen[0].text, shown);
    }
}

TEST(FailureReport, NoNewReportWhileOneIsOpen)
{
    test::BoxWatcher watcher(100);
    int nested = 0;
    QTimer failing;
    QObject::connect(&failing, &QTimer::timeout, [&] {
        ++nested;
        EventBoundary::run([] { throw Failure("again"); }, EventBoundary::Report::AfterHandler);
    });
    failing.start(5);
    FailureReport::show("first");
    failing.stop();
    // Ticks went on while the box was open, and none of them opened another.
    EXPECT_GT(nested, 3);
    EXPECT_EQ(watcher.mostOpenAtOnce, 1);
    EXPECT_EQ(watcher.seen.size(), 1u);
    // A tick just before the box closed may have asked for a report that is still waiting for the
    // event loop: it is shown here, not in the next test.
    QCoreApplication::processEvents();
    EXPECT_TRUE(QTest::qWaitFor([] { return !FailureReport::isOpen(); }, 5000));
}

TEST(FailureReport, DeferredReportComesAfterTheHandlerReturns)
{
    test::BoxWatcher watcher;
    bool returned = false;
    EventBoundary::run(
        [&] { throw Failure("later"); }, EventBoundary::Report::AfterHandler);
    returned = true;
    EXPECT_TRUE(watcher.seen.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.seen.empty(); }, 5000));
    EXPECT_TRUE(returned);
    EXPECT_EQ(watcher.seen[0].text, "later.");
    EXPECT_TRUE(QTest::qWaitFor([] { return !FailureReport::isOpen(); }, 5000));
}

} // namespace
} // namespace kisera

// The one place where a handler's failure is caught and reported.
#pragma once

#include <functional>

namespace kisera {

// Every event handler of the window runs through here: a Failure (or any other
// exception) ends the handler where it was raised, the failure report shows its
// text ("メモリが不足しています" for a failed allocation, "原因不明のエラー" for any other
// exception that is not a Failure), and the event loop goes on.
class EventBoundary {
public:
    enum class Report { Now, AfterHandler };

    static void run(const std::function<void()>& handler, Report when = Report::Now);
};

} // namespace kisera

// The one place where a failure of an event handler is caught and reported.
#pragma once

#include <functional>

namespace kisera {

class EventBoundary {
public:
    // Runs `handler`. A Failure it raises ends it there and is shown in the failure report (the
    // error icon, the application's title, the text with its full stop); running out of memory is
    // reported with the system's text for it. While one report is open a further one is dropped,
    // so a picture that fails on every tick cannot pile reports up.
    static void run(const std::function<void()>& handler);

    static bool reportOpen() { return open_; }

private:
    static inline bool open_ = false;
};

} // namespace kisera

// The failure report: the error box that shows a failure's text.
#pragma once

#include <string>

namespace kisera {

class FailureReport {
public:
    // Shows the report, its full stop added (FailureText), now and waits for it to be dismissed. While one report is
    // open a further one is dropped, so a failure on every tick cannot pile them up.
    static void show(const std::string& text);

    // Shows the report once the current event handler has returned, so that the
    // handler (a timer tick, say) is over and ticks go on while the box is open.
    static void showLater(const std::string& text);

    // For the tests, which watch that reports never pile up.
    static bool isOpen() { return open_; }

private:
    static inline bool open_ = false;
};

} // namespace kisera

// The one place where a handler's failure is caught and reported.
#include "EventBoundary.h"

#include "FailureReport.h"

#include <exception>
#include <string>

namespace kisera {

void EventBoundary::run(const std::function<void()>& handler, Report when)
{
    std::string text;
    try {
        handler();
        return;
    } catch (const std::exception& failure) {
        text = failure.what();
    }
    if (when == Report::Now)
        FailureReport::show(text);
    else
        FailureReport::showLater(text);
}

} // namespace kisera

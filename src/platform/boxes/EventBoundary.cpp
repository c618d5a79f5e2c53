// The one place where a handler's failure is caught and reported.
#include "boxes/EventBoundary.h"

#include "Failure.h"
#include "boxes/FailureReport.h"
#include "Texts.h"

#include <exception>
#include <new>
#include <string>

namespace kisera {

void EventBoundary::run(const std::function<void()>& handler, Report when)
{
    std::string report;
    try {
        handler();
        return;
    } catch (const Failure& failure) {
        report = failure.what();
    } catch (const std::bad_alloc&) {
        report = text::OutOfMemory;
    } catch (const std::exception&) {
        // Only our own failures carry a text meant for the player; "std::..." never is one.
        report = text::UnknownError;
    }
    if (when == Report::Now)
        FailureReport::show(report);
    else
        FailureReport::showLater(report);
}

} // namespace kisera

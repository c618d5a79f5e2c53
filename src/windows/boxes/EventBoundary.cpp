// The event boundary and the failure report.
#include "boxes/EventBoundary.h"

#include "boxes/ModalBox.h"
#include "Failure.h"
#include "FailureText.h"
#include "Texts.h"

#include <new>
#include <string>
#include <utility>

namespace kisera {

// Runs one handler and reports a Failure or exhausted memory in a box; other exceptions pass
// through to the caller.
void EventBoundary::run(const std::function<void()>& handler)
{
    std::string text;
    try {
        handler();
        return;
    } catch (const Failure& failure) {
        text = failure.what();
    } catch (const std::bad_alloc&) {
        text = text::OutOfMemory;
    }
    // The box below dispatches messages, so a failing tick can arrive here again before it closes.
    if (std::exchange(open_, true))
        return;
    ModalBox::show(ModalBox::Icon::Error, FailureText::withFullStop(text));
    open_ = false;
}

} // namespace kisera

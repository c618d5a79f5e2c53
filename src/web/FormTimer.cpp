// The form's timer on the page.
#include "FormTimer.h"

#include "Failure.h"
#include "Page.h"
#include "Texts.h"

namespace kisera {

void FormTimer::start(int milliseconds)
{
    if (!kisera_page_timer_start(milliseconds))
        throw Failure(std::string(text::TimerRefused));
}

void FormTimer::stop()
{
    kisera_page_timer_stop();
}

} // namespace kisera

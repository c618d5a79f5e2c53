// The form's timer on the page: a timeout chain of the page's, each tick due at its own time.
#pragma once

#include "Ticker.h"

namespace kisera {

// The page keeps each tick to the period from the start, not from the tick before, so that a late
// tick does not delay the next; there is no frame loop, so between ticks the page does nothing.
class FormTimer : public Ticker {
public:
    void start(int milliseconds) override;
    void stop() override;
};

} // namespace kisera

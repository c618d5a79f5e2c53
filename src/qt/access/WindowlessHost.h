// A widget that draws controls of its own on its surface and describes them to assistive technology.
#pragma once

#include "access/WindowlessAccessible.h"

#include <vector>

namespace kisera {

class WindowlessHost {
public:
    virtual ~WindowlessHost() = default;
    // The windowless controls, from the bottom of the stack to the top. Asked once, when
    // assistive technology first looks at the widget; the list is fixed for the widget's life
    // (a control that is hidden stays in it, with the invisible state).
    virtual std::vector<WindowlessAccessible::Description> windowlessControls() = 0;
};

} // namespace kisera

// The text of the Failure that an action raises, for comparing with what the player is shown.
#pragma once

#include "Failure.h"

#include <string>
#include <utility>

namespace kisera::test {

// The failure's text, or `none` when the action raised nothing.
template <typename Action>
std::string failureOf(Action&& action, const std::string& none = "(no failure)")
{
    try {
        std::forward<Action>(action)();
    } catch (const Failure& failure) {
        return failure.what();
    }
    return none;
}

} // namespace kisera::test

// The starts at which the program greets the player.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kisera {

struct Milestone {
    std::string message;       // one message box, UTF-8
    bool endsProgram = false;  // the window is never shown

    // The milestone of a new launch count, if it has one (5, 10, 15, 20).
    static std::optional<Milestone> forCount(std::int32_t count);
};

} // namespace kisera

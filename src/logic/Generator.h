// The game's pseudo-random generator: a fixed linear congruential sequence.
#pragma once

#include <cstdint>

namespace kisera {

// Never seeded from anything: every run draws the same numbers. Not thread-safe.
class Generator {
public:
    // Advances the state and returns a number from 0 to range - 1 (range > 0).
    int draw(std::uint32_t range);

    std::uint32_t state() const { return state_; }

private:
    static constexpr std::uint32_t Multiplier = 134775813u; // $08088405
    std::uint32_t state_ = 0;
};

} // namespace kisera

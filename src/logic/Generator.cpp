// The game's pseudo-random generator.
#include "Generator.h"

namespace kisera {

int Generator::draw(std::uint32_t range)
{
    state_ = state_ * Multiplier + 1u; // unsigned arithmetic wraps mod 2^32
    return static_cast<int>((static_cast<std::uint64_t>(state_) * range) >> 32);
}

} // namespace kisera

// The starts at which the program greets the player.
#include "Milestone.h"

#include "Texts.h"

namespace kisera {

std::optional<Milestone> Milestone::forCount(std::int32_t count)
{
    switch (count) {
    case 5:
        return Milestone{std::string(text::Milestone5), false};
    case 10:
        return Milestone{std::string(text::Milestone10), false};
    case 15:
        return Milestone{std::string(text::Milestone15), false};
    case 20:
        return Milestone{std::string(text::Milestone20), true};
    default:
        return std::nullopt;
    }
}

} // namespace kisera

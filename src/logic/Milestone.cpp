// The starts at which the program greets the player.
#include "Milestone.h"

namespace kisera {

std::optional<Milestone> Milestone::forCount(std::int32_t count)
{
    switch (count) {
    case 5:
        return Milestone{"ほしにねがいを", false};
    case 10:
        return Milestone{"夜は自分を思う時", false};
    case 15:
        return Milestone{"願いがかないますように", false};
    case 20:
        return Milestone{"夜はあけました", true};
    default:
        return std::nullopt;
    }
}

} // namespace kisera

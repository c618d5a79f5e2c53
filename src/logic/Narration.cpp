// What a player who listens is told as a night goes on.
#include "Narration.h"

#include "Texts.h"

namespace kisera {

std::optional<std::string> Narration::look(const Scene& now)
{
    const Scene was = last_;
    last_ = now;
    if (now.starUp && !was.starUp)
        return text::starArrived(now.wishesLeft);
    if (now.starUp && now.wishesLeft < was.wishesLeft)
        return text::wishMade(now.wishesLeft);
    if (!now.starUp && was.starUp)
        return std::string(now.cleared ? text::ClearCaption : text::StarGone);
    return std::nullopt;
}

} // namespace kisera

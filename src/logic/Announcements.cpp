// Where each of the night's words goes.
#include "Announcements.h"

#include "SpokenText.h"
#include "Texts.h"

#include <utility>

namespace kisera {

Announcements::Told Announcements::tell(const Narration::Scene& scene, std::optional<std::size_t> focusTo,
                                        bool clearSaidByCaption)
{
    Told told;
    auto words = narration_.look(scene);
    if (words && clearSaidByCaption && scene.cleared && !scene.starUp)
        words.reset();
    if (words)
        words = SpokenText::lastWords(*words);
    // Words a wish took the focus with hold while it keeps the focus and nothing newer is said.
    if (newsWish_ && (words || (focusTo && focusTo != newsWish_) || !scene.starUp)) {
        told.dropped = std::exchange(newsWish_, std::nullopt);
        news_.clear();
    }
    if (!words)
        return told;
    if (focusTo) {
        newsWish_ = focusTo;
        news_ = *words;
        told.withWish = focusTo;
    } else {
        told.notice = std::move(words);
    }
    return told;
}

std::string Announcements::wishDescription(std::size_t wish, bool made) const
{
    if (made)
        return SpokenText::lastWords(text::WishMade);
    return newsWish_ == wish ? news_ : std::string();
}

} // namespace kisera

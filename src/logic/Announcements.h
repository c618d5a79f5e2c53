// Where each of the night's words goes: with the wish that takes the focus, or said on its own.
#pragma once

#include "Narration.h"

#include <cstddef>
#include <optional>
#include <string>

namespace kisera {

// Told the scene after every event that may change it, it finds what changed once (Narration)
// and sends it the quickest way a screen reader has: with the wish that takes the focus in the
// same change, as that wish's description, which a screen reader reads right after its name and
// role, so that nothing queued between them delays the words; otherwise as words of their own (a
// notification), which a screen reader speaks as they come. Every front end's access code
// carries out what it says; the words are as a voice is to read them (SpokenText::lastWords).
class Announcements {
public:
    struct Told {
        std::optional<std::size_t> dropped;  // a wish whose words are gone: its description changed
        std::optional<std::size_t> withWish; // the wish whose description now holds the words
        std::optional<std::string> notice;   // words to be said on their own
    };

    // The scene after an event. `focusTo` is the wish (0 to 2) about to take the focus with this
    // change, if any: the words go with it, and the front end tells of its description before
    // the focus. With `clearSaidByCaption` the clear is not said: the front end's platform says
    // the window's new name, "クリア!", by itself.
    Told tell(const Narration::Scene& scene, std::optional<std::size_t> focusTo, bool clearSaidByCaption = false);

    // Wish `wish`'s description: "かなえた" once made, else the words it took the focus with
    // (empty when it has none).
    std::string wishDescription(std::size_t wish, bool made) const;

private:
    Narration narration_;
    std::optional<std::size_t> newsWish_; // the wish that took the focus with words
    std::string news_;
};

} // namespace kisera

// What a player who listens is told as a night goes on: a star, each wish made, the star's end.
#pragma once

#include <optional>
#include <string>

namespace kisera {

// Follows the scene from one look to the next and says what changed, once. It is told the scene
// after every event that may change it; looks that show no change say nothing.
class Narration {
public:
    struct Scene {
        bool starUp = false;  // the wishes show
        int wishesLeft = 0;   // shown wishes not yet made
        bool cleared = false;
        bool operator==(const Scene&) const = default;
    };

    // The words for what changed since the last look (UTF-8), if anything is worth saying.
    std::optional<std::string> look(const Scene& now);

private:
    Scene last_;
};

} // namespace kisera

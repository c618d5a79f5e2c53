// How a text the player sees is said: the form a Japanese voice reads as it is meant.
#pragma once

#include <string>
#include <string_view>

namespace kisera {

class SpokenText {
public:
    // `shown` (UTF-8) with text::SpokenForms applied in their order, and a closing full stop
    // (".") dropped: speech-dispatcher's Japanese rules read punctuation out at a screen reader's
    // usual level, and split "1.3" into "1 .3". Whatever else `shown` holds (a file's path, a
    // reason from the system) stays as it is.
    static std::string of(std::string_view shown);

    // of(shown) as the last words of what a screen reader says at once (a description, an
    // announcement): ended with an ideographic space. Orca ends such words with a full stop
    // unless they end in punctuation or a space, and a Japanese voice reads that stop out
    // (ピリオド); the space is a pause that is not read.
    static std::string lastWords(std::string_view shown);
};

} // namespace kisera

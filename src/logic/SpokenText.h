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
};

} // namespace kisera

// The program's message boxes: the system's own (MessageBoxW), with the application's title.
#pragma once

#include <string_view>

namespace kisera {

class ModalBox {
public:
    enum class Icon { None, Error };

    // Shows `text` (UTF-8) with one "OK" button, centred on the screen, and waits until it is
    // dismissed (OK, Enter, Escape or the close box). Modal to every window of the program, which
    // takes no clicks meanwhile; posted messages (the timer's ticks) are still handled.
    static void show(Icon icon, std::string_view text);
};

} // namespace kisera

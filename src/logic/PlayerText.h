// Bytes the player wrote, made readable for a message: UTF-8 as it is, otherwise Shift-JIS.
#pragma once

#include <string>
#include <string_view>

namespace kisera {

class PlayerText {
public:
    // `bytes` itself when it is valid UTF-8; otherwise `bytes` read as Shift-JIS (code
    // page 932, the counter file's own encoding) and given as UTF-8, with U+FFFD for each
    // byte that is no character there either.
    static std::string decode(std::string_view bytes);

    static bool isUtf8(std::string_view bytes);
};

} // namespace kisera

// Shift-JIS (code page 932) read into UTF-8 by the system's own converter.
#pragma once

#include <string>
#include <string_view>

namespace kisera {

class ShiftJis {
public:
    // `bytes` as UTF-8, with U+FFFD for each byte that starts no character of code page 932.
    static std::string toUtf8(std::string_view bytes);
};

} // namespace kisera

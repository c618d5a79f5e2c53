// The counter's integer text: the forms it accepts, and its decimal form.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kisera {

class IntegerText {
public:
    // Accepts leading spaces (not tabs), one optional sign, then decimal digits
    // (the value must fit a signed 32-bit integer) or a hexadecimal marker
    // ($, x, X, 0x, 0X) and at most eight significant hexadecimal digits, taken
    // as a 32-bit pattern. Nothing may follow the digits. nullopt otherwise.
    static std::optional<std::int32_t> parse(std::string_view text);
};

} // namespace kisera

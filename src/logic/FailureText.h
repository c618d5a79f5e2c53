// The text a failure report shows: the failure's own text and the report's closing full stop.
#pragma once

#include <string>

namespace kisera {

class FailureText {
public:
    // Adds "." when the UTF-8 text is not empty and its last byte sorts after "." (any
    // non-ASCII character's last byte does), so "...(0)" stays as it is.
    static std::string withFullStop(std::string text);
};

} // namespace kisera

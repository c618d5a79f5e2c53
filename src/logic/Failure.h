// The one kind of failure the program raises: it carries the text the user is shown.
#pragma once

#include <stdexcept>
#include <string>

namespace kisera {

// A failure whose what() is the user-visible text, UTF-8, exactly as it should be
// reported (the failure report adds its own closing full stop). Handlers let it
// propagate; the window's event boundary catches it once and reports it.
class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& text) : std::runtime_error(text) {}
};

} // namespace kisera

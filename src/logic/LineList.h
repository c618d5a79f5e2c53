// Cutting the counter file's bytes into lines, and joining them back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kisera {

// The counter file as a list of 8-bit lines. Bytes pass through unchanged.
class LineList {
public:
    // CR LF is one break, a lone CR or LF is a break too; a break at the very end
    // adds no empty line; a NUL byte ends the text.
    static LineList parse(std::string_view bytes);

    // Every line, the last one included, followed by CR LF.
    std::string serialise() const;

    std::vector<std::string> lines;
};

} // namespace kisera

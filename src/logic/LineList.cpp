// Cutting the counter file's bytes into lines, and joining them back.
#include "LineList.h"

namespace kisera {

LineList LineList::parse(std::string_view bytes)
{
    const auto nul = bytes.find('\0');
    if (nul != std::string_view::npos)
        bytes = bytes.substr(0, nul);

    LineList list;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        list.lines.emplace_back(bytes.substr(start, i - start));
        // Looking one byte ahead keeps CR LF from counting as two breaks: "a\r\n\nb" cuts at 1,
        // resumes at 3, cuts again there and gives "a", "" and "b".
        i += (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    // Only text without a closing break leaves a rest: "a\r\n" ends with start at 3, its size.
    if (start < bytes.size())
        list.lines.emplace_back(bytes.substr(start));
    return list;
}

std::string LineList::serialise() const
{
    std::string out;
    for (const auto& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

} // namespace kisera

// Fuzzes the counter file's reading and the integer conversion of its first line.
#include "IntegerText.h"
#include "LineList.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const kisera::LineList list = kisera::LineList::parse(bytes);

    // No line holds a break or a NUL, and writing the lines back then reading
    // them again gives the same lines.
    for (const auto& line : list.lines)
        check(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
    check(kisera::LineList::parse(list.serialise()).lines == list.lines);

    if (!list.lines.empty()) {
        const auto value = kisera::IntegerText::parse(list.lines.front());
        // Whatever is accepted, its plain decimal form reads back as the same number.
        if (value)
            check(kisera::IntegerText::parse(std::to_string(*value)) == value);
    }
    return 0;
}

// Shift-JIS through the system's code page 932, one character at a time.
#include "ShiftJis.h"

#include "WideText.h"

#include <windows.h>

namespace kisera {

namespace {

constexpr UINT CodePage = 932;
constexpr std::string_view Replacement = "\xEF\xBF\xBD"; // U+FFFD

} // namespace

std::string ShiftJis::toUtf8(std::string_view bytes)
{
    // Character by character, because the system's converter either fails the whole text on a
    // byte that is no character (MB_ERR_INVALID_CHARS) or puts its own default in its place.
    std::string out;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = ::IsDBCSLeadByteEx(CodePage, lead) && i + 1 < bytes.size() ? 2 : 1;
        wchar_t wide[2];
        const int n = ::MultiByteToWideChar(CodePage, MB_ERR_INVALID_CHARS, bytes.data() + i,
                                            static_cast<int>(length), wide, 2);
        // The system maps the single bytes 0x80, 0xA0 and 0xFD to 0xFF to control and private-use
        // characters where C libraries' converters refuse them: here they are no characters either,
        // as in the counter's own encoding (its single bytes past ASCII are 0xA1 to 0xDF alone).
        const bool noCharacter = length == 1 && lead >= 0x80 && (lead < 0xA1 || lead > 0xDF);
        if (n > 0 && !noCharacter) {
            out += WideText::toUtf8(std::wstring_view(wide, static_cast<std::size_t>(n)));
            i += length;
        } else {
            out += Replacement; // one byte is no character; go on after it
            ++i;
        }
    }
    return out;
}

} // namespace kisera

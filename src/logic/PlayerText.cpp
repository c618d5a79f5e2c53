// Bytes the player wrote, made readable for a message.
#include "PlayerText.h"

#include "ShiftJis.h"

namespace kisera {

bool PlayerText::isUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int length = 0;
        unsigned min = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // 0x80 to 0xBF only continue a character, and 0xC0 and 0xC1 could only begin overlong
        // forms of ASCII, so none of them may lead.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            min = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            min = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            min = 0x10000;
        } else {
            return false;
        }
        if (i + static_cast<std::size_t>(length) > bytes.size())
            return false;
        // The mask keeps the lead byte's payload: for E5 A4 9C it is 0x0F, giving 5, then 0x164,
        // then 0x591C.
        unsigned code = lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Catches what the byte patterns let through: E0 80 80 decodes to 0, below 0x800, and F4
        // 90 80 80 to 0x110000.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

std::string PlayerText::decode(std::string_view bytes)
{
    // UTF-8 is tried first, so bytes valid in both encodings are taken as UTF-8.
    return isUtf8(bytes) ? std::string(bytes) : ShiftJis::toUtf8(bytes);
}

} // namespace kisera

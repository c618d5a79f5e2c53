// The oracle for what a player should hear: an MP3 file decoded straight through by libmpg123.
#include "SongDecoder.h"

#include <mpg123.h>

#include <memory>

namespace kisera::test {

// Decodes an MP3 to raw bytes and turns such bytes into samples for comparison. A decoding error
// midway ends the loop, and what was decoded so far is returned.
std::string SongDecoder::decode(const std::string& path)
{
    const std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> decoder(mpg123_new(nullptr, nullptr),
                                                                          mpg123_delete);
    if (!decoder || mpg123_open(decoder.get(), path.c_str()) != MPG123_OK)
        return {};
    std::string decoded;
    unsigned char buffer[16384];
    for (;;) {
        size_t done = 0;
        const int code = mpg123_read(decoder.get(), buffer, sizeof buffer, &done);
        // Appended before the code is checked, as the final read may still deliver bytes.
        decoded.append(reinterpret_cast<const char*>(buffer), done);
        // A new format is only an announcement, so reading goes on.
        if (code != MPG123_OK && code != MPG123_NEW_FORMAT)
            break;
    }
    return decoded;
}

std::vector<std::int16_t> SongDecoder::samples(const std::string& bytes)
{
    // An odd last byte is dropped.
    std::vector<std::int16_t> out(bytes.size() / 2);
    // Unsigned bytes avoid sign extension: 0x34, 0xFF becomes 0xFF34, or -204.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                           static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    return out;
}

} // namespace kisera::test

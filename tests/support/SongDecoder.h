// The oracle for what a player should hear: an MP3 file decoded straight through by libmpg123.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kisera::test {

class SongDecoder {
public:
    // The whole file as libmpg123 decodes it (its native format: signed 16-bit here), or
    // nothing when the file cannot be opened.
    static std::string decode(const std::string& path);
    // Signed 16-bit little-endian bytes (a decoding, a recording) as samples.
    static std::vector<std::int16_t> samples(const std::string& bytes);
};

} // namespace kisera::test

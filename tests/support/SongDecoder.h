// The oracle for what a player should hear: an MP3 file decoded straight through by libmpg123.
#pragma once

#include <string>

namespace kisera::test {

class SongDecoder {
public:
    // The whole file as libmpg123 decodes it (its native format: signed 16-bit here), or
    // nothing when the file cannot be opened.
    static std::string decode(const std::string& path);
};

} // namespace kisera::test

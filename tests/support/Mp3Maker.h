// Small MP3 files for tests: a sine tone encoded with LAME.
#pragma once

#include <string>

namespace kisera::test {

class Mp3Maker {
public:
    // A mono tone of `seconds` length, MPEG-1 layer III.
    static std::string tone(double seconds, double frequency = 440.0);
    // A RIFF WAVE file of the same tone, for a file of the wrong kind.
    static std::string wave(double seconds, double frequency = 440.0);
};

} // namespace kisera::test

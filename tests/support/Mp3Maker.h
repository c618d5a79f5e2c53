// Small MP3 files for tests: a sine tone encoded with LAME.
#pragma once

#include <string>

namespace kisera::test {

class Mp3Maker {
public:
    // A mono tone of `seconds` length, MPEG layer III at 32 kbit/s. LAME chooses the rate for that
    // bit rate (22.05 kHz) unless `rate` is given (MPEG-1 at 32, 44.1 and 48 kHz, MPEG-2 at 16,
    // 22.05 and 24 kHz).
    static std::string tone(double seconds, double frequency = 440.0, int rate = 0);
    // The same tone at 44.1 kHz and 128 kbit/s with the gapless tag the `lame` command writes (an "Info" frame
    // first, giving the encoder's delay and padding): a decoder that reads it ends the song at
    // the last sample of the tone, part-way through a frame.
    static std::string gaplessTone(double seconds, double frequency = 440.0);
    // A RIFF WAVE file of the same tone, for a file of the wrong kind.
    static std::string wave(double seconds, double frequency = 440.0);
};

} // namespace kisera::test

// The default music: a gentle original tune, synthesised and encoded to MP3 with LAME.
#pragma once

#include <string>
#include <vector>

namespace artwork {

class Melody {
public:
    static constexpr int SampleRate = 44100;

    // The whole piece as mono samples from -1 to 1 (about 86 seconds).
    static std::vector<float> render();
    // Those samples as a constant-bit-rate MPEG-1 layer III stream.
    static std::string mp3(const std::vector<float>& samples);
};

} // namespace artwork

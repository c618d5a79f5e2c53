// Small MP3 files for tests.
#include "Mp3Maker.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace kisera::test {

namespace {

constexpr int Rate = 44100;

// The sample count is cut to a whole number: 0.5 s at 44100 gives 22050. The peak of 8000 stays
// well within a short.
std::vector<short> samples(double seconds, double frequency, int rate = Rate)
{
    std::vector<short> pcm(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<short>(8000 * std::sin(2 * M_PI * frequency * static_cast<double>(i) / rate));
    return pcm;
}

} // namespace

namespace {

std::string encode(const std::vector<short>& pcm, int rate, bool fixedRate, bool gaplessTag)
{
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, rate);
    // Without a fixed rate the encoder picks the output rate itself, and it may choose a lower one
    // than the input's.
    if (fixedRate)
        lame_set_out_samplerate(lame, rate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    // A frame at 32 kbit/s is too small to carry the gapless tag.
    lame_set_brate(lame, gaplessTag ? 128 : 32);
    lame_set_quality(lame, 7);
    lame_set_bWriteVbrTag(lame, gaplessTag ? 1 : 0);
    if (lame_init_params(lame) < 0)
        throw std::runtime_error("lame_init_params");
    // LAME's worst case for one call is 1.25 times the samples plus 7200 bytes; the second 7200 is
    // room for the flush. For 22050 samples that makes 41962 bytes.
    std::vector<unsigned char> out(pcm.size() + pcm.size() / 4 + 7200 + 7200);
    int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), out.data(),
                               static_cast<int>(out.size()));
    if (n < 0)
        throw std::runtime_error("lame_encode_buffer");
    // The encoder holds back samples until a frame is full; the flush writes these last frames
    // directly behind the first n bytes.
    const int flushed = lame_encode_flush(lame, out.data() + n, static_cast<int>(out.size()) - n);
    if (flushed < 0)
        throw std::runtime_error("lame_encode_flush");
    // The encoder left the first frame empty for the tag, which it can fill only now.
    if (gaplessTag) {
        std::vector<unsigned char> tag(7200);
        const std::size_t size = lame_get_lametag_frame(lame, tag.data(), tag.size());
        if (size == 0 || size > static_cast<std::size_t>(n + flushed))
            throw std::runtime_error("lame_get_lametag_frame");
        // The tag overwrites the start of the output and adds no length, hence the check that it
        // fits in what was written.
        std::copy_n(tag.begin(), size, out.begin());
    }
    lame_close(lame);
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(n + flushed));
}

} // namespace

// A rate of 0 means 44100 Hz samples with the output rate left to the encoder; any other rate is
// used for both.
std::string Mp3Maker::tone(double seconds, double frequency, int rate)
{
    return encode(samples(seconds, frequency, rate == 0 ? Rate : rate), rate == 0 ? Rate : rate, rate != 0,
                  false);
}

std::string Mp3Maker::gaplessTone(double seconds, double frequency)
{
    return encode(samples(seconds, frequency), Rate, true, true);
}

std::string Mp3Maker::wave(double seconds, double frequency)
{
    const std::vector<short> pcm = samples(seconds, frequency);
    const auto dataSize = static_cast<std::uint32_t>(pcm.size() * 2);
    std::string out;
    auto put = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    out += "RIFF";
    // This size leaves out the first 8 bytes: 0.5 s has 44100 data bytes, so the field says 44136
    // and the file is 44144 long.
    put(36 + dataSize, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(Rate, 4);
    put(Rate * 2, 4);
    put(2, 2);
    put(16, 2);
    out += "data";
    put(dataSize, 4);
    // The samples are copied as they lie in memory, which matches the format's low-byte-first
    // order only on a little-endian machine.
    out.append(reinterpret_cast<const char*>(pcm.data()), dataSize);
    return out;
}

} // namespace kisera::test

// Whether two MP3 files hold the same tune: both decoded by libmpg123 and compared by ear's measure.
// usage: song_match EXPECTED.mp3 ACTUAL.mp3
// Two encoders (or two versions of one) write the same tune to other bytes, other frame padding and
// slightly other samples. So the two decodings are lined up (silence before the tune is not counted,
// then the best lag within one frame), their lengths must agree within two frames, and every tenth
// of a second that sounds must correlate closely: a changed, missing or moved note fails its
// window. Exit 0 only for a match; the worst window is printed either way.
#include "SongDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t FrameSamples = 1152;   // one MPEG-1 layer III frame
constexpr std::size_t Window = 4410;         // a tenth of a second at 44.1 kHz
constexpr double Audible = 64;               // a sample above this is sound, not encoder noise
constexpr double SoundingRms = 200;          // a window quieter than this is a rest
constexpr double SameNotes = 0.9;            // every sounding window correlates at least this well

std::vector<double> samples(const std::string& bytes)
{
    const std::vector<std::int16_t> pcm = kisera::test::SongDecoder::samples(bytes);
    return {pcm.begin(), pcm.end()};
}

// From the first audible sample to the last.
std::vector<double> sounding(const std::vector<double>& all)
{
    const auto loud = [](double x) { return std::abs(x) > Audible; };
    const auto first = std::find_if(all.begin(), all.end(), loud);
    const auto last = std::find_if(all.rbegin(), std::make_reverse_iterator(first), loud).base();
    return {first, last};
}

// Normalised correlation of a[from, from + n) with b shifted by `lag`; 1 for silence against silence.
double correlation(const std::vector<double>& a, const std::vector<double>& b, std::size_t from,
                   std::size_t n, long lag)
{
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = from; i < from + n && i < a.size(); ++i) {
        const long j = static_cast<long>(i) + lag;
        const double y = j >= 0 && static_cast<std::size_t>(j) < b.size() ? b[static_cast<std::size_t>(j)] : 0;
        ab += a[i] * y;
        aa += a[i] * a[i];
        bb += y * y;
    }
    return aa == 0 && bb == 0 ? 1 : ab / std::sqrt(aa * bb + 1e-9);
}

double rms(const std::vector<double>& a, std::size_t from, std::size_t n)
{
    double sum = 0;
    const std::size_t end = std::min(a.size(), from + n);
    for (std::size_t i = from; i < end; ++i)
        sum += a[i] * a[i];
    return end > from ? std::sqrt(sum / static_cast<double>(end - from)) : 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::cerr << "usage: song_match EXPECTED.mp3 ACTUAL.mp3\n";
        return 2;
    }
    const std::string expectedBytes = kisera::test::SongDecoder::decode(argv[1]);
    const std::string actualBytes = kisera::test::SongDecoder::decode(argv[2]);
    if (expectedBytes.empty() || actualBytes.empty()) {
        std::cerr << "song_match: cannot decode " << (expectedBytes.empty() ? argv[1] : argv[2]) << "\n";
        return 2;
    }
    const auto expected = sounding(samples(expectedBytes));
    const auto actual = sounding(samples(actualBytes));
    std::cout << "expected " << expected.size() << " samples, actual " << actual.size() << "\n";
    const std::size_t longer = std::max(expected.size(), actual.size());
    if (expected.empty() || longer - std::min(expected.size(), actual.size()) > 2 * FrameSamples) {
        std::cout << "the lengths differ\n";
        return 1;
    }

    // The lag that lines up the first seconds best.
    const std::size_t head = std::min<std::size_t>(expected.size(), 10 * Window);
    long lag = 0;
    double best = -2;
    for (long l = -static_cast<long>(FrameSamples); l <= static_cast<long>(FrameSamples); ++l) {
        const double c = correlation(expected, actual, 0, head, l);
        if (c > best)
            best = c, lag = l;
    }

    double worst = 1;
    std::size_t worstAt = 0, windows = 0;
    for (std::size_t from = 0; from < expected.size(); from += Window) {
        if (rms(expected, from, Window) < SoundingRms)
            continue;
        ++windows;
        const double c = correlation(expected, actual, from, Window, lag);
        if (c < worst)
            worst = c, worstAt = from;
    }
    std::cout << windows << " sounding windows, lag " << lag << ", worst correlation " << worst << " at "
              << static_cast<double>(worstAt) / 44100.0 << " s\n";
    if (worst < SameNotes) {
        std::cout << "not the same notes\n";
        return 1;
    }
    std::cout << "the same tune\n";
    return 0;
}

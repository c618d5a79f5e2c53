// Whether a recording holds exactly the song: the MP3 decoded by libmpg123, sample for sample.
// usage: pcm_match SONG.mp3 RECORDING.raw [MAX-LEAD]
// The recording is signed 16-bit at the song's rate and channels. Silence before and after is
// not counted. A sound server mixing a new stream in may lose its first moment to a rewind of
// the sink, so the recording may start up to MAX-LEAD samples (default 0) into the song; from
// there on it must be the song to its last sample, once. Exit 0 only for a match.
#include "SongDecoder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The samples between the first and the last that are not silent.
std::vector<std::int16_t> sounding(const std::vector<std::int16_t>& all)
{
    std::size_t first = 0, last = all.size();
    while (first < last && all[first] == 0)
        ++first;
    while (last > first && all[last - 1] == 0)
        --last;
    return {all.begin() + static_cast<std::ptrdiff_t>(first), all.begin() + static_cast<std::ptrdiff_t>(last)};
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: pcm_match SONG.mp3 RECORDING.raw [MAX-LEAD]\n";
        return 2;
    }
    const std::string decoded = kisera::test::SongDecoder::decode(argv[1]);
    if (decoded.empty()) {
        std::cerr << "pcm_match: cannot decode " << argv[1] << "\n";
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    const std::string recorded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    const auto song = sounding(kisera::test::SongDecoder::samples(decoded));
    const auto heard = sounding(kisera::test::SongDecoder::samples(recorded));
    const std::size_t maxLead = argc == 4 ? std::stoul(argv[3]) : 0;
    std::cout << "song " << song.size() << " samples, heard " << heard.size() << " samples\n";
    if (song.empty() || heard.empty() || heard.size() > song.size() || song.size() - heard.size() > maxLead) {
        std::cout << "not the song once\n";
        return 1;
    }
    const std::size_t lead = song.size() - heard.size();
    if (!std::equal(heard.begin(), heard.end(), song.begin() + static_cast<std::ptrdiff_t>(lead))) {
        // Where the two part tells a start lost to the mixer from a moment lost mid-tune.
        const auto head = std::mismatch(heard.begin(), heard.end(), song.begin()).first - heard.begin();
        const auto tail = std::mismatch(heard.rbegin(), heard.rend(), song.rbegin()).first - heard.rbegin();
        std::cout << "the samples differ: the recording holds the song's first " << head << " and last " << tail
                  << " samples, of " << song.size() << "\n";
        return 1;
    }
    std::cout << "the song, sample for sample, from sample " << lead << "\n";
    return 0;
}

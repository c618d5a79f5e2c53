// Opening the music: the default song as it is, and with a 5 MB tag (an embedded picture's size)
// before its first frame, which the player skips rather than reads.
#include "sound/MusicPlayer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// A folder of its own holding dat/rezizidaz.mp3, as the current directory.
class SongFolder {
public:
    explicit SongFolder(std::uint32_t tagSize)
    {
        char pattern[] = "/tmp/kisera-bench-XXXXXX";
        path_ = ::mkdtemp(pattern);
        fs::create_directories(path_ / "dat");
        std::ifstream in(fs::path(KISERA_DATA_DIR) / "dat" / "rezizidaz.mp3", std::ios::binary);
        const std::string song((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream out(path_ / "dat" / "rezizidaz.mp3", std::ios::binary);
        if (tagSize > 0) {
            // ID3v2.4 holding one picture frame (APIC): sizes in 7-bit bytes.
            const auto size7 = [](std::uint32_t size) {
                std::string bytes;
                for (const int shift : {21, 14, 7, 0})
                    bytes.push_back(static_cast<char>((size >> shift) & 0x7F));
                return bytes;
            };
            const std::string picture = std::string("\0image/jpeg\0\x03\0", 15) + std::string(tagSize - 25, '\x5A');
            const std::string frame = "APIC" + size7(static_cast<std::uint32_t>(picture.size())) +
                                      std::string(2, '\0') + picture;
            out << std::string("ID3\x04\x00\x00", 6) << size7(static_cast<std::uint32_t>(frame.size())) << frame;
        }
        out << song;
        out.close();
        fs::current_path(path_);
    }
    ~SongFolder() { fs::remove_all(path_); }

private:
    fs::path path_;
};

void OpenSong(benchmark::State& state)
{
    const SongFolder folder(static_cast<std::uint32_t>(state.range(0)));
    for (auto _ : state) {
        kisera::MusicPlayer player;
        player.setFileName(".\\dat\\rezizidaz.mp3");
        player.open();
        player.close();
    }
}
BENCHMARK(OpenSong)->Arg(0)->Arg(5 * 1024 * 1024)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// A play folder for tests: the nine pictures, each in a colour of its own, a short song and "sav.dat".
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace kisera::test {

class PlayFolder {
public:
    static constexpr std::uint32_t SkyColour = 0x102040;   // dat/0.bmp, as 0xRRGGBB
    static constexpr std::uint32_t ClearColour = 0xFF8000; // dat/cl.bmp
    static std::uint32_t frameColour(int frame);           // dat/1.bmp to dat/7.bmp

    // A 183 × 145 bitmap of one colour.
    static std::string picture(std::uint32_t colour);

    // Writes dat/0.bmp … dat/7.bmp, dat/cl.bmp, dat/rezizidaz.mp3 (a tone of `songSeconds`)
    // and sav.dat holding 0 into `folder`, making it as needed.
    static void write(const std::filesystem::path& folder, double songSeconds = 1.0);
};

} // namespace kisera::test

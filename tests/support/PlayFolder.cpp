// A play folder for tests.
#include "PlayFolder.h"

#include "BitmapMaker.h"
#include "Mp3Maker.h"

#include <fstream>

namespace kisera::test {

// Builds a play folder whose pictures can be told apart by colour alone. The frame number sets the
// red byte over a fixed blue, so write gives each numbered frame its own shade.
std::uint32_t PlayFolder::frameColour(int frame)
{
    // Frame 1 gives 0x200033 and frame 7 gives 0xE00033; frame 8 would spill past 24 bits.
    return 0x200000u * static_cast<std::uint32_t>(frame) + 0x33;
}

std::string PlayFolder::picture(std::uint32_t colour)
{
    return BitmapMaker::make({.width = 183, .height = 145, .colour = colour});
}

void PlayFolder::write(const std::filesystem::path& folder, double songSeconds)
{
    std::filesystem::create_directories(folder / "dat");
    const auto put = [&](const std::string& relative, const std::string& bytes) {
        // The temporary stream closes as the statement ends.
        std::ofstream(folder / relative, std::ios::binary | std::ios::trunc) << bytes;
    };
    put("dat/0.bmp", picture(SkyColour));
    for (int frame = 1; frame <= 7; ++frame)
        put("dat/" + std::to_string(frame) + ".bmp", picture(frameColour(frame)));
    put("dat/cl.bmp", picture(ClearColour));
    put("dat/rezizidaz.mp3", Mp3Maker::tone(songSeconds));
    put("sav.dat", "0\r\n");
}

} // namespace kisera::test

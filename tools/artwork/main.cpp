// Makes the default data set: pictures, music, the counter file and the icons.
#include "Icon.h"
#include "Melody.h"
#include "NightSky.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Renders every picture, sound and icon in memory and writes each to its place below the folder
// named on the command line. write() makes the folders it needs, replaces an existing file and
// throws if the stream has failed. main() turns an exception into a message and exit code 1,
// leaving files already written in place; a wrong argument count gives 2.
void write(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    // Binary mode keeps the bytes exactly as given, including the explicit line ending in sav.dat.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::cerr << "usage: kisera-artwork OUTPUT-FOLDER\n";
        return 2;
    }
    const fs::path out = argv[1];
    try {
        // One sky serves all the pictures, so they share the same stars.
        const artwork::NightSky sky;
        for (int frame = 0; frame <= 7; ++frame)
            write(out / "dat" / (std::to_string(frame) + ".bmp"), sky.frame(frame).bitmap());
        write(out / "dat" / "cl.bmp", sky.dawn().bitmap());
        write(out / "dat" / "rezizidaz.mp3", artwork::Melody::mp3(artwork::Melody::render()));
        write(out / "sav.dat", "0\r\n");
        write(out / "icons" / "kisera.png", artwork::Icon::original().png());
        // The folder names follow the hicolor icon theme, where each size has its own, such as
        // 48x48/apps.
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            const std::string name = std::to_string(size) + "x" + std::to_string(size);
            write(out / "icons" / "hicolor" / name / "apps" / "kisera.png", artwork::Icon::square(size).png());
        }
    } catch (const std::exception& failure) {
        std::cerr << "kisera-artwork: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}

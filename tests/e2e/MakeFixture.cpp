// Writes a play folder for the end-to-end tests: pictures, a short song and "sav.dat".
#include "BitmapMaker.h"
#include "Mp3Maker.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::cerr << "usage: make_fixture FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder / "dat");
    auto write = [&](const std::filesystem::path& relative, const std::string& bytes) {
        std::ofstream(folder / relative, std::ios::binary | std::ios::trunc) << bytes;
    };
    using kisera::test::BitmapMaker;
    write("dat/0.bmp", BitmapMaker::make({.width = 183, .height = 145, .colour = 0x101830}));
    for (int frame = 1; frame <= 7; ++frame)
        write("dat/" + std::to_string(frame) + ".bmp",
              BitmapMaker::make({.width = 183, .height = 145, .colour = 0x101830u + 0x200000u * frame}));
    write("dat/cl.bmp", BitmapMaker::make({.width = 183, .height = 145, .colour = 0xFF9040}));
    write("dat/rezizidaz.mp3", kisera::test::Mp3Maker::tone(3.0));
    write("sav.dat", "0\r\n");
    return 0;
}

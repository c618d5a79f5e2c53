// Writes damaged copies of a bitmap: cut short, bytes flipped in the headers, or garbage in the body.
// usage: damage_bitmaps SOURCE.bmp COUNT OUTPUT-FOLDER [SEED]
#include "Xorshift.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>


int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::cerr << "usage: damage_bitmaps SOURCE.bmp COUNT OUTPUT-FOLDER [SEED]\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int count = std::atoi(argv[2]);
    const std::filesystem::path out = argv[3];
    kisera::test::Xorshift random(argc > 4 ? static_cast<std::uint32_t>(std::strtoul(argv[4], nullptr, 0)) : 2026u);
    std::filesystem::create_directories(out);
    constexpr std::size_t Headers = 54;
    for (int i = 0; i < count; ++i) {
        std::string bytes = source;
        switch (random.below(4)) {
        case 0: // cut short anywhere, most often inside the headers
            bytes.resize(random.below(2) ? random.below(Headers + 8) : random.below(bytes.size()));
            break;
        case 1: // a few bytes of the headers changed
            for (std::size_t n = 1 + random.below(4); n > 0; --n)
                bytes[random.below(Headers)] = static_cast<char>(random.next());
            break;
        case 2: // one header field set to an extreme
            for (std::size_t at = 2 + 4 * random.below(13), k = 0; k < 4 && at + k < Headers; ++k)
                bytes[at + k] = random.below(2) ? '\xFF' : '\x7F';
            break;
        default: // garbage over part of the file
            for (std::size_t n = 1 + random.below(64); n > 0; --n)
                bytes[random.below(bytes.size())] = static_cast<char>(random.next());
            break;
        }
        std::ofstream(out / (std::to_string(i) + ".bmp"), std::ios::binary) << bytes;
    }
    return 0;
}

// Writes the shared table of bitmap files (tests/support/BitmapCases) into a folder, for the page's
// case that shows each as the sky: FOLDER/NAME.bmp, and FOLDER/answers.txt with "NAME<TAB>outcome
// <TAB>colour" lines (the outcome "(loaded)" or the failure's text; the colour 0xRRGGBB a loaded
// kind is all of, or -). Run under Node: node bitmap_files.js FOLDER
#include "BitmapCases.h"
#include "BitmapMaker.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::filesystem::path folder(argv[1]);
    std::filesystem::create_directories(folder);
    std::ofstream answers(folder / "answers.txt", std::ios::binary);
    const auto put = [&](const std::string& name, const std::string& bytes, const std::string& outcome,
                         const std::string& colour) {
        std::ofstream(folder / (name + ".bmp"), std::ios::binary) << bytes;
        answers << name << '\t' << outcome << '\t' << colour << '\n';
    };
    for (const auto& damaged : kisera::test::BitmapCases::damaged())
        put(damaged.name, damaged.bytes, damaged.text, "-");
    int n = 0;
    for (const auto& kind : kisera::test::BitmapCases::kinds()) {
        char colour[16];
        std::snprintf(colour, sizeof colour, "%06X", static_cast<unsigned>(kind.colour));
        put("kind-" + std::to_string(++n), kisera::test::BitmapMaker::make(kind), "(loaded)", colour);
    }
    return answers ? 0 : 1;
}
